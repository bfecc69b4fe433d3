#pragma once
// Underlining rules without any window: the text's marks and cutting, the
// screen's own fields and what a screen must hold.
#include "exercise_shell/core/Mots.h"
#include "exercises/regles/Regles.h"
#include <QString>

// Tags of the words: "S" must be marked (an item), "P" may be, "N" must not.
QList<MotTexte> Fn_DecoupeSouligne(const QString &texte);

struct EcranSouligne {
    QString TexteExercice, TexteCommentaires; // CR LF texts
    bool Barrer = false;                      // crossing-out mode
    bool LitChamp(const QString &nom, const QString &valeur);
};
void Fn_VerifieEcranSouligne(const EcranSouligne &e, const EcranCommun &commun, Constats &c);
