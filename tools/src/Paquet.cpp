#include "Paquet.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <zip.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

const QString kExercice = QStringLiteral("Lx_Exercice.xml");
const QString kMeta = QStringLiteral("Meta.xml");

void erreur(QList<Constat> &l, const QString &m) { l.append({Constat::Erreur, m}); }
void avertit(QList<Constat> &l, const QString &m) { l.append({Constat::Avertissement, m}); }

// A member name that stays inside the package: relative, no "..", no drive.
bool nomSur(const QString &nom)
{
    if (nom.isEmpty() || nom.startsWith(u'/') || nom.startsWith(u'\\'))
        return false;
    if (nom.size() > 1 && nom.at(1) == u':')
        return false;
    const QStringList parts = QString(nom).replace(u'\\', u'/').split(u'/');
    for (const QString &p : parts)
        if (p == QStringLiteral(".."))
            return false;
    return true;
}

// Numbers are read by their leading numeric part; an author means a number.
bool estNombre(const QString &v)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    return re.match(v.trimmed()).hasMatch();
}

int entier(const QString &v) { return qRound(v.trimmed().replace(u',', u'.').toDouble()); }

bool estFichier(const QString &nom)
{
    return nom.endsWith(QStringLiteral(".Fichier")) || nom.startsWith(QStringLiteral("Data.ImageFichier"));
}

QString ecranTexte(int n) { return QStringLiteral("Ecran %1 : ").arg(n); }

// Marks that open and close groups. Reports unclosed, stray and crossed marks.
// Returns the number of groups per opening mark.
QMap<QChar, int> verifieMarques(const QString &texte, const QMap<QChar, QChar> &paires, const QString &ou,
                                QList<Constat> &l)
{
    QMap<QChar, int> nb;
    QChar ouverte;  // null when outside a group
    int debut = 0;
    QMap<QChar, QChar> fermantes;
    for (auto it = paires.cbegin(); it != paires.cend(); ++it)
        fermantes.insert(it.value(), it.key());
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (paires.contains(c)) {
            if (!ouverte.isNull()) {
                erreur(l, ou + QStringLiteral("« %1 » (position %2) est ouvert avant que « %3 » (position %4) "
                                              "soit refermé.")
                                   .arg(c).arg(i + 1).arg(ouverte).arg(debut + 1));
            }
            ouverte = c;
            debut = i;
        } else if (fermantes.contains(c)) {
            if (ouverte.isNull())
                erreur(l, ou + QStringLiteral("« %1 » (position %2) ferme un groupe qui n'a pas été ouvert.")
                                   .arg(c).arg(i + 1));
            else if (fermantes.value(c) != ouverte)
                erreur(l, ou + QStringLiteral("« %1 » (position %2) referme « %3 » (position %4) : "
                                              "les marques ne correspondent pas.")
                                   .arg(c).arg(i + 1).arg(ouverte).arg(debut + 1));
            else
                nb[ouverte] += 1;
            ouverte = QChar();
        }
    }
    if (!ouverte.isNull())
        erreur(l, ou + QStringLiteral("« %1 » (position %2) n'est jamais refermé.").arg(ouverte).arg(debut + 1));
    return nb;
}

struct Ecran {
    int numero = 0;
    QMap<QString, QString> champs;
    QString v(const char *nom) const { return champs.value(QString::fromLatin1(nom)); }
    bool a(const char *nom) const { return !v(nom).trimmed().isEmpty(); }
    bool drapeau(const char *nom) const { return estNombre(v(nom)) && entier(v(nom)) != 0; }
};

