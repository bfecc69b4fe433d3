#pragma once
// What passes between the main program and a module through the handoff file:
// the launch keys (written by the main program, read by the module) and the
// result record (written by the module, read by the main program and the
// results viewer). Script texts; readers find keys wherever they stand.
#include <QString>
#include <QStringList>

inline const QString kNomFichierEchange = QStringLiteral("Lx_script.dat");

// Launch keys.
inline const QString kCleExerciceZip = QStringLiteral("[CHFICHIER_EXERCICE_ZIP]");
inline const QString kCleNomComplet = QStringLiteral("[NOM_COMPLET]");
inline const QString kCleTBI = QStringLiteral("[TBI]");
inline const QString kCleNiveau = QStringLiteral("[NIVEAU]");
inline const QString kCleJingle = QStringLiteral("[JINGLE]");

struct Lancement {
    QString fichierExerciceZip;
    QString nomComplet;
    bool modeTBI = false;
    QString niveau;
    int jingle = 0; // non-zero: reward and feedback jingles
};

// The two line orders of the main program's launches.
enum class OrdreLancement { Progression, LibreChoix };
QString Fn_TexteLancement(const Lancement &lancement, OrdreLancement ordre);
// The module's reading (values trimmed).
Lancement Fn_LitLancement(const QString &texteScript);

// Result keys, in the order of the record.
inline const QString kCleLivre = QStringLiteral("[EXE.LIVRE]");
inline const QString kCleTome = QStringLiteral("[EXE.TOME]");
inline const QString kCleChapitre = QStringLiteral("[EXE.CHAPITRE]");
inline const QString kCleSection = QStringLiteral("[EXE.SECTION]");
inline const QString kCleNature = QStringLiteral("[EXE.NATURE]");
inline const QString kCleTitreExe = QStringLiteral("[EXE.TITRE]");
inline const QString kCleNiveauClasse = QStringLiteral("[EXE.NIVEAUCLASSE]");
inline const QString kCleTitre = QStringLiteral("[DC.TITLE]");
inline const QString kCleIdentifiant = QStringLiteral("[DC.IDENTIFIER]");
inline const QString kCleDescription = QStringLiteral("[DC.DESCRIPTION]");
inline const QString kCleVersion = QStringLiteral("[VIE.VERSION]");
inline const QString kCleEtat = QStringLiteral("[VIE.ETAT]");
inline const QString kCleDateRealisation = QStringLiteral("[BILAN.DATE_REALISATION]");
inline const QString kCleFlagEvaluation = QStringLiteral("[BILAN.FLAG_EVALUATION]");
inline const QString kCleNbPages = QStringLiteral("[BILAN.NB_PAGES_COMPTABILISEES]");
inline const QString kCleNbItems = QStringLiteral("[BILAN.NB_ITEMS]");
inline const QString kCleNbJustes = QStringLiteral("[BILAN.NB_JUSTES]");
inline const QString kCleNbAides = QStringLiteral("[BILAN.NB_AIDES]");
inline const QString kCleNbFaux = QStringLiteral("[BILAN.NB_FAUX]");
inline const QString kCleTemps = QStringLiteral("[BILAN.TEMPS_REALISATION]");
inline const QString kCleScore = QStringLiteral("[BILAN.SCORE]");
inline const QString kCleRapportRTF = QStringLiteral("[BILAN.RAPPORT_RTF]");

// The 22 keys of a result record, in order.
const QStringList &Fn_ClesResultat();
// The record before anything is known: every key on its line, values empty.
QString Fn_ModeleResultat();

// Writing and reading the handoff file. Reading gives "" when no file is there.
bool Fn_EcritEchange(const QString &chemin, const QString &texte);
QString Fn_LitEchange(const QString &chemin);
// Values of a result record the main program reads: the score (trimmed, ""
// when the exercise had no counted page) and the report (one line, "¬" for
// its line breaks).
QString Fn_ScoreResultat(const QString &resultat);
QString Fn_RapportResultat(const QString &resultat);
