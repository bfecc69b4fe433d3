#pragma once
// Installation environment: the current establishment, the user's colours,
// program start-up and the dressing of every window (the folder layout is in
// Chemins.h, the installation settings and the rights in Reglages.h).
#include "common/core/Chemins.h"
#include "common/core/Reglages.h"

#include <QColor>
#include <QString>

class QAbstractButton;
class QApplication;
class QPixmap;
class QSize;
class QWidget;

extern QString RetourLigne;    // CR LF
extern QString RetourLigneRTF; // "\par " CR LF
extern QString NomLogiciel;
extern QString IdEtablissement;
extern bool SonActif;

// Fixed names and values shared by every program.
inline constexpr const char *kIdEtablissementDefaut = "E-4C58-0D2A-91F3";
inline constexpr const char *kFichierEtabCourant = "KVZ_LexoramaEtabCourant.ini";

// A member identifier as the suite makes it: four groups of four upper-case
// hexadecimal digits joined by "-". Any other text never names a file.
bool Fn_IdentifiantValide(const QString &identifiant);

// The package a progression or free-choice line names by its keys [LIVRE],
// [TOME], [CHAPITRE], [SECTION] and [FICHIER], under the volumes folder; ""
// when the keys lead outside it (the package then counts as missing).
QString Fn_PaquetDesCles(const QString &dossierVolumes, const QString &cles);

// Common start of every program: application names, fonts, the modules'
// folder from the program's folder (`estPrincipal` adds "Modules/"), system
// messages for the core helpers.
void DemarreProgramme(QApplication &app, const QString &nomProgramme, bool estPrincipal);

// The current establishment's identifier, kept in the modules' folder (the
// default one written there when none is).
QString Fn_IdEtablissementCourant(const QString &dossierModules);
// Derives the program's layout (PoseChemins) from the modules' folder of the
// current layout, then creates the rights and appearance files it lacks.
void InitialiseEnvironnement();
void CreeDossiersInstallation();
void HabilleFenetre(QWidget *fenetre);
QColor Fn_CouleurAssombrie(const QColor &couleur, int delta);
// A button's picture drawn at `taille` (pixels), proportions kept. Disabled,
// the button shows its own picture greyed; `desactive` is shown only by a
// button without a picture of its own.
void PoseImageBouton(QAbstractButton *bouton, const QPixmap &image, const QPixmap &desactive, const QSize &taille);

// The light (background) and button colours of the user's settings.
QColor Fn_CouleurFond();
QColor Fn_CouleurBouton();