// Comment lines start with a marked word written as in the text, marks included.
void verifieCommentaires(const Ecran &e, const QString &ouvrantes, const QString &fermantes, QList<Constat> &l)
{
    const QString texte = e.v("Texte.Exercice");
    const QStringList lignes = e.v("Texte.Commentaires").split(u'\n');
    for (int i = 0; i < lignes.size(); ++i) {
        const QString ligne = QString(lignes.at(i)).remove(u'\r');
        if (ligne.trimmed().isEmpty())
            continue;
        const qsizetype type = ouvrantes.indexOf(ligne.at(0));
        const qsizetype fin = type < 0 ? -1 : ligne.indexOf(fermantes.at(type));
        const QString ou = ecranTexte(e.numero) + QStringLiteral("Texte.Commentaires, ligne %1 : ").arg(i + 1);
        if (fin < 0)
            avertit(l, ou + QStringLiteral("elle doit commencer par le mot marqué, avec ses marques "
                                           "(par exemple « <chat> »)."));
        else if (!texte.contains(ligne.left(fin + 1)))
            avertit(l, ou + QStringLiteral("« %1 » ne se trouve pas dans le texte : ce commentaire ne sera "
                                           "jamais montré.")
                                .arg(ligne.left(fin + 1)));
    }
}

void verifieSurligne(const Ecran &e, QList<Constat> &l)
{
    const QString ou = ecranTexte(e.numero) + QStringLiteral("Texte.Exercice : ");
    const QMap<QChar, QChar> paires{{u'<', u'>'}, {u'{', u'}'}, {u'[', u']'}, {u'(', u')'}};
    const QMap<QChar, int> nb = verifieMarques(e.v("Texte.Exercice"), paires, ou, l);
    const struct {
        QChar marque;
        const char *champ;
        const char *couleur;
    } couleurs[] = {{u'<', "Texte.DelimiteurJaune", "jaune"},
                    {u'{', "Texte.DelimiteurRouge", "rouge"},
                    {u'[', "Texte.DelimiteurBleu", "bleu"},
                    {u'(', "Texte.DelimiteurVert", "vert"}};
    int utilisees = 0, items = 0;
    for (const auto &c : couleurs) {
        const bool nomme = e.a(c.champ);
        utilisees += nomme ? 1 : 0;
        const bool piege = c.marque == u'(' && e.v(c.champ) == QStringLiteral("Hors sélection");
        if (!piege)
            items += nb.value(c.marque);
        if (nb.value(c.marque) > 0 && !nomme)
            erreur(l, ou + QStringLiteral("des mots sont marqués en %1 mais %2 est vide : aucun bouton ne "
                                          "permettra de les surligner.")
                               .arg(QString::fromLatin1(c.couleur), QString::fromLatin1(c.champ)));
    }
    if (utilisees == 0)
        erreur(l, ecranTexte(e.numero) + QStringLiteral("aucune couleur n'est nommée (Texte.DelimiteurJaune, "
                                                        "Rouge, Bleu ou Vert)."));
    if (items == 0)
        erreur(l, ou + QStringLiteral("aucun mot à surligner."));
    verifieCommentaires(e, QStringLiteral("<{[("), QStringLiteral(">}])"), l);
}

void verifieTrous(const Ecran &e, QList<Constat> &l)
{
    const QString ou = ecranTexte(e.numero) + QStringLiteral("Texte.Exercice : ");
    const QString t = e.v("Texte.Exercice");
    int trous = 0;
    int i = t.indexOf(u'<');
    while (i >= 0) {
        const int fin = t.indexOf(u'>', i + 1);
        if (fin < 0) {
            erreur(l, ou + QStringLiteral("le trou ouvert par « < » (position %1) n'est jamais refermé par « > ».")
                               .arg(i + 1));
            break;
        }
        const int autre = t.indexOf(u'<', i + 1);
        if (autre >= 0 && autre < fin)
            erreur(l, ou + QStringLiteral("un « < » (position %1) se trouve dans le trou ouvert en position %2.")
                               .arg(autre + 1).arg(i + 1));
        if (t.mid(i + 1, fin - i - 1).trimmed().isEmpty())
            erreur(l, ou + QStringLiteral("le trou en position %1 n'a pas de réponse.").arg(i + 1));
        ++trous;
        i = t.indexOf(u'<', fin + 1);
    }
    if (trous == 0)
        erreur(l, ou + QStringLiteral("aucun trou (écrivez la réponse entre « < » et « > »)."));
    const bool etiquettes = e.drapeau("Flag.EtiquettesAGlisser") || e.drapeau("Flag.EtiquettesSequentielles");
    if (e.a("Texte.Intrus") && !etiquettes)
        avertit(l, ecranTexte(e.numero) + QStringLiteral("Texte.Intrus n'est utilisé qu'avec des étiquettes "
                                                         "(Flag.EtiquettesAGlisser ou Flag.EtiquettesSequentielles)."));
}

