/*
 * Reads an exercise package's XML document and the screens it lists, keeping every file name it
 * names inside the unpack folder. DocumentExercice::Charge first runs Fn_RefusDocument as a
 * streaming pass over the raw bytes, and builds the DOM tree only when that pass returns no
 * refusal. Fn_LitParametres and LitEcran then read that tree; their path overloads load a fresh
 * DocumentExercice on each call. File names go through Fn_CheminMembre, which joins them onto the
 * folder and checks the canonical result. Fn_FichierEchangeValide is a separate gate deciding
 * whether a handoff path may be read.
 */
#include "exercise_shell/core/Paquet.h"
#include "exercise_shell/core/Exos.h"
#include "common/core/FicGestion.h"
#include "common/core/Echange.h"
#include "common/core/LectureXml.h"
#include "common/core/Nombres.h"
#include "common/core/Script.h"
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <atomic>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A flag counts as set when its text, read by Fn_Val and rounded by Fn_ArrondiBancaire, is
// nonzero; an absent element, or a null parent, gives false.
bool DrapeauArrondi(const QDomElement &parent, const char *nom)
{
    const QDomElement e = parent.firstChildElement(QString::fromLatin1(nom));
    if (e.isNull()) return false;
    return Fn_ArrondiBancaire(Fn_Val(e.text())) != 0;
}
}

QString Fn_CheminMembre(const QString &dossier, const QString &nom)
{
    // Normalised before any disk access: " images\\chat.png " becomes "images/chat.png".
    QString n = nom.trimmed();
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Empty names, an empty folder and absolute names are refused before the parts are looked at.
    if (n.isEmpty() || dossier.isEmpty() || n.startsWith(QLatin1Char('/'))) return QString();
    static const QRegularExpression lecteur(QStringLiteral("^[A-Za-z]:"));
    if (lecteur.match(n).hasMatch()) return QString();
    QStringList parties;
    for (const QString &p : n.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Any ".." part refuses the name, even one that would land back inside the folder
        // ("a/../b"); "." and the empty parts of doubled slashes are dropped, so "./a//b" keeps a
        // and b.
        if (p == u"..") return QString();
        if (p != u".") parties << p;
    }
    // A name made only of "." parts or slashes leaves nothing to join.
    if (parties.isEmpty()) return QString();

    QString base = Fn_CheminNatif(dossier);
    if (!base.endsWith(Fn_Separateur())) base += Fn_Separateur();
    // The root is the folder's canonical form; a missing folder gives an empty root and refuses
    // every name.
    const QString racine = QFileInfo(base).canonicalFilePath();
    if (racine.isEmpty()) return QString();
    // The returned path is what Fn_CheminReel gives for the joined name, not its canonical form;
    // it must be a regular file, and QFileInfo::isFile follows a link to judge that.
    QString reel = Fn_CheminReel(base + parties.join(Fn_Separateur()));
    const QFileInfo fi(reel);
    if (!fi.isFile()) return QString();
    // Links are followed to their end: the end must still be inside the folder.
    const QString fin = fi.canonicalFilePath();
    // The "/" after the root stops a sibling such as ".../tampon2" from passing the prefix test
    // for ".../tampon".
    if (fin.isEmpty() || !fin.startsWith(racine + QLatin1Char('/'))) return QString();
    return reel;
}

QString Fn_RefusDocument(const QByteArray &octets, const QString &nomDocument)
{
    QXmlStreamReader lecteur(octets);
    lecteur.setNamespaceProcessing(false);
    // Depth 1 is the root, depth 2 its children such as Liste_Ecrans, depth 3 the Ecran elements
    // right inside; dansListe is set on each depth-2 element and kept while deeper ones are read.
    int profondeur = 0, ecrans = 0;
    bool dansListe = false;
    qsizetype texte = 0; // characters of the text run being read
    QString element;     // the element that holds it
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
        case QXmlStreamReader::StartElement:
            ++profondeur;
            // Reset at every start and end tag, so texte measures one run of text between two
            // tags; consecutive Characters tokens, as the reader may give around entities or
            // CDATA, add up.
            texte = 0;
            element = lecteur.name().toString();
            // The count is raised before the comparison, so the refusal comes on the first Ecran
            // past kEcransDocumentMax (the 1001st with 1000).
            if (profondeur == 2)
                dansListe = lecteur.name() == u"Liste_Ecrans";
            else if (profondeur == 3 && dansListe && lecteur.name() == u"Ecran" && ++ecrans > kEcransDocumentMax)
                return QStringLiteral("« %1 » compte plus de %2 écrans : paquet refusé.")
                    .arg(nomDocument)
                    .arg(kEcransDocumentMax);
            break;
        case QXmlStreamReader::EndElement:
            --profondeur;
            texte = 0;
            break;
        case QXmlStreamReader::Characters:
            texte += lecteur.text().size();
            if (texte > kCaracteresChampMax)
                return QStringLiteral("« %1 » : le texte de l'élément « %2 » (ligne %3) dépasse %4 caractères : "
                                      "paquet refusé.")
                    .arg(nomDocument)
                    .arg(element)
                    .arg(lecteur.lineNumber())
                    .arg(kCaracteresChampMax);
            break;
        default:
            break;
        }
    }
    // On a parse error atEnd() turns true and the loop stops, so a badly formed document gets no
    // refusal from this pass.
    return QString();
}

