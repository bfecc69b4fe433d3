/*
 * Reads an exercise package, from a folder or from a zip, into a ContenuPaquet, checks it, and
 * writes a folder back as a zip. Reading lists the members, reports links and non-regular files,
 * and loads the two XML documents. A zip is unpacked into a temporary folder and then read through
 * the folder path, so both sources give members the same way. Fn_VerifiePaquet runs a fixed chain
 * of checks, each appending errors or warnings to one list, and stops at the first that leaves
 * nothing more to verify; the exercise kind, given or guessed by Fn_DevineGenre, selects the
 * per-screen rules. Fn_EcritZipPaquet writes to a .part file and renames it over the target.
 */
#include "tools/src/Paquet.h"
#include "common/core/LectureXml.h"
#include "common/core/ApiZip.h"
#include "common/core/Zip.h"
#include "exercises/Genres.h"
#include "common/core/Echange.h"
#include "common/core/Nombres.h"
// The modules' own reading of a package (named by its folder: this tool's
// header has the same name).
#include "exercise_shell/core/Paquet.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>

namespace
{

// Only these two members are loaded into ContenuPaquet::documents, and only when they sit at the
// package root under exactly these names.
const QString kExercice = QStringLiteral("Lx_Exercice.xml");
const QString kMeta = QStringLiteral("Meta.xml");

// Errors and warnings go into the same list, told apart by their gravity.
void erreur(QList<Constat> &l, const QString &m) { l.append({Constat::Erreur, m}); }
void avertit(QList<Constat> &l, const QString &m) { l.append({Constat::Avertissement, m}); }

// Numbers are read by their leading numeric part; an author means a number.
bool estNombre(const QString &v)
{
    // Whole value after trimming: an optional sign, digits, and an optional decimal part after a
    // dot or a comma; "12", "-3,5" and " 4.0 " match, "1e3" and "12 px" do not.
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+([.,]\\d+)?$"));
    return re.match(v.trimmed()).hasMatch();
}

bool estFichier(const QString &nom)
{
    // Fields naming a file: any tag ending in .Fichier, or starting with Data.ImageFichier.
    return nom.endsWith(QStringLiteral(".Fichier")) || nom.startsWith(QStringLiteral("Data.ImageFichier"));
}

// A regular file (a link is not followed): never a pipe, a device or a socket.
bool Fn_FichierOrdinaire(const QString &chemin)
{
    struct stat st {
    };
    // lstat describes a link itself, so a symbolic link fails S_ISREG and counts as not ordinary.
    return ::lstat(QFile::encodeName(chemin).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// The mismatches between what a document declares as its encoding and its
// bytes that can be seen for sure: the module would show garbled letters.
QStringList Fn_DesaccordsEncodage(const QByteArray &octets)
{
    if (octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF"))
        return {}; // UTF-16 is told by its mark, whatever the declaration says
    const bool marqueUtf8 = octets.startsWith("\xEF\xBB\xBF");
    static const QRegularExpression re(
        QStringLiteral("^(?:\\x{FEFF})?\\s*<\\?xml[^>]*?encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    // The declaration is sought in the first 200 bytes read as Latin-1, which maps each byte to
    // one character, so the ASCII text of the declaration is found whatever the real encoding.
    const QString entete = QString::fromLatin1(octets.left(200));
    const QRegularExpressionMatch m = re.match(entete);
    const QString declare = m.hasMatch() ? m.captured(1).trimmed() : QString();
    const QString d = declare.toLower();
    const bool latin = d == u"iso-8859-1" || d == u"iso-8859-15" || d == u"latin1" || d == u"latin-1" ||
                       d == u"windows-1252" || d == u"cp1252";
    // An empty declaration counts as UTF-8, the XML default.
    const bool utf8Declare = declare.isEmpty() || d == u"utf-8" || d == u"utf8";
    QStringList l;
    // A declaration that is neither Latin nor UTF-8 and that QStringDecoder does not know ends the
    // check at once with that single message.
    if (!declare.isEmpty() && !latin && !utf8Declare && !QStringDecoder(declare.toLatin1().constData()).isValid()) {
        l << QStringLiteral("l'encodage déclaré « %1 » est inconnu : le document ne sera pas lu.").arg(declare);
        return l;
    }
    // Pure ASCII bytes read the same under every accepted declaration, so no mismatch can be
    // shown.
    bool ascii = true;
    for (const char c : octets)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return l;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The whole document is decoded only to learn, from hasError, whether its bytes are valid
    // UTF-8.
    const QString texte = utf8.decode(octets);
    const bool utf8Valide = !utf8.hasError();
    // At most one message follows, from the first matching case. Declared ISO-8859-1 with é stored
    // as C3 A9 is valid UTF-8, so the second case warns. Undeclared with é stored as the single
    // byte E9 is invalid UTF-8, so the third does.
    if (latin && marqueUtf8)
        l << QStringLiteral("le document commence par la marque de l'UTF-8 mais se déclare « %1 ».").arg(declare);
    else if (latin && utf8Valide)
        l << QStringLiteral("le document se déclare « %1 » mais ses lettres accentuées sont écrites en UTF-8 : "
                            "elles seront mal affichées (« Ã© » pour « é »). Déclarez encoding=\"UTF-8\".")
                 .arg(declare);
    else if (utf8Declare && !utf8Valide)
        l << (declare.isEmpty()
                  ? QStringLiteral("le document ne déclare pas d'encodage (il est donc lu en UTF-8) mais ses "
                                   "octets ne sont pas de l'UTF-8 : déclarez son encodage réel, par exemple "
                                   "encoding=\"ISO-8859-1\".")
                  : QStringLiteral("le document se déclare « %1 » mais ses octets ne sont pas de l'UTF-8 : "
                                   "déclarez son encodage réel, par exemple encoding=\"ISO-8859-1\".")
                        .arg(declare));
    else if (d == u"us-ascii" || d == u"ascii")
        l << QStringLiteral("le document se déclare « %1 » mais contient des lettres accentuées.").arg(declare);
    return l;
}

// Prefix of every message about screen n, counted from 1.
QString ecranTexte(int n) { return QStringLiteral("Ecran %1 : ").arg(n); }

} // namespace

const QStringList &Fn_GenresConnus()
{
    // Built on the first call and kept for the rest of the program.
    static const QStringList g = Fn_NomsGenres();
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
    // System and Hidden are included so that pipes, devices and hidden files are seen and reported
    // rather than skipped unnoticed.
    QDirIterator it(dossier, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString nom = racine.relativeFilePath(fi.filePath());
        // Tested before isDir, so a link to a folder is reported, not walked as a folder.
        if (fi.isSymLink()) {
            erreur(c.constats, QStringLiteral("« %1 » est un lien : un paquet ne contient que des fichiers.").arg(nom));
            continue;
        }
        if (fi.isDir()) continue;
        if (!Fn_FichierOrdinaire(fi.filePath())) {
            erreur(c.constats, QStringLiteral("« %1 » n'est pas un fichier ordinaire (tube, périphérique…) : "
                                              "un paquet ne contient que des fichiers.")
                                   .arg(nom));
            continue;
        }
        // Only the file's own name is tested: a file with an ordinary name inside a hidden folder
        // is kept.
        if (fi.fileName().startsWith(u'.')) {
            avertit(c.constats,
                    QStringLiteral("« %1 » est un fichier caché : il n'est pas mis dans le paquet.").arg(nom));
            continue;
        }
        c.membres.append(nom);
    }
    // Sorting gives a fixed member order, so the duplicate messages below do not depend on the
    // order the file system lists entries in.
    c.membres.sort();
    // Names that one workstation would take for the same file.
    QHash<QString, QString> vus;
    // Names with the same Fn_NomMembreNormalise key clash; each clash names the previous member
    // with that key and the current one, and the current one then replaces it in the table.
    for (const QString &m : std::as_const(c.membres)) {
        const QString cle = Fn_NomMembreNormalise(m);
        if (vus.contains(cle))
            erreur(c.constats, QStringLiteral("Le paquet contiendrait deux fois le même fichier : « %1 » et « %2 ».")
                                   .arg(vus.value(cle), m));
        vus.insert(cle, m);
    }
    // Only the two documents are read into memory; every other member stays a name in membres.
    for (const QString &doc : {kExercice, kMeta}) {
        if (!c.membres.contains(doc)) continue;
        QFile f(racine.filePath(doc));
        // The size is tested before reading, so an oversized document is never loaded; membreMax
        // is in bytes and shown divided by 1024 × 1024.
        if (f.size() > LimitesZip().membreMax)
            erreur(c.constats,
                   QStringLiteral("« %1 » dépasse %2 Mo.").arg(doc).arg(LimitesZip().membreMax / (1024LL * 1024)));
        else if (f.open(QIODevice::ReadOnly))
            c.documents.insert(doc, f.readAll());
        else
            erreur(c.constats, QStringLiteral("Impossible de lire « %1 ».").arg(doc));
    }
    return c;
}

ContenuPaquet Fn_LitZipPaquet(const QString &chemin)
{
    ContenuPaquet c;
    // Each refusal records its error and marks the content refused, which makes Fn_VerifiePaquet
    // return at once, then returns the content as it stands.
    const auto refuse = [&c](const QString &m) {
        erreur(c.constats, m);
        c.refuse = true;
        return c;
    };
    // A pipe or a device would be read without end.
    if (!Fn_FichierOrdinaire(chemin))
        return refuse(QStringLiteral("« %1 » n'est pas un fichier ordinaire : ce n'est pas un paquet.").arg(chemin));
    // The unpacked files last only as long as tampon: the QTemporaryDir deletes them when the
    // function returns, after they have been read.
    QTemporaryDir tampon;
    if (!tampon.isValid())
        return refuse(QStringLiteral("Impossible de créer un dossier temporaire pour lire le paquet."));
    ccZip z;
    z.Init(chemin);
    // Codes 9 and 12 end the reading with the archive's own message; any other code goes on to the
    // per-member report.
    const int code = z.Decompress(tampon.path());
    if (code == 9) return refuse(z.Fn_Refus());
    if (code == 12) return refuse(z.GetZipInfo());
    // GetZipInfo gives one line per member; a line starting with "refusé : " (9 characters) or
    // "non écrit : " (12) carries a member name after the prefix, and each becomes an error.
    for (const QString &ligne : z.GetZipInfo().split(u'\n', Qt::SkipEmptyParts)) {
        if (ligne.startsWith(QStringLiteral("refusé : "))) {
            const QString nom = ligne.mid(9);
            // A refused name that Fn_NomMembreSur accepts is reported as a link; any other as a
            // path leaving the folder.
            erreur(c.constats, Fn_NomMembreSur(nom)
                                   ? QStringLiteral("« %1 » est un lien : refusé.").arg(nom)
                                   : QStringLiteral("« %1 » sortirait du dossier de l'exercice : refusé.").arg(nom));
        } else if (ligne.startsWith(QStringLiteral("non écrit : "))) {
            erreur(c.constats, QStringLiteral("« %1 » n'a pas pu être décompressé.").arg(ligne.mid(12)));
        }
    }
    // What was unpacked is what the module sees.
    const ContenuPaquet dossier = Fn_LitDossierPaquet(tampon.path());
    c.membres = dossier.membres;
    c.documents = dossier.documents;
    // Only the errors of the folder reading are kept: its warnings, such as hidden files left out,
    // are dropped.
    for (const Constat &k : dossier.constats)
        if (k.gravite == Constat::Erreur) c.constats.append(k);
    return c;
}

QString Fn_DevineGenre(const QByteArray &exerciceXml)
{
    QDomDocument doc;
    if (!Fn_ChargeXml(exerciceXml, doc)) return {};
    QSet<QString> noms;
    QString texte;
    // Gathers the child tag names of every screen, and the text of each Texte.Exercice joined by
    // newlines.
    const QDomNodeList ecrans = doc.documentElement().firstChildElement(QStringLiteral("Liste_Ecrans")).childNodes();
    for (int i = 0; i < ecrans.size(); ++i)
        for (QDomElement c = ecrans.at(i).firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            noms.insert(c.tagName());
            if (c.tagName() == QStringLiteral("Texte.Exercice")) texte += c.text() + u'\n';
        }
    // First pass: the first kind, in Fn_Genres order, owning any of the fields present wins.
    for (const Genre &g : Fn_Genres())
        for (const QString &champ : g.champsPropres)
            if (noms.contains(champ)) return g.nom;
    if (texte.contains(u'<')) return {}; // gaps or words to underline: the author says which
    // Second pass, reached only for texts without "<": the first kind whose sign appears in the
    // text.
    for (const Genre &g : Fn_Genres())
        if (!g.signe.isNull() && texte.contains(g.signe)) return g.nom;
    return {};
}

namespace
{

// The package can be checked at all: a known kind when one is given, the
// exercise document at the root, both documents within the readers' limits.
// False: nothing more can be said.
bool VerifieEntree(const ContenuPaquet &contenu, const QString &genre, QList<Constat> &l)
{
    // A kind that is given must be known; an empty one is allowed and guessed later by
    // Fn_VerifiePaquet.
    if (!genre.isEmpty() && !Fn_Genre(genre)) {
        erreur(l, QStringLiteral("Genre d'exercice inconnu « %1 » (genres : %2).")
                      .arg(genre, Fn_GenresConnus().join(QStringLiteral(", "))));
        return false;
    }
    if (!contenu.documents.contains(kExercice)) {
        erreur(l, QStringLiteral("Le paquet ne contient pas « Lx_Exercice.xml » à sa racine."));
        return false;
    }
    for (const QString &nom : {kExercice, kMeta}) {
        // The first document over a reader's limit ends the check with its message.
        const QString limite = Fn_RefusDocument(contenu.documents.value(nom), nom);
        if (!limite.isEmpty()) {
            erreur(l, limite);
            return false;
        }
    }
    return true;
}

void VerifieEncodages(const ContenuPaquet &contenu, QList<Constat> &l)
{
    // Warnings only, each prefixed with the document's name.
    for (const QString &nom : {kExercice, kMeta})
        if (contenu.documents.contains(nom))
            for (const QString &m : Fn_DesaccordsEncodage(contenu.documents.value(nom)))
                avertit(l, nom + QStringLiteral(" : ") + m);
}

// Lx_Exercice.xml parsed, with "Exercice" as its root. False: it cannot be read.
bool ChargeExercice(const QByteArray &octets, QDomDocument &doc, QList<Constat> &l)
{
    QString message;
    int ligne = 0, colonne = 0;
    // The parser's message and position go into the error so the author can find the spot.
    if (!Fn_ChargeXml(octets, doc, &message, &ligne, &colonne)) {
        erreur(l, QStringLiteral("Lx_Exercice.xml n'est pas un document XML valide : %1 (ligne %2, colonne %3).")
                      .arg(message)
                      .arg(ligne)
                      .arg(colonne));
        return false;
    }
    if (doc.documentElement().tagName() != QStringLiteral("Exercice")) {
        erreur(l, QStringLiteral("Lx_Exercice.xml : l'élément racine est « %1 » au lieu de « Exercice ».")
                      .arg(doc.documentElement().tagName()));
        return false;
    }
    return true;
}

void VerifieParametres(const QDomElement &racine, QList<Constat> &l)
{
    // Only Flag. parameters are checked, and empty ones pass; without a Parametres element the
    // loop runs on a null element and does nothing.
    const QDomElement parametres = racine.firstChildElement(QStringLiteral("Parametres"));
    for (QDomElement p = parametres.firstChildElement(); !p.isNull(); p = p.nextSiblingElement())
        if (p.tagName().startsWith(QStringLiteral("Flag.")) && !p.text().trimmed().isEmpty() && !estNombre(p.text()))
            avertit(l, QStringLiteral("Parametres : %1 vaut « %2 », qui n'est pas un nombre (il sera lu 0, "
                                      "donc désactivé).")
                           .arg(p.tagName(), p.text()));
}

// The "Ecran" elements of Liste_Ecrans. False: the list is missing.
bool LitEcrans(const QDomElement &racine, QList<QDomElement> &ecrans, QList<Constat> &l)
{
    const QDomElement liste = racine.firstChildElement(QStringLiteral("Liste_Ecrans"));
    if (liste.isNull()) {
        erreur(l, QStringLiteral("Lx_Exercice.xml : l'élément « Liste_Ecrans » manque."));
        return false;
    }
    // Other elements are reported and skipped, so the screens are numbered by their rank among
    // Ecran elements only.
    for (QDomElement e = liste.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != QStringLiteral("Ecran")) {
            erreur(l, QStringLiteral("Liste_Ecrans ne doit contenir que des éléments « Ecran » (trouvé « %1 »).")
                          .arg(e.tagName()));
            continue;
        }
        ecrans.append(e);
    }
    // An empty list is an error but still returns true: the later checks run over no screen.
    if (ecrans.isEmpty())
        erreur(l, QStringLiteral("Lx_Exercice.xml ne contient aucun écran (élément « Ecran » dans Liste_Ecrans)."));
    // Screens beyond kEcransMax get this warning and are left unchecked by VerifieEcrans.
    if (ecrans.size() > kEcransMax)
        avertit(l,
                QStringLiteral("%1 écrans : seuls les %2 premiers seront montrés.").arg(ecrans.size()).arg(kEcransMax));
    return true;
}

// The member names, as read by a name lookup that ignores letter case.
struct Membres {
    const QStringList &noms;
    QSet<QString> minuscules;
};

// A field naming a file: a relative path inside the package, present there.
void VerifieFichierNomme(const QString &ou, const QString &nom, const QString &valeur, const Membres &membres,
                         QList<Constat> &l)
{
    // Backslashes become slashes for the lookup, but Fn_NomMembreSur judges the value as written.
    const QString chemin = QString(valeur).replace(u'\\', u'/');
    // Besides this error, an exact match says nothing, a match ignoring case warns, and no match
    // warns that the feature using the file will be missing.
    if (!Fn_NomMembreSur(valeur))
        erreur(l,
               ou +
                   QStringLiteral("%1 : « %2 » doit être un chemin relatif à l'intérieur du paquet.").arg(nom, valeur));
    else if (membres.noms.contains(chemin))
        ;
    else if (membres.minuscules.contains(chemin.toLower()))
        avertit(l, ou + QStringLiteral("%1 : « %2 » n'est présent qu'avec une autre casse.").arg(nom, valeur));
    else
        avertit(l, ou + QStringLiteral("%1 : le fichier « %2 » n'est pas dans le paquet (la fonction "
                                       "qui s'en sert sera absente).")
                            .arg(nom, valeur));
}

// Advice on one screen's fields as written: the module reads what it can of them.
void VerifieChampsEcrits(const QDomElement &ecran, const QString &ou, const Membres &membres, QList<Constat> &l)
{
    for (QDomElement c = ecran.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString nom = c.tagName();
        // Each direct child of the screen is one field; its value is trimmed before every test.
        const QString valeur = c.text().trimmed();
        if (nom.startsWith(QStringLiteral("Flag.")) && !valeur.isEmpty() && !estNombre(valeur))
            avertit(l, ou + QStringLiteral("%1 vaut « %2 », qui n'est pas un nombre (il sera lu 0, donc "
                                           "désactivé).")
                                .arg(nom, c.text()));
        // A numeric field whose value is not a number gets this warning and skips the range tests;
        // "80" for Data.Taille is a number, so it reaches the range test and is warned about as
        // above 72.
        if ((nom == QStringLiteral("Data.Taille") || nom == QStringLiteral("Data.NbPoints") ||
             nom.endsWith(QStringLiteral(".VolumeGauche")) || nom.endsWith(QStringLiteral(".VolumeDroit")) ||
             nom == QStringLiteral("Data.NombreCategories")) &&
            !estNombre(valeur))
            avertit(l, ou + QStringLiteral("%1 vaut « %2 » : un nombre est attendu.").arg(nom, c.text()));
        else if (nom.endsWith(QStringLiteral(".VolumeGauche")) || nom.endsWith(QStringLiteral(".VolumeDroit"))) {
            const int v = Fn_Entier(valeur);
            if (v < 0 || v > 100)
                avertit(l, ou + QStringLiteral("%1 vaut %2 : le volume va de 0 à 100.").arg(nom).arg(v));
        } else if (nom == QStringLiteral("Data.Taille") && (Fn_Entier(valeur) < 6 || Fn_Entier(valeur) > 72))
            avertit(l,
                    ou + QStringLiteral("Data.Taille vaut %1 : une taille de 6 à 72 points est attendue.").arg(valeur));
        // Any non-empty file field is also checked against the package members, whatever the
        // warnings above.
        if (estFichier(nom) && !valeur.isEmpty()) VerifieFichierNomme(ou, nom, valeur, membres, l);
    }
}

// Screen n as the module reads it, checked by its kind's rules (none when the
// kind is unknown). False when it is an explanation page, not an exercise page.
bool VerifiePage(const QDomDocument &doc, int n, const QDomElement &ecran, const Genre *g, const QString &ou,
                 QList<Constat> &l)
{
    // LitEcran reads the screen with the kind's reading options, or default ones with no kind; it
    // fills commun and hands each field to the lambda, which keeps them in order in champs.
    EcranCommun commun;
    ChampsEcran champs;
    LitEcran(doc, n, QString(), g ? g->lecture() : OptionsLecture{}, commun,
             [&champs](const QString &nom, const QString &valeur) {
                 champs.append({nom, valeur});
             });
    if (!commun.estExercice()) {
        // A value equal to "Exercice" except for letter case does not make an exercise page, so it
        // gets its own warning.
        if (commun.typePage.compare(QStringLiteral("Exercice"), Qt::CaseInsensitive) == 0)
            avertit(l, ou + QStringLiteral("Data.TypePage vaut « %1 » : seul « Exercice » (avec la majuscule) "
                                           "fait une page d'exercice ; celle-ci sera une page d'explication.")
                                .arg(commun.typePage));
        // A missing element and an empty one both give empty text here.
        if (ecran.firstChildElement(QStringLiteral("Data.Explication.Fichier")).text().trimmed().isEmpty())
            avertit(l, ou + QStringLiteral("page d'explication sans Data.Explication.Fichier : elle sera vide."));
        return false;
    }
    // The kind's rules run only on exercise pages and only when a kind is known; c is built from
    // the screen prefix and the message list.
    if (g) {
        Constats c(ou, l);
        g->verifie(commun, champs, c);
    }
    return true;
}

// Every screen the module shows (the first kEcransMax).
void VerifieEcrans(const QDomDocument &doc, const QList<QDomElement> &ecrans, const Genre *g,
                   const QStringList &membresPaquet, QList<Constat> &l)
{
    // The lower-cased names are built once for the case-insensitive lookups of every screen.
    Membres membres{membresPaquet, {}};
    for (const QString &m : membresPaquet)
        membres.minuscules.insert(m.toLower());
    int pagesExercice = 0;
    // n counts from 1 for the messages; its element is ecrans.at(n - 1).
    for (int n = 1; n <= ecrans.size() && n <= kEcransMax; ++n) {
        const QString ou = ecranTexte(n);
        VerifieChampsEcrits(ecrans.at(n - 1), ou, membres, l);
        if (VerifiePage(doc, n, ecrans.at(n - 1), g, ou, l)) ++pagesExercice;
    }
    // With at least one screen but no exercise page nothing is scored; an empty screen list was
    // already reported by LitEcrans.
    if (!ecrans.isEmpty() && pagesExercice == 0)
        avertit(l, QStringLiteral("Aucune page n'a Data.TypePage « Exercice » : rien ne sera noté."));
}

// One group of Meta.xml: its fields are the result record's keys of its family.
void VerifieGroupeMeta(const QDomElement &racine, const char *groupe, const char *famille, QList<Constat> &l)
{
    // groupe is the tag of a group under the root, famille the bracketed prefix of the result keys
    // it must fill.
    const QDomElement ge = racine.firstChildElement(QString::fromLatin1(groupe));
    if (ge.isNull()) {
        avertit(l, QStringLiteral("Meta.xml : le groupe « %1 » manque.").arg(QString::fromLatin1(groupe)));
        return;
    }
    QMap<QString, QString> valeurs;
    for (QDomElement c = ge.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        valeurs.insert(c.tagName().toUpper(), c.text());
    for (const QString &cle : Fn_ClesResultat()) {
        if (!cle.startsWith(QLatin1String(famille))) continue;
        // Strips the brackets: "[DC.TITLE]" gives "DC.TITLE", which is compared with the
        // upper-cased tags.
        const QString champ = cle.mid(1, cle.size() - 2);
        if (valeurs.value(champ).trimmed().isEmpty())
            avertit(l, QStringLiteral("Meta.xml : le champ %1 est vide ou absent.").arg(champ));
    }
    if (valeurs.contains(QStringLiteral("VIE.VERSION")) && !valeurs.value(QStringLiteral("VIE.VERSION")).isEmpty()) {
        // VIE.VERSION must be digits only: "100" passes, "1.00" is warned about.
        static const QRegularExpression re(QStringLiteral("^\\d+$"));
        if (!re.match(valeurs.value(QStringLiteral("VIE.VERSION")).trimmed()).hasMatch())
            avertit(l, QStringLiteral("Meta.xml : VIE.VERSION vaut « %1 » : la version fois 100 est attendue "
                                      "(100 pour la version 1.00).")
                           .arg(valeurs.value(QStringLiteral("VIE.VERSION"))));
    }
    if (valeurs.contains(QStringLiteral("EXE.NIVEAUCLASSE")) &&
        !valeurs.value(QStringLiteral("EXE.NIVEAUCLASSE")).isEmpty()) {
        // Two digits, a dot, two digits and a space: "08.00 CE2" passes, "8.00 CE2" and "CE2" do
        // not.
        static const QRegularExpression re(QStringLiteral("^\\d\\d\\.\\d\\d "));
        if (!re.match(valeurs.value(QStringLiteral("EXE.NIVEAUCLASSE"))).hasMatch())
            avertit(l, QStringLiteral("Meta.xml : EXE.NIVEAUCLASSE devrait commencer par une classe d'âge et un "
                                      "espace (par exemple « 08.00 CE2 ») : l'âge ciblé est lu à partir du "
                                      "7e caractère."));
    }
}

// The description document feeds the result record and the statistics.
void VerifieMeta(const ContenuPaquet &contenu, QList<Constat> &l)
{
    // Every Meta.xml problem is a warning, never an error, and stops only this part of the check.
    if (!contenu.documents.contains(kMeta)) {
        avertit(l, QStringLiteral("Pas de « Meta.xml » : le bilan n'aura ni titre ni identifiant."));
        return;
    }
    QDomDocument meta;
    QString message;
    int ligne = 0, colonne = 0;
    if (!Fn_ChargeXml(contenu.documents.value(kMeta), meta, &message, &ligne, &colonne)) {
        avertit(l, QStringLiteral("Meta.xml n'est pas un document XML valide : %1 (ligne %2, colonne %3).")
                       .arg(message)
                       .arg(ligne)
                       .arg(colonne));
        return;
    }
    if (meta.documentElement().tagName() != QStringLiteral("Lexorama")) {
        avertit(l, QStringLiteral("Meta.xml : l'élément racine est « %1 » au lieu de « Lexorama ».")
                       .arg(meta.documentElement().tagName()));
        return;
    }
    // The three groups are checked against the DC, EXE and VIE families of result keys.
    VerifieGroupeMeta(meta.documentElement(), "rdf:RDF", "[DC.", l);
    VerifieGroupeMeta(meta.documentElement(), "Exe", "[EXE.", l);
    VerifieGroupeMeta(meta.documentElement(), "Vie", "[VIE.", l);
}

} // namespace

QList<Constat> Fn_VerifiePaquet(const ContenuPaquet &contenu, QString genre)
{
    // Starts from what the reading found, so reading errors come first in the list.
    QList<Constat> l = contenu.constats;
    // A refused archive or a failed entry check returns at once; later returns come from a
    // document that is not valid XML with root Exercice, and from a missing Liste_Ecrans.
    if (contenu.refuse || !VerifieEntree(contenu, genre, l)) return l;
    VerifieEncodages(contenu, l);
    QDomDocument doc;
    if (!ChargeExercice(contenu.documents.value(kExercice), doc, l)) return l;
    const QDomElement racine = doc.documentElement();
    VerifieParametres(racine, l);
    QList<QDomElement> ecrans;
    if (!LitEcrans(racine, ecrans, l)) return l;

    // A kind is guessed only when none was given; a failed guess leaves g null, and only the
    // checks needing no kind run.
    if (genre.isEmpty()) genre = Fn_DevineGenre(contenu.documents.value(kExercice));
    const Genre *g = Fn_Genre(genre);
    if (!g)
        avertit(l, QStringLiteral("Genre d'exercice non reconnu : la grammaire des textes n'est pas vérifiée "
                                  "(indiquez-le avec --genre)."));
    // Screens are checked against the member names, so a package read from a zip is judged by what
    // was unpacked.
    VerifieEcrans(doc, ecrans, g, contenu.membres, l);
    VerifieMeta(contenu, l);
    return l;
}

// Writes the listed members of dossier, under their own names in UTF-8, to cible; returns an empty
// string on success, otherwise the reason.
QString Fn_EcritZipPaquet(const QString &dossier, const QStringList &membres, const QString &cible)
{
    QDir().mkpath(QFileInfo(cible).absolutePath());
    const QString provisoire = cible + QStringLiteral(".part");
    // A .part left from an earlier run is removed; ZIP_TRUNCATE below also starts from an empty
    // archive.
    QFile::remove(provisoire);
    // The zip library is reached through the ApiZip table; when it is null the message uses
    // Fn_ApiZipAbsente.
    const ApiZip *lz = Fn_ApiZip();
    if (!lz) return QStringLiteral("Impossible de créer « %1 » : %2.").arg(cible, Fn_ApiZipAbsente());
    int code = 0;
    zip_t *za = lz->open(QFile::encodeName(provisoire).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) return QStringLiteral("Impossible de créer « %1 ».").arg(provisoire);
    const QDir racine(dossier);
    for (const QString &m : membres) {
        const QByteArray chemin = QFile::encodeName(racine.filePath(m));
        // Start 0 and length -1 take the whole file.
        zip_source_t *src = lz->source_file(za, chemin.constData(), 0, -1);
        // ZIP_FL_OVERWRITE replaces an entry of the same name instead of failing.
        if (!src || lz->file_add(za, m.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            // A source that file_add did not take must be freed by the caller; discard drops the
            // unfinished archive without writing, and the .part is removed.
            if (src) lz->source_free(src);
            const QString raison = QString::fromLocal8Bit(lz->strerror(za));
            lz->discard(za);
            QFile::remove(provisoire);
            return QStringLiteral("Impossible d'ajouter « %1 » : %2.").arg(m, raison);
        }
    }
    // Closing writes the archive; when it fails the handle is still open, so it is discarded as
    // above.
    if (lz->close(za) < 0) {
        const QString raison = QString::fromLocal8Bit(lz->strerror(za));
        lz->discard(za);
        QFile::remove(provisoire);
        return QStringLiteral("Impossible d'écrire « %1 » : %2.").arg(cible, raison);
    }
    // rename() replaces the old package in one step: readers see the old or the new one.
    if (std::rename(QFile::encodeName(provisoire).constData(), QFile::encodeName(cible).constData()) != 0) {
        // When the rename fails, any previous package at cible stays in place.
        QFile::remove(provisoire);
        return QStringLiteral("Impossible de renommer « %1 » en « %2 ».").arg(provisoire, cible);
    }
    return {};
}
