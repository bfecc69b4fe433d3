/*
 * Reads and writes member records stored as ISO-8859-1 XML with a "membre" root, and turns a
 * record into the logged-in member's state. Also builds the names around these records: list
 * entries padded to kLargeurNomMembre, file names "Lx_name_firstname_identifier.xml", identifiers
 * of four hexadecimal groups, and unique logins. New identifiers and logins are checked against
 * those already used in a folder, which ChargeIdentifiants collects. Passwords are stored
 * encrypted with CleCryptage and decrypted when read.
 */
#include "main_program/src/Membre.h"

#include "common/core/Cp1252.h"
#include "common/core/Crypte.h"
#include "common/core/Dates.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/core/LectureXml.h"
#include "common/ui/Plateforme.h"
#include "common/ui/ProceduresBase.h"
#include "common/core/XmlLatin1.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSet>
#include <algorithm>

const std::array<const char *, kNbChamps> kTagsChamps = {
    "nomFamille",   "prenom",   "loggin",   "adresseCourriel", "fichierPhoto", "motPasse", "identifiant",
    "dateCreation", "adresse1", "adresse2", "codePostal",      "commune",      "pays",     "siteInternet"};
// Gives the order in which the fields are written, as indices into kTagsChamps.
const std::array<int, kNbChamps> kOrdreChamps = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

namespace
{
const QString kDeclaration = QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"");
}

QByteArray Fn_XmlMembre(const FicheMembre &f, const QDate &exportation, const QString &cle)
{
    EcrivainXmlLatin1 x(kDeclaration);
    x.Ouvre(QStringLiteral("membre"),
            {{QStringLiteral("Date_exportation"), exportation.toString(QStringLiteral("yyyy-MM-dd"))}});
    for (int i : kOrdreChamps) {
        const QString &texte = f.champs[i];
        // Blank fields are left out of the record rather than written empty.
        if (texte.trimmed().isEmpty()) continue;
        const QString valeur = (i == ChampMotPasse) ? Fn_Crypte(texte, cle) : texte;
        // The encrypted password is written only when encryption yields some text.
        if (!valeur.isEmpty()) x.Element(QString::fromLatin1(kTagsChamps[i]), valeur);
    }
    x.Element(QStringLiteral("codeSexe"), f.garcon ? QStringLiteral("1") : QStringLiteral("2"));
    // Profile codes other than 2 and 3 are written as "1".
    x.Element(QStringLiteral("codeProfil"), f.profil == 2   ? QStringLiteral("2")
                                            : f.profil == 3 ? QStringLiteral("3")
                                                            : QStringLiteral("1"));
    if (f.comptabilise) x.Element(QStringLiteral("comptabiliseBilan"), QStringLiteral("1"));
    if (f.auteur) x.Element(QStringLiteral("codeAuteur"), QStringLiteral("1"));
    // The birth date is always written, as year-month-day built from the three text parts, even
    // when those parts are empty.
    x.Element(QStringLiteral("dateNaissance"), f.annee + QLatin1Char('-') + f.mois + QLatin1Char('-') + f.jour);
    return x.Octets();
}

bool Enregistrer(const QString &chemin, const FicheMembre &fiche)
{
    // Replaced whole: the old record stays until the new one is complete.
    return Fn_EcritFichierAtomique(chemin, Fn_XmlMembre(fiche, QDate::currentDate(), CleCryptage));
}

QString ContenuMembre::valeur(const QString &nom) const
{
    for (const auto &e : elements)
        if (e.first == nom) return e.second;
    return QString();
}

bool ContenuMembre::contient(const QString &nom) const
{
    return std::any_of(elements.begin(), elements.end(), [&](const auto &e) { return e.first == nom; });
}

