#pragma once
// What the programs need of the platform beyond files: twips, fonts, a
// random generator, the naming of controls for screen readers.
#include "common/core/Hasard.h"
#include <QFont>
#include <QSize>
#include <QString>

class QApplication;
class QWidget;

// Twips: 15 per logical pixel at scale 1, times the one scale factor of the
// program, on top of the desktop's own: the largest at which the program's
// design fits the screen (Ergonomie.h; an exercise module: the whole screen).
inline constexpr int kTwipsParPixel = 15;
int Tw(double twips); // twips to logical pixels (rounded)
double Fn_PixelsEnTwips(int pixels);
double Fn_Echelle();
void DefinitEchelle(double echelle);
// Largest scale at which a window of largeurTw × hauteurTw fits in `zone`
// (pixels), proportions kept.
double Fn_EchelleAjustee(QSize zone, double largeurTw, double hauteurTw);
// A design font (size in points, 20 twips a point) at the current scale.
QFont Fn_Police(const QString &famille, double points, bool gras = false, bool italique = false);
// The same for reading texts, which the pupil may enlarge on top of the scale.
QFont Fn_PoliceTexte(const QString &famille, double points, bool gras = false);
double Fn_EchelleTexte();
void DefinitEchelleTexte(double facteur); // kept within 0.5 .. 2.5
// Width and height in twips of a text in a font made by Fn_Police*: the same
// at every scale (measured at a fixed reference size).
double Fn_LargeurTexteTw(const QFont &police, const QString &texte);
double Fn_HauteurTexteTw(const QFont &police);
// Height in twips of a text wrapped at a width in twips.
double Fn_HauteurTexteEnveloppeTw(const QFont &police, const QString &texte, double largeurTw);
// Places and sizes a widget given in twips.
void PlaceTw(QWidget *w, double gauche, double haut, double largeur, double hauteur);

// Font substitutions of the suite's historic fonts onto installed ones.
void InstallePolices();

// Screen readers hear a control's own text (caption, label, window title),
// which follows every change; an accessible name is set only on a control
// whose text does not say it: a picture button or a picture (its tool tip
// trimmed, else the word given when it was named), a box or list (that word).
// Names a control: object name and the word for when its text is missing.
void Nomme(QWidget *w, const QString &nom, const QString &mot);
// Applies the rule above to one control (after a change of picture, caption
// or tool tip) and to every control of a window.
void ActualiseNomAccessible(QWidget *w);
void NommeAccessibles(QWidget *fenetre);
// Tells screen readers that a text they may be showing has changed.
void AnnonceChangement(QWidget *w);
