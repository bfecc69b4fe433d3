#pragma once
// The exercise package: parameters of Lx_Exercice.xml and the screen record.
#include "common/core/Echange.h" // the handoff file
#include <QDomDocument>
#include <QString>
#include <functional>

inline constexpr int kEcransMax = 99;
// Limits of an exercise document, far above any real exercise: past them the
// module and the package tool refuse the package with Fn_RefusDocument's message.
inline constexpr int kCaracteresChampMax = 200000; // text of one element
inline constexpr int kEcransDocumentMax = 1000;    // Ecran elements of Liste_Ecrans

// What a kind changes in the reading of the common fields.
struct OptionsLecture {
    bool consigneCRLF = true; // LF of the instruction becomes CR LF
    QString policeDefaut = QStringLiteral("Arial");
    bool litMontrerAvant = true; // reads Flag.MontrerAvantDeCommencer
    bool litImage = true;        // reads Data.ImageFichier
};

struct EcranCommun {
    QString typePage;
    QString consigne;
    QString consigneSonore;
    int volumeGauche = 0, volumeDroit = 0;
    QString police = QStringLiteral("Arial");
    int taille = 12;
    bool gras = false;
    QString imageFichier;
    bool bilanComptabiliser = false;
    bool montrerAvantDeCommencer = false;
    QString aideRTF;
    QString aideSonore;
    int aideVolumeGauche = 0, aideVolumeDroit = 0;
    QString explication;

    bool estExercice() const { return typePage == QLatin1String("Exercice"); }
    bool estComptee() const { return estExercice() && bilanComptabiliser; }
};

struct ParametresExercice {
    int nbEcrans = 0;
    bool aleatoire = false;
    bool evaluation = false;
    bool passerAutorise = false;
};

// Parameters and number of screens (0 and all off when the document cannot be read).
ParametresExercice Fn_LitParametres(const QString &fichierXml, bool modeTBI);
ParametresExercice Fn_LitParametres(const QDomDocument &doc, bool modeTBI);

// Why an exercise or description document cannot be taken, in French ("" when
// it can): an element's text longer than kCaracteresChampMax characters, or more
// than kEcransDocumentMax screens. One streaming pass, before any tree is built.
// A document that is not well-formed is not refused here (it reads as no screen).
QString Fn_RefusDocument(const QByteArray &octets, const QString &nomDocument);
// The same for a file ("" when it cannot be read).
QString Fn_RefusFichierDocument(const QString &chemin);

// The exercise document of a run, read once: its limits checked, its tree
// kept for the parameters and every screen.
struct DocumentExercice {
    QDomDocument doc;
    // Returns the refusal of Fn_RefusDocument; "" otherwise, the tree then empty
    // when the file cannot be read or parsed.
    QString Charge(const QString &fichierXml);
    // Documents loaded by Charge in this process so far (a run loads one).
    static int Fn_Lectures();
};

// Kind fields: called for every child element the common record does not know.
using LecteurChampGenre = std::function<void(const QString &nom, const QString &valeur)>;

// Reads screen n (1-based). File names become paths inside the temporary
// folder through Fn_CheminMembre ("" when unsafe or absent).
// False when the document or the screen cannot be read (the record stays reset).
bool LitEcran(const QString &fichierXml, int n, const QString &dossierTampon, const OptionsLecture &options,
              EcranCommun &ecran, const LecteurChampGenre &champGenre = {});
// The same from a document already loaded (the package tool reads from memory).
bool LitEcran(const QDomDocument &doc, int n, const QString &dossierTampon, const OptionsLecture &options,
              EcranCommun &ecran, const LecteurChampGenre &champGenre = {});

// A member named by the exercise document, as a path inside the unpack folder:
// a plain relative name ('\\' or '/' between parts, found whatever its letter
// case), never leaving the folder (no "..", no absolute path, no drive letter,
// no link leading out). "" when the name is empty, unsafe or absent.
QString Fn_CheminMembre(const QString &dossier, const QString &nom);

// Text of an exercise: LF becomes CR LF.
QString Fn_TexteCRLF(const QString &texte);
// Exercise or comment text: LF becomes CR LF and one CR LF is appended.
QString Fn_TexteExercice(const QString &texte);

// A module reads, then deletes, only a handoff file the suite wrote: the file
// named kNomFichierEchange right in the user's private temporary folder, a
// regular file of his own whose first line is the package key. Any other path
// (a pupil's document given on the command line...) is left untouched.
bool Fn_FichierEchangeValide(const QString &chemin);