QString Fn_RefusFichierDocument(const QString &chemin)
{
    QFile f(chemin);
    // An empty path or an unreadable file gives no refusal; only the base file name appears in a
    // message.
    if (chemin.isEmpty() || !f.open(QIODevice::ReadOnly)) return QString();
    return Fn_RefusDocument(f.readAll(), QFileInfo(chemin).fileName());
}

namespace
{
// Process-wide count of Charge calls, atomic so any thread may raise it.
std::atomic<int> g_lectures{0};
}

int DocumentExercice::Fn_Lectures() { return g_lectures.load(); }

QString DocumentExercice::Charge(const QString &fichierXml)
{
    // Raised on every call, including those that cannot open the file.
    ++g_lectures;
    // Cleared first, so an unreadable or refused document leaves an empty tree, which the readers
    // take as no parameters and no screen.
    doc.clear();
    QFile f(fichierXml);
    if (fichierXml.isEmpty() || !f.open(QIODevice::ReadOnly)) return QString();
    const QByteArray octets = f.readAll();
    QString refus = Fn_RefusDocument(octets, QFileInfo(fichierXml).fileName());
    // The tree is built only after the streaming pass accepted the bytes, so an oversized document
    // is not parsed into a tree.
    if (refus.isEmpty()) Fn_ChargeXml(octets, doc);
    return refus;
}