ContenuMembre Fn_LitMembre(const QString &chemin)
{
    ContenuMembre c;
    QFile f(Fn_CheminNatif(chemin));
    // An unreadable or unparsable file returns with etat at its default and no elements.
    if (!f.open(QIODevice::ReadOnly)) return c;
    QDomDocument doc;
    if (!Fn_ChargeXml(f.readAll(), doc)) return c;
    const QDomElement racine = doc.documentElement();
    if (racine.isNull() || racine.tagName() != QLatin1String("membre")) {
        c.etat = LectureMembre::AutreRacine;
        return c;
    }
    c.etat = LectureMembre::Membre;
    for (QDomElement e = racine.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        c.elements.append({e.tagName(), e.text()});
    return c;
}

bool ChargeMembre(const QString &chemin, EtatMembre &etat)
{
    const ContenuMembre c = Fn_LitMembre(chemin);
    if (c.etat != LectureMembre::Membre) return false;
    // Only the tags present overwrite etat; a field whose tag is missing keeps the caller's value,
    // and unknown tags are ignored.
    for (const auto &[nom, texte] : c.elements) {
        if (nom == QLatin1String("nomFamille"))
            etat.NomMembre = texte;
        else if (nom == QLatin1String("prenom"))
            etat.PrenomMembre = texte;
        else if (nom == QLatin1String("identifiant"))
            etat.IdentifiantMembre = texte;
        else if (nom == QLatin1String("dateNaissance"))
            etat.DateNaissanceMembre = texte;
        else if (nom == QLatin1String("codeSexe"))
            etat.SexeMembre = texte == QLatin1String("1") ? QStringLiteral("M") : QStringLiteral("F");
        else if (nom == QLatin1String("codeProfil"))
            // only the teacher's and the administrator's codes give their rights
            etat.ProfilMembre = (texte == QLatin1String("2") || texte == QLatin1String("3")) ? QStringLiteral("ENS")
                                                                                             : QStringLiteral("ELV");
        else if (nom == QLatin1String("motPasse"))
            etat.MotPasseMembre = Fn_Decrypte(texte, CleCryptage);
        else if (nom == QLatin1String("comptabiliseBilan"))
            etat.ComptabiliseBilan = texte == QLatin1String("1");
    }
    return true;
}

QString Fn_ExtraisMotPasse(const QString &chemin)
{
    const ContenuMembre c = Fn_LitMembre(chemin);
    if (c.etat != LectureMembre::Membre || !c.contient(QStringLiteral("motPasse"))) return QString();
    return Fn_Decrypte(c.valeur(QStringLiteral("motPasse")), CleCryptage);
}

bool Fn_ProfilGestion(const QString &chemin)
{
    const ContenuMembre c = Fn_LitMembre(chemin);
    if (c.etat != LectureMembre::Membre || !c.contient(QStringLiteral("codeProfil"))) return false;
    // Any codeProfil value other than "1" counts as a managing profile.
    return c.valeur(QStringLiteral("codeProfil")) != QLatin1String("1");
}

QString Fn_EntreeMembre(const QString &nom, const QString &prenom, const QString &fichier)
{
    const QString affiche = nom + QLatin1Char(' ') + prenom;
    // The name part is cut or padded to kLargeurNomMembre characters, so Fn_FichierDeEntree and
    // Fn_NomDeEntree can split the entry at that column.
    return affiche.left(kLargeurNomMembre).leftJustified(kLargeurNomMembre, QLatin1Char(' ')) + fichier;
}

QString Fn_FichierDeEntree(const QString &entree) { return entree.mid(kLargeurNomMembre); }
QString Fn_NomDeEntree(const QString &entree) { return entree.left(kLargeurNomMembre).trimmed(); }

void TrieListe(QStringList &liste)
{
    std::stable_sort(liste.begin(), liste.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Ties under the case-insensitive order fall back to the case-sensitive order, so "dupont"
        // and "Dupont" always sort the same way; stable_sort keeps exact duplicates in input
        // order.
        return c != 0 ? c < 0 : a < b;
    });
}

QStringList Fn_ListeMembres(const QString &dossier)
{
    QStringList entrees;
    const QStringList fichiers = QDir(Fn_CheminNatif(dossier)).entryList(QDir::Files, QDir::Name);
    for (const QString &nomFichier : fichiers) {
        // Only "Lx_*.xml" files are listed. A file that does not read as a member still appears,
        // with an empty name part. The path is dossier + name, so dossier must end with a
        // separator.
        if (!nomFichier.startsWith(QLatin1String("Lx_")) || !nomFichier.endsWith(QLatin1String(".xml"))) continue;
        const ContenuMembre c = Fn_LitMembre(dossier + nomFichier);
        entrees.append(
            Fn_EntreeMembre(c.valeur(QStringLiteral("nomFamille")), c.valeur(QStringLiteral("prenom")), nomFichier));
    }
    TrieListe(entrees);
    return entrees;
}