void verifieQCM(const Ecran &e, QList<Constat> &l)
{
    const QString ou = ecranTexte(e.numero);
    if (!e.a("Texte.Question"))
        erreur(l, ou + QStringLiteral("Texte.Question est vide."));
    int reponses = 0, justes = 0;
    for (int i = 1; i <= 5; ++i) {
        const QString r = e.champs.value(QStringLiteral("Texte.Reponse%1").arg(i));
        const bool vrai = e.drapeau(QStringLiteral("Flag.ReponseVrai%1").arg(i).toLatin1().constData());
        if (r.isEmpty()) {
            if (vrai)
                erreur(l, ou + QStringLiteral("Flag.ReponseVrai%1 est coché mais Texte.Reponse%1 est vide.").arg(i));
            continue;
        }
        ++reponses;
        justes += vrai ? 1 : 0;
    }
    if (reponses < 2)
        erreur(l, ou + QStringLiteral("il faut au moins deux réponses (Texte.Reponse1 à Texte.Reponse5)."));
    if (justes == 0)
        erreur(l, ou + QStringLiteral("aucune réponse n'est juste (Flag.ReponseVrai1 à Flag.ReponseVrai5)."));
}

void verifieTransforme(const Ecran &e, QList<Constat> &l)
{
    const QString ou = ecranTexte(e.numero);
    if (!e.a("Texte.ExerciceDepart"))
        erreur(l, ou + QStringLiteral("Texte.ExerciceDepart (la phrase de départ) est vide."));
    const QStringList exactes = e.v("Texte.ExerciceExact").split(u'|');
    if (exactes.first().trimmed().isEmpty())
        erreur(l, ou + QStringLiteral("Texte.ExerciceExact : la première réponse exacte est vide."));
    if (e.drapeau("Flag.BilanComptabiliser") && !(estNombre(e.v("Data.NbPoints")) && entier(e.v("Data.NbPoints")) > 0))
        erreur(l, ou + QStringLiteral("Data.NbPoints doit être un nombre positif sur une page comptabilisée."));
}

void verifieAssocie(const Ecran &e, QList<Constat> &l)
{
    const QString ou = ecranTexte(e.numero);
    int n = 4;
    if (e.champs.contains(QStringLiteral("Data.NombreCategories"))) {
        n = entier(e.v("Data.NombreCategories"));
        if (n < 2 || n > 4) {
            erreur(l, ou + QStringLiteral("Data.NombreCategories vaut « %1 » : il faut 2, 3 ou 4.")
                               .arg(e.v("Data.NombreCategories")));
            return;
        }
    }
    for (int i = 1; i <= n; ++i) {
        if (e.champs.value(QStringLiteral("Texte.Libelle%1").arg(i)).trimmed().isEmpty())
            erreur(l, ou + QStringLiteral("Texte.Libelle%1 (le nom de la catégorie %1) est vide.").arg(i));
        if (e.champs.value(QStringLiteral("Texte.Table%1").arg(i)).trimmed().isEmpty())
            erreur(l, ou + QStringLiteral("Texte.Table%1 (les éléments de la catégorie %1) est vide.").arg(i));
        const QString table = e.champs.value(QStringLiteral("Texte.Table%1").arg(i));
        for (const QString &ligne : table.split(u'\n'))
            if (ligne.count(u'<') != ligne.count(u'>'))
                erreur(l, ou + QStringLiteral("Texte.Table%1 : « %2 » a des « < » et « > » qui ne vont pas par paires.")
                                   .arg(i)
                                   .arg(ligne.trimmed()));
    }
}

