#pragma once
// What the programs need of the platform beyond files: twips, fonts, a
// random generator, the program start-up common to every program.
#include "Hasard.h"
#include <QString>

class QApplication;
class QFont;
class QWidget;

inline constexpr int kTwipsParPixel = 15;
int Tw(double twips);                 // twips to logical pixels (rounded)
double Fn_PixelsEnTwips(int pixels);
// Places and sizes a widget given in twips.
void PlaceTw(QWidget *w, double gauche, double haut, double largeur, double hauteur);

// Font substitutions of the suite's historic fonts onto installed ones.
void InstallePolices();

// Common start of every program: application names, fonts, the modules'
// folder from the program's folder. `estPrincipal` adds "Modules/".
void DemarreProgramme(QApplication &app, const QString &nomProgramme, bool estPrincipal);

// Names a control: object name (found by tests) and accessible name.
void Nomme(QWidget *w, const QString &nom, const QString &nomAccessible);
// A font of the suite's designs (point sizes such as 9.75 kept).
QFont Fn_Police(const QString &famille, double taille, bool gras = false, bool italique = false);

// Accessible name of a control: caption without '&', else its tooltip trimmed.
void NommeAccessibles(QWidget *fenetre);