QString Fn_TexteCRLF(const QString &texte)
{
    QString t = texte;
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// "a\nb" gives "a\r\nb\r\n".
QString Fn_TexteExercice(const QString &texte) { return Fn_TexteCRLF(texte) + QStringLiteral("\r\n"); }

ParametresExercice Fn_LitParametres(const QString &fichierXml, bool modeTBI)
{
    // The refusal is dropped here: a refused document reads as an empty tree, giving 0 screens and
    // every flag off, except passerAutorise when modeTBI is set.
    DocumentExercice d;
    d.Charge(fichierXml);
    return Fn_LitParametres(d.doc, modeTBI);
}

ParametresExercice Fn_LitParametres(const QDomDocument &doc, bool modeTBI)
{
    ParametresExercice p;
    const QDomElement racine = doc.documentElement();
    const QDomElement params = racine.firstChildElement(QStringLiteral("Parametres"));
    const QDomElement liste = racine.firstChildElement(QStringLiteral("Liste_Ecrans"));
    // Only Ecran elements are screens: other elements between them are neither counted nor shown.
    int n = 0;
    for (QDomElement e = liste.firstChildElement(QStringLiteral("Ecran")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("Ecran")))
        ++n;
    p.nbEcrans = n;
    // A list of 150 Ecran elements gives 99.
    p.nbEcrans = std::min(p.nbEcrans, kEcransMax);
    // In TBI mode random order and evaluation are off and skipping a screen is allowed, whatever
    // the document says.
    p.aleatoire = DrapeauArrondi(params, "Flag.OrdreAleatoire") && !modeTBI;
    p.evaluation = DrapeauArrondi(params, "Flag.Evaluation") && !modeTBI;
    p.passerAutorise = DrapeauArrondi(params, "Flag.PasserEcran") || modeTBI;
    return p;
}

bool LitEcran(const QString &fichierXml, int n, const QString &dossierTampon, const OptionsLecture &options,
              EcranCommun &ecran, const LecteurChampGenre &champGenre)
{
    ecran = EcranCommun{};
    ecran.police = options.policeDefaut;
    DocumentExercice d;
    d.Charge(fichierXml);
    return LitEcran(d.doc, n, dossierTampon, options, ecran, champGenre);
}

bool LitEcran(const QDomDocument &doc, int n, const QString &dossierTampon, const OptionsLecture &options,
              EcranCommun &ecran, const LecteurChampGenre &champGenre)
{
    ecran = EcranCommun{};
    ecran.police = options.policeDefaut;
    const QDomElement liste = doc.documentElement().firstChildElement(QStringLiteral("Liste_Ecrans"));
    QDomElement e = liste.firstChildElement(QStringLiteral("Ecran"));
    // The loop takes n-1 steps from the first Ecran, two for n = 3; the n < 1 test comes after it,
    // so 0 or a negative n fails although e then holds screen 1.
    for (int i = 1; i < n && !e.isNull(); ++i)
        e = e.nextSiblingElement(QStringLiteral("Ecran"));
    if (n < 1 || e.isNull()) return false;

    // Children are read in document order, so a repeated tag keeps its last value; a tag the
    // record does not take goes to champGenre, and is dropped when none is given.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        const QString nom = c.tagName();
        const QString v = c.text();
        // Member names stay inside the unpack folder; anything else reads as absent.
        const auto fichier = [&] { return Fn_CheminMembre(dossierTampon, v); };
        // When options.litImage or options.litMontrerAvant is false, that tag fails its test and
        // goes on down the chain, reaching champGenre like any kind field.
        if (nom == u"Data.TypePage")
            ecran.typePage = v;
        else if (nom == u"Texte.Consigne")
            ecran.consigne = options.consigneCRLF ? Fn_TexteCRLF(v) : v;
        else if (nom == u"Data.ConsigneSonore.Fichier")
            ecran.consigneSonore = fichier();
        else if (nom == u"Data.ConsigneSonore.VolumeGauche")
            ecran.volumeGauche = Fn_Entier(v);
        else if (nom == u"Data.ConsigneSonore.VolumeDroit")
            ecran.volumeDroit = Fn_Entier(v);
        else if (nom == u"Data.Police")
            ecran.police = v;
        else if (nom == u"Data.Taille")
            ecran.taille = Fn_Entier(v);
        else if (nom == u"Flag.Gras")
            ecran.gras = Fn_Flag(v);
        else if (nom == u"Data.ImageFichier" && options.litImage)
            ecran.imageFichier = fichier();
        else if (nom == u"Flag.BilanComptabiliser")
            ecran.bilanComptabiliser = Fn_Flag(v);
        else if (nom == u"Flag.MontrerAvantDeCommencer" && options.litMontrerAvant)
            ecran.montrerAvantDeCommencer = Fn_Flag(v);
        else if (nom == u"Data.AideRTF.Fichier")
            ecran.aideRTF = fichier();
        else if (nom == u"Data.AideSonore.Fichier")
            ecran.aideSonore = fichier();
        else if (nom == u"Data.AideSonore.VolumeGauche")
            ecran.aideVolumeGauche = Fn_Entier(v);
        else if (nom == u"Data.AideSonore.VolumeDroit")
            ecran.aideVolumeDroit = Fn_Entier(v);
        else if (nom == u"Data.Explication.Fichier")
            ecran.explication = fichier();
        else if (champGenre)
            champGenre(nom, v);
    }
    return true;
}

bool Fn_FichierEchangeValide(const QString &chemin)
{
    // No temporary folder or a blank path refuses at once; every check below must pass.
    const QString temporaire = Fn_DossierTemporaire();
    if (temporaire.isEmpty() || chemin.trimmed().isEmpty()) return false;
    const QFileInfo info(Fn_CheminNatif(chemin));
    if (info.fileName() != kNomFichierEchange) return false;
    // The file's folder, canonicalised, must be the temporary folder itself: a file of that name
    // in a subfolder is refused.
    if (QFileInfo(info.absolutePath()).canonicalFilePath() != QFileInfo(temporaire).canonicalFilePath()) return false;
    QFile f(info.absoluteFilePath());
    // The file is opened through Fn_OuvreSansLien and the owner and first bytes are then read from
    // that open handle, not from the path looked up again.
    if (!Fn_OuvreSansLien(f, QIODevice::ReadOnly)) return false;
    if (f.handle() < 0) return false;
    struct stat st {
    };
    // The owner must be the process's real user id.
    if (::fstat(f.handle(), &st) != 0 || st.st_uid != ::getuid()) return false;
    // sizeof counts the literal's terminating NUL, hence the - 1: exactly the key's 24 characters
    // are read and compared, and what follows them is not read here.
    return f.read(qsizetype(sizeof("[CHFICHIER_EXERCICE_ZIP]") - 1)) == "[CHFICHIER_EXERCICE_ZIP]";
}
