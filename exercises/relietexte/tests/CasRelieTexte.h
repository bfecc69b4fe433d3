#pragma once
// The window of the cases: the program's random generator is seeded first,
// so that a case deals the same rows at every run.
#include "exercises/relietexte/FenetreRelieTexte.h"
#include "common/core/Hasard.h"

inline FenetreRelieTexte *Fn_FenetreCas()
{
    Aleatoire().seed(21);
    return new FenetreRelieTexte;
}