namespace
{
// Name parts of a file name: separators, control characters and what Windows
// workstations sharing the folder cannot open (: * ? " < > |) become "_"
// (the record keeps the name as typed).
QString partieNomFichier(const QString &texte)
{
    static const QString interdits = QStringLiteral("/\\:*?\"<>|");
    QString r = texte.trimmed();
    for (QChar &c : r)
        if (interdits.contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    return r;
}
}

QString Fn_NomFichierMembre(const QString &nom, const QString &prenom, const QString &identifiant)
{
    return QStringLiteral("Lx_") + partieNomFichier(nom) + QLatin1Char('_') + partieNomFichier(prenom) +
           QLatin1Char('_') + identifiant + QStringLiteral(".xml");
}

QString Fn_IdentifiantDeChemin(const QString &chemin)
{
    if (!chemin.endsWith(QLatin1String(".xml"))) return QString();
    // The identifier is the 19 characters before ".xml": four groups of four hexadecimal digits
    // joined by three dashes, as Fn_CalculeIdentifiant makes them when its first group has four
    // digits.
    const QString id = chemin.right(23).left(19);
    return Fn_IdentifiantValide(id) ? id : QString();
}

namespace
{
QString hexa(long long v) { return QString::number(v, 16).toUpper(); }

// Code of a character as the suite's code page gives it; "?" for the others.
int codeCaractere(const QString &texte)
{
    if (texte.isEmpty()) return 0;
    const int c = Cp1252::code(texte.at(0));
    return c < 0 ? '?' : c;
}
}

QString Fn_CalculeIdentifiant(const QString &nom, const QString &prenom, const QDateTime &maintenant)
{
    const QString g1 = hexa(Fn_JourSerie(maintenant));

    const QString t = Fn_NomToNomficUnix(nom + prenom).toLower();
    long long s = 0;
    for (const QChar c : t)
        s += c.unicode() - 64;
    const long long r = s % 255;
    // A negative remainder, possible when characters fall below code 64, is masked to 16 bits.
    // Only the last two hexadecimal digits are kept, padded with zeros. Example: a sum of 300
    // gives 300 % 255 = 45, written "2D".
    QString rh = r < 0 ? hexa(r & 0xFFFF) : hexa(r);
    rh = rh.right(2).rightJustified(2, QLatin1Char('0'));
    // The lengths of the name and first name, each modulo 16, give one digit apiece: "Dupont" and
    // "Jean" give "64".
    const QString g2 = hexa(nom.size() % 16) + hexa(prenom.size() % 16) + rh;

    // The code page values of the first letters take two digits each; an empty name gives "00".
    const QString g3 = hexa(codeCaractere(nom)).rightJustified(2, QLatin1Char('0')) +
                       hexa(codeCaractere(prenom)).rightJustified(2, QLatin1Char('0'));

    std::uniform_int_distribution<int> tirage(1, 65535);
    // A random value from 1 to 65535, padded to four digits, separates identifiers computed for
    // the same names on the same day.
    const QString g4 = hexa(tirage(Aleatoire())).rightJustified(4, QLatin1Char('0'));
    return g1 + QLatin1Char('-') + g2 + QLatin1Char('-') + g3 + QLatin1Char('-') + g4;
}

QString Fn_NouvelIdentifiant(const QString &nom, const QString &prenom, const QStringList &utilises)
{
    QSet<QString> pris;
    // Used identifiers are compared upper-cased, which matches the upper-case hexadecimal that is
    // generated.
    for (const QString &u : utilises)
        pris.insert(u.toUpper());
    QString id;
    // Each attempt draws a new random group, so the loop ends once an unused identifier comes up.
    do
        id = Fn_CalculeIdentifiant(nom, prenom);
    while (pris.contains(id));
    return id;
}

QString Fn_NouveauLoggin(const QString &nom, const QString &prenom, const QStringList &utilises)
{
    QString l = Fn_NomToNomficUnix(prenom.trimmed().left(1) + nom.trimmed());
    l.remove(QLatin1Char('_'));
    l = l.toLower();
    // An empty login is returned before the uniqueness loop, which reads the last character.
    if (l.isEmpty()) return l;
    while (utilises.contains(l, Qt::CaseInsensitive)) {
        const QChar d = l.back();
        // A final ASCII digit is incremented; otherwise "1" is appended. So "jdupont" becomes
        // "jdupont1", then "jdupont2". From "jdupont9" the 9 is replaced by "10", giving
        // "jdupont10".
        if (d.isDigit() && d.unicode() < 128) {
            l.chop(1);
            l += QString::number(d.digitValue() + 1);
        } else {
            l += QLatin1Char('1');
        }
    }
    return l;
}

void ChargeIdentifiants(const QString &dossier, QStringList &loggins, QStringList &identifiants, const QString &exclu)
{
    loggins.clear();
    identifiants.clear();
    const QStringList fichiers = QDir(Fn_CheminNatif(dossier)).entryList(QDir::Files, QDir::Name);
    for (const QString &nomFichier : fichiers) {
        // exclu is a file name compared exactly, so the login and identifier of the excluded
        // record are not counted as taken.
        if (!nomFichier.endsWith(QLatin1String(".xml")) || nomFichier == exclu) continue;
        const ContenuMembre c = Fn_LitMembre(dossier + nomFichier);
        if (c.etat != LectureMembre::Membre) continue;
        const QString l = c.valeur(QStringLiteral("loggin"));
        const QString id = c.valeur(QStringLiteral("identifiant"));
        if (!l.isEmpty()) loggins.append(l);
        if (!id.isEmpty()) identifiants.append(id);
    }
}

bool Fn_EstMotPasseGenerique(const QString &reponse)
{
    // An empty generic password never matches; otherwise the comparison ignores case.
    return !MotPasseGenerique.isEmpty() && reponse.toUpper() == MotPasseGenerique.toUpper();
}

bool Fn_MotPasseAccepte(const QString &reponse, const QString &motPasse)
{
    // A member without a stored password is accepted whatever the answer.
    if (motPasse.isEmpty()) return true;
    return reponse == motPasse || Fn_EstMotPasseGenerique(reponse);
}

QString Fn_RefusNomMembre(const QString &nom, const QString &prenom)
{
    // The brackets delimit keys and "¬" is the in-line break of the script texts, so none of them
    // may appear in a name.
    for (const QString &t : {nom, prenom})
        for (const QChar c : t)
            if (c == u'[' || c == u']' || c == QChar(0xAC))
                return QStringLiteral("Le nom et le prénom ne peuvent pas contenir les signes « [ », « ] » ni « ¬ » "
                                      "(ils servent à ranger les résultats).");
    return QString();
}
