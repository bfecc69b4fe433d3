#pragma once
// The installation's folder layout: every folder and file the programs find
// by name, derived from the modules' folder and the current establishment.
// The program's current layout is read with Chemins() and set once, at start
// (InitialiseEnvironnement) or by a test, with PoseChemins().
#include <QString>

struct CheminsInstallation {
    // Every folder ends with the native separator.
    QString dossierModules;       // <programme>/Modules/
    QString dossierProgramme;     // <a>/<programme>/
    QString dossierVolumes;       // <a>/Volumes/
    QString dossierEtablissement; // <a>/Etabliss-<id>/
    QString dossierMembres;       // <b>/_Membres-<id>/
    // Under the establishment's folder.
    QString dossierBibli, dossierBilans, dossierDroits, dossierExpLoc, dossierExpWeb, dossierPPapier;
    // Under the program's folder.
    QString dossierAides, dossierAuteurs, dossierBoutons, dossierFtp, dossierLibelles, dossierMaj, dossierSons,
        dossierStatNat;
    // The user's appearance settings: <documents>/Lx_Echg/Parametres.ini.
    QString fichierParametres;
};

// A modules' folder as a layout names it: native separators, one at the end.
QString Fn_DossierModulesNatif(const QString &dossierModules);

// The whole layout of an installation whose modules' folder is
// `dossierModules` (Fn_DossierModulesNatif), for the establishment
// `idEtablissement`, with the user's documents folder `dossierDocuments`.
// Reads and writes nothing.
CheminsInstallation Fn_CheminsInstallation(const QString &dossierModules, const QString &idEtablissement,
                                           const QString &dossierDocuments);

// A layout naming only the modules' folder (as given): what
// InitialiseEnvironnement derives the rest from.
CheminsInstallation Fn_CheminsModules(const QString &dossierModules);

// The program's current layout (empty members until it is set).
const CheminsInstallation &Chemins();
// Sets the program's current layout: start-up, and tests.
void PoseChemins(const CheminsInstallation &chemins);