void verifieSouligne(const Ecran &e, QList<Constat> &l)
{
    const QString ou = ecranTexte(e.numero) + QStringLiteral("Texte.Exercice : ");
    const QMap<QChar, QChar> paires{{u'<', u'>'}, {u'[', u']'}, {u'{', u'}'}};
    const QMap<QChar, int> nb = verifieMarques(e.v("Texte.Exercice"), paires, ou, l);
    if (nb.value(u'<') == 0)
        erreur(l, ou + QStringLiteral("aucun mot à marquer (écrivez-le entre « < » et « > »)."));
    verifieCommentaires(e, QStringLiteral("<[{"), QStringLiteral(">]}"), l);
}

void verifieDesordre(const Ecran &e, QList<Constat> &l)
{
    QStringList morceaux = e.v("Texte.Exercice").split(u'/');
    if (!morceaux.isEmpty() && morceaux.last().isEmpty())
        morceaux.removeLast();
    if (morceaux.size() < 2)
        erreur(l, ecranTexte(e.numero) + QStringLiteral("Texte.Exercice : il faut au moins deux morceaux séparés "
                                                        "par « / »."));
    for (int i = 0; i < morceaux.size(); ++i)
        if (morceaux.at(i).trimmed().isEmpty())
            erreur(l, ecranTexte(e.numero) + QStringLiteral("Texte.Exercice : le morceau %1 est vide (deux « / » "
                                                            "de suite ?).")
                                                 .arg(i + 1));
}

void verifieRelie(const Ecran &e, QList<Constat> &l)
{
    int phrases = 0;
    const QStringList lignes = e.v("Texte.Exercice").split(u'\n');
    for (int i = 0; i < lignes.size(); ++i) {
        const QString ligne = QString(lignes.at(i)).remove(u'\r');
        if (ligne.trimmed().isEmpty())
            continue;
        ++phrases;
        if (!ligne.contains(u'|'))
            erreur(l, ecranTexte(e.numero) + QStringLiteral("Texte.Exercice, ligne %1 : « | » manque entre le début "
                                                            "et la fin de la phrase.")
                                                 .arg(i + 1));
    }
    if (phrases < 2)
        erreur(l, ecranTexte(e.numero) + QStringLiteral("Texte.Exercice : il faut au moins deux phrases à relier."));
}

}  // namespace

const QStringList &Fn_GenresConnus()
{
    static const QStringList g{QStringLiteral("ExoSurligne"),   QStringLiteral("ExoTrous"),
                               QStringLiteral("ExoQCM"),        QStringLiteral("ExoTransforme"),
                               QStringLiteral("ExoAssocie"),    QStringLiteral("ExoSouligne"),
                               QStringLiteral("ExoDesordrePhrase"), QStringLiteral("ExoRelieTexte")};
    return g;
}

ContenuPaquet Fn_LitDossierPaquet(const QString &dossier)
{
    ContenuPaquet c;
    const QDir racine(dossier);
    if (!racine.exists()) {
        erreur(c.constats, QStringLiteral("Le dossier « %1 » n'existe pas.").arg(dossier));
        return c;
    }
    QDirIterator it(dossier, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString nom = racine.relativeFilePath(fi.filePath());
        if (fi.isSymLink()) {
            erreur(c.constats, QStringLiteral("« %1 » est un lien : un paquet ne contient que des fichiers.").arg(nom));
            continue;
        }
        if (fi.isDir())
            continue;
        if (fi.fileName().startsWith(u'.')) {
            avertit(c.constats, QStringLiteral("« %1 » est un fichier caché : il n'est pas mis dans le paquet.").arg(nom));
            continue;
        }
        c.membres.append(nom);
    }
    c.membres.sort();
    for (const QString &doc : {kExercice, kMeta}) {
        if (!c.membres.contains(doc))
            continue;
        QFile f(racine.filePath(doc));
        if (f.open(QIODevice::ReadOnly))
            c.documents.insert(doc, f.readAll());
        else
            erreur(c.constats, QStringLiteral("Impossible de lire « %1 ».").arg(doc));
    }
    return c;
}

