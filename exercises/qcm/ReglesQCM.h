#pragma once
// Multiple-choice rules without any window: the screen's own fields and what
// a screen must hold.
#include "exercise_shell/core/Paquet.h"
#include "exercises/regles/Regles.h"
#include <QString>
#include <array>

struct EcranQCM {
    QString TexteQuestion;
    std::array<QString, 5> Reponses, Commentaires;
    std::array<bool, 5> Vrai{}, Possible{};
    QString DocumentRTF; // file name in the package
    bool LitChamp(const QString &nom, const QString &valeur);
};
// How the module reads the common fields: no default font, the instruction
// as written, no display of the answers before the start.
OptionsLecture Fn_LectureQCM();
void Fn_VerifieEcranQCM(const EcranQCM &e, const EcranCommun &commun, Constats &c);
