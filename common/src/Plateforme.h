#pragma once
// What the programs need of the platform beyond files: twips, fonts, a
// random generator, the program start-up common to every program.
#include <QString>
#include <random>

class QApplication;
class QWidget;

inline constexpr int kTwipsParPixel = 15;
int Tw(double twips);                 // twips to logical pixels (rounded)
double Fn_PixelsEnTwips(int pixels);
// Places and sizes a widget given in twips.
void PlaceTw(QWidget *w, double gauche, double haut, double largeur, double hauteur);

// Font substitutions of the suite's historic fonts onto installed ones.
void InstallePolices();

// The one random generator of a program (clock-seeded; tests may reseed it).
std::mt19937 &Aleatoire();
double Fn_Rnd();                      // [0, 1)

// Common start of every program: application names, fonts, the modules'
// folder from the program's folder. `estPrincipal` adds "Modules/".
void DemarreProgramme(QApplication &app, const QString &nomProgramme, bool estPrincipal);

// Accessible name of a control: caption without '&', else its tooltip trimmed.
void NommeAccessibles(QWidget *fenetre);