ContenuPaquet Fn_LitZipPaquet(const QString &chemin)
{
    ContenuPaquet c;
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        erreur(c.constats, QStringLiteral("« %1 » n'est pas une archive ZIP lisible (%2).")
                               .arg(chemin, QString::fromLocal8Bit(zip_error_strerror(&ze))));
        zip_error_fini(&ze);
        return c;
    }
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *brut = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!brut)
            continue;
        const QString nom = QString::fromUtf8(brut);
        zip_uint8_t os = 0;
        zip_uint32_t attributs = 0;
        zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &os, &attributs);
        if (os == ZIP_OPSYS_UNIX && S_ISLNK(attributs >> 16)) {
            erreur(c.constats, QStringLiteral("« %1 » est un lien : refusé.").arg(nom));
            continue;
        }
        if (!nomSur(nom)) {
            erreur(c.constats, QStringLiteral("« %1 » sortirait du dossier de l'exercice : refusé.").arg(nom));
            continue;
        }
        if (nom.endsWith(u'/'))
            continue;
        c.membres.append(QString(nom).replace(u'\\', u'/'));
        if (nom == kExercice || nom == kMeta) {
            zip_file_t *zf = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0);
            QByteArray octets;
            if (zf) {
                char tampon[8192];
                zip_int64_t lu;
                while ((lu = zip_fread(zf, tampon, sizeof tampon)) > 0)
                    octets.append(tampon, static_cast<qsizetype>(lu));
                zip_fclose(zf);
                c.documents.insert(nom, octets);
            } else {
                erreur(c.constats, QStringLiteral("Impossible de lire « %1 » dans l'archive.").arg(nom));
            }
        }
    }
    zip_discard(za);
    c.membres.sort();
    return c;
}

QString Fn_DevineGenre(const QByteArray &exerciceXml)
{
    QDomDocument doc;
    if (!doc.setContent(exerciceXml))
        return {};
    QSet<QString> noms;
    QString texte;
    const QDomNodeList ecrans = doc.documentElement().firstChildElement(QStringLiteral("Liste_Ecrans")).childNodes();
    for (int i = 0; i < ecrans.size(); ++i)
        for (QDomElement c = ecrans.at(i).firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            noms.insert(c.tagName());
            if (c.tagName() == QStringLiteral("Texte.Exercice"))
                texte += c.text() + u'\n';
        }
    auto a = [&](const char *n) { return noms.contains(QString::fromLatin1(n)); };
    if (a("Texte.Question") || a("Texte.Reponse1"))
        return QStringLiteral("ExoQCM");
    if (a("Texte.ExerciceDepart") || a("Texte.ExerciceExact"))
        return QStringLiteral("ExoTransforme");
    if (a("Texte.Table1") || a("Texte.Libelle1") || a("Data.NombreCategories"))
        return QStringLiteral("ExoAssocie");
    if (a("Texte.DelimiteurJaune") || a("Texte.DelimiteurRouge") || a("Texte.DelimiteurBleu") ||
        a("Texte.DelimiteurVert"))
        return QStringLiteral("ExoSurligne");
    if (a("Flag.Barrer"))
        return QStringLiteral("ExoSouligne");
    if (a("Flag.EtiquettesAGlisser") || a("Flag.EtiquettesSequentielles") || a("Flag.ToleranceAccents") ||
        a("Flag.ToleranceMajuscules"))
        return QStringLiteral("ExoTrous");
    if (texte.contains(u'<'))
        return {};  // gaps or words to underline: the author says which
    if (texte.contains(u'|'))
        return QStringLiteral("ExoRelieTexte");
    if (texte.contains(u'/'))
        return QStringLiteral("ExoDesordrePhrase");
    return {};
}

