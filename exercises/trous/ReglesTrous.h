#pragma once
// Gap-fill rules without any window: the screen's own fields and what a
// screen must hold.
#include "Regles.h"
#include <QString>

struct EcranTrous {
    QString TexteExercice;     // CR LF text; a gap is written <answer>
    QString TexteIntrus;
    bool EtiquettesAGlisser = false, EtiquettesSequentielles = false;
    bool ToleranceAccents = false, ToleranceMajuscules = false;
    bool LitChamp(const QString &nom, const QString &valeur);
};
void Fn_VerifieEcranTrous(const EcranTrous &e, const EcranCommun &commun, Constats &c);
