#pragma once
// Size of the reading texts chosen by the pupil (Ctrl + / Ctrl -), on top of
// the window's scale. Kept for the desktop session in the private temporary
// folder, so the next exercise of the same session starts with it.
#include <QString>

// Next factor one step up or down, within 0.75 .. 2 by quarters.
double Fn_EchelleTexteVoisine(double facteur, bool plusGrand);
double Fn_LitEchelleTexte();
void SauveEchelleTexte(double facteur);
// File that keeps it (empty without a temporary folder).
QString Fn_FichierEchelleTexte();