QList<Constat> Fn_VerifiePaquet(const ContenuPaquet &contenu, QString genre)
{
    QList<Constat> l = contenu.constats;
    if (!genre.isEmpty() && !Fn_GenresConnus().contains(genre)) {
        erreur(l, QStringLiteral("Genre d'exercice inconnu « %1 » (genres : %2).")
                      .arg(genre, Fn_GenresConnus().join(QStringLiteral(", "))));
        return l;
    }
    if (!contenu.documents.contains(kExercice)) {
        erreur(l, QStringLiteral("Le paquet ne contient pas « Lx_Exercice.xml » à sa racine."));
        return l;
    }
    QDomDocument doc;
    QString message;
    int ligne = 0, colonne = 0;
    if (!doc.setContent(contenu.documents.value(kExercice), &message, &ligne, &colonne)) {
        erreur(l, QStringLiteral("Lx_Exercice.xml n'est pas un document XML valide : %1 (ligne %2, colonne %3).")
                      .arg(message)
                      .arg(ligne)
                      .arg(colonne));
        return l;
    }
    const QDomElement racine = doc.documentElement();
    if (racine.tagName() != QStringLiteral("Exercice")) {
        erreur(l, QStringLiteral("Lx_Exercice.xml : l'élément racine est « %1 » au lieu de « Exercice ».")
                      .arg(racine.tagName()));
        return l;
    }
    const QDomElement parametres = racine.firstChildElement(QStringLiteral("Parametres"));
    for (QDomElement p = parametres.firstChildElement(); !p.isNull(); p = p.nextSiblingElement())
        if (p.tagName().startsWith(QStringLiteral("Flag.")) && !p.text().trimmed().isEmpty() && !estNombre(p.text()))
            erreur(l, QStringLiteral("Parametres : %1 vaut « %2 », qui n'est pas un nombre (il serait lu 0, "
                                     "donc désactivé).")
                          .arg(p.tagName(), p.text()));

    const QDomElement liste = racine.firstChildElement(QStringLiteral("Liste_Ecrans"));
    if (liste.isNull()) {
        erreur(l, QStringLiteral("Lx_Exercice.xml : l'élément « Liste_Ecrans » manque."));
        return l;
    }
    QList<Ecran> ecrans;
    for (QDomElement e = liste.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != QStringLiteral("Ecran")) {
            erreur(l, QStringLiteral("Liste_Ecrans ne doit contenir que des éléments « Ecran » (trouvé « %1 »).")
                          .arg(e.tagName()));
            continue;
        }
        Ecran ecran;
        ecran.numero = static_cast<int>(ecrans.size()) + 1;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            ecran.champs.insert(c.tagName(), c.text());
        ecrans.append(ecran);
    }
    if (ecrans.isEmpty())
        erreur(l, QStringLiteral("Lx_Exercice.xml ne contient aucun écran (élément « Ecran » dans Liste_Ecrans)."));
    if (ecrans.size() > 99)
        avertit(l, QStringLiteral("%1 écrans : seuls les 99 premiers seront montrés.").arg(ecrans.size()));

    if (genre.isEmpty())
        genre = Fn_DevineGenre(contenu.documents.value(kExercice));
    if (genre.isEmpty())
        avertit(l, QStringLiteral("Genre d'exercice non reconnu : la grammaire des textes n'est pas vérifiée "
                                  "(indiquez-le avec --genre)."));

    QSet<QString> membresMinuscules;
    for (const QString &m : contenu.membres)
        membresMinuscules.insert(m.toLower());

    int pagesExercice = 0;
    for (const Ecran &e : ecrans) {
        const QString ou = ecranTexte(e.numero);
        for (auto it = e.champs.cbegin(); it != e.champs.cend(); ++it) {
            const QString &nom = it.key();
            const QString valeur = it.value().trimmed();
            if (nom.startsWith(QStringLiteral("Flag.")) && !valeur.isEmpty() && !estNombre(valeur))
                erreur(l, ou + QStringLiteral("%1 vaut « %2 », qui n'est pas un nombre (il serait lu 0, donc "
                                              "désactivé).")
                                   .arg(nom, it.value()));
            if ((nom == QStringLiteral("Data.Taille") || nom == QStringLiteral("Data.NbPoints") ||
                 nom.endsWith(QStringLiteral(".VolumeGauche")) || nom.endsWith(QStringLiteral(".VolumeDroit")) ||
                 nom == QStringLiteral("Data.NombreCategories")) &&
                !estNombre(valeur))
                erreur(l, ou + QStringLiteral("%1 vaut « %2 » : un nombre est attendu.").arg(nom, it.value()));
            else if (nom.endsWith(QStringLiteral(".VolumeGauche")) || nom.endsWith(QStringLiteral(".VolumeDroit"))) {
                const int v = entier(valeur);
                if (v < 0 || v > 100)
                    erreur(l, ou + QStringLiteral("%1 vaut %2 : le volume va de 0 à 100.").arg(nom).arg(v));
            } else if (nom == QStringLiteral("Data.Taille") && (entier(valeur) < 6 || entier(valeur) > 72))
                erreur(l, ou + QStringLiteral("Data.Taille vaut %1 : une taille de 6 à 72 points est attendue.")
                                   .arg(valeur));
            if (estFichier(nom) && !valeur.isEmpty()) {
                const QString chemin = QString(valeur).replace(u'\\', u'/');
                if (!nomSur(valeur))
                    erreur(l, ou + QStringLiteral("%1 : « %2 » doit être un chemin relatif à l'intérieur du paquet.")
                                       .arg(nom, valeur));
                else if (contenu.membres.contains(chemin))
                    ;
                else if (membresMinuscules.contains(chemin.toLower()))
                    avertit(l, ou + QStringLiteral("%1 : « %2 » n'est présent qu'avec une autre casse.")
                                        .arg(nom, valeur));
                else
                    erreur(l, ou + QStringLiteral("%1 : le fichier « %2 » n'est pas dans le paquet.").arg(nom, valeur));
            }
        }
        const QString type = e.v("Data.TypePage");
        if (type != QStringLiteral("Exercice")) {
            if (type.compare(QStringLiteral("Exercice"), Qt::CaseInsensitive) == 0)
                avertit(l, ou + QStringLiteral("Data.TypePage vaut « %1 » : seul « Exercice » (avec la majuscule) "
                                               "fait une page d'exercice ; celle-ci sera une page d'explication.")
                                    .arg(type));
            if (!e.a("Data.Explication.Fichier"))
                avertit(l, ou + QStringLiteral("page d'explication sans Data.Explication.Fichier : elle sera vide."));
            continue;
        }
        ++pagesExercice;
        if (genre == QStringLiteral("ExoSurligne"))
            verifieSurligne(e, l);
        else if (genre == QStringLiteral("ExoTrous"))
            verifieTrous(e, l);
        else if (genre == QStringLiteral("ExoQCM"))
            verifieQCM(e, l);
        else if (genre == QStringLiteral("ExoTransforme"))
            verifieTransforme(e, l);
        else if (genre == QStringLiteral("ExoAssocie"))
            verifieAssocie(e, l);
        else if (genre == QStringLiteral("ExoSouligne"))
            verifieSouligne(e, l);
        else if (genre == QStringLiteral("ExoDesordrePhrase"))
            verifieDesordre(e, l);
        else if (genre == QStringLiteral("ExoRelieTexte"))
            verifieRelie(e, l);
    }
    if (!ecrans.isEmpty() && pagesExercice == 0)
        avertit(l, QStringLiteral("Aucune page n'a Data.TypePage « Exercice » : rien ne sera noté."));

    // The description document feeds the result record and the statistics.
    if (!contenu.documents.contains(kMeta)) {
        avertit(l, QStringLiteral("Pas de « Meta.xml » : le bilan n'aura ni titre ni identifiant."));
        return l;
    }
    QDomDocument meta;
    if (!meta.setContent(contenu.documents.value(kMeta), &message, &ligne, &colonne)) {
        erreur(l, QStringLiteral("Meta.xml n'est pas un document XML valide : %1 (ligne %2, colonne %3).")
                      .arg(message)
                      .arg(ligne)
                      .arg(colonne));
        return l;
    }
    if (meta.documentElement().tagName() != QStringLiteral("Lexorama")) {
        erreur(l, QStringLiteral("Meta.xml : l'élément racine est « %1 » au lieu de « Lexorama ».")
                      .arg(meta.documentElement().tagName()));
        return l;
    }
    const struct {
        const char *groupe;
        QStringList champs;
    } groupes[] = {
        {"rdf:RDF", {"DC.TITLE", "DC.IDENTIFIER", "DC.DESCRIPTION"}},
        {"Exe", {"EXE.LIVRE", "EXE.TOME", "EXE.CHAPITRE", "EXE.SECTION", "EXE.NATURE", "EXE.TITRE", "EXE.NIVEAUCLASSE"}},
        {"Vie", {"VIE.VERSION", "VIE.ETAT"}},
    };
    for (const auto &g : groupes) {
        const QDomElement ge = meta.documentElement().firstChildElement(QString::fromLatin1(g.groupe));
        if (ge.isNull()) {
            avertit(l, QStringLiteral("Meta.xml : le groupe « %1 » manque.").arg(QString::fromLatin1(g.groupe)));
            continue;
        }
        QMap<QString, QString> valeurs;
        for (QDomElement c = ge.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            valeurs.insert(c.tagName().toUpper(), c.text());
        for (const QString &champ : g.champs)
            if (valeurs.value(champ).trimmed().isEmpty())
                avertit(l, QStringLiteral("Meta.xml : le champ %1 est vide ou absent.").arg(champ));
        if (valeurs.contains(QStringLiteral("VIE.VERSION")) && !valeurs.value(QStringLiteral("VIE.VERSION")).isEmpty()) {
            static const QRegularExpression re(QStringLiteral("^\\d+$"));
            if (!re.match(valeurs.value(QStringLiteral("VIE.VERSION")).trimmed()).hasMatch())
                erreur(l, QStringLiteral("Meta.xml : VIE.VERSION vaut « %1 » : la version fois 100 est attendue "
                                         "(100 pour la version 1.00).")
                              .arg(valeurs.value(QStringLiteral("VIE.VERSION"))));
        }
        if (valeurs.contains(QStringLiteral("EXE.NIVEAUCLASSE")) &&
            !valeurs.value(QStringLiteral("EXE.NIVEAUCLASSE")).isEmpty()) {
            static const QRegularExpression re(QStringLiteral("^\\d\\d\\.\\d\\d "));
            if (!re.match(valeurs.value(QStringLiteral("EXE.NIVEAUCLASSE"))).hasMatch())
                avertit(l, QStringLiteral("Meta.xml : EXE.NIVEAUCLASSE devrait commencer par une classe d'âge et un "
                                          "espace (par exemple « 08.00 CE2 ») : l'âge ciblé est lu à partir du "
                                          "7e caractère."));
        }
    }
    return l;
}

bool Fn_ADesErreurs(const QList<Constat> &constats)
{
    for (const Constat &c : constats)
        if (c.gravite == Constat::Erreur)
            return true;
    return false;
}

QString Fn_EcritZipPaquet(const QString &dossier, const QStringList &membres, const QString &cible)
{
    QDir().mkpath(QFileInfo(cible).absolutePath());
    const QString provisoire = cible + QStringLiteral(".part");
    QFile::remove(provisoire);
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(provisoire).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za)
        return QStringLiteral("Impossible de créer « %1 ».").arg(provisoire);
    const QDir racine(dossier);
    for (const QString &m : membres) {
        const QByteArray chemin = QFile::encodeName(racine.filePath(m));
        zip_source_t *src = zip_source_file(za, chemin.constData(), 0, -1);
        if (!src || zip_file_add(za, m.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (src)
                zip_source_free(src);
            const QString raison = QString::fromLocal8Bit(zip_strerror(za));
            zip_discard(za);
            return QStringLiteral("Impossible d'ajouter « %1 » : %2.").arg(m, raison);
        }
    }
    if (zip_close(za) < 0) {
        const QString raison = QString::fromLocal8Bit(zip_strerror(za));
        zip_discard(za);
        QFile::remove(provisoire);
        return QStringLiteral("Impossible d'écrire « %1 » : %2.").arg(cible, raison);
    }
    // rename() replaces the old package in one step: readers see the old or the new one.
    if (std::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(cible).constData()) != 0)
        return QStringLiteral("Impossible de renommer « %1 » en « %2 ».").arg(provisoire, cible);
    return {};
}
