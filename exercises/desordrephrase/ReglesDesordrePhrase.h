#pragma once
// Word re-ordering rules without any window: the cutting of a sentence into
// pieces, the screen's own fields and what a screen must hold.
#include "exercises/regles/Regles.h"
#include <QString>
#include <QStringList>

// The pieces of a "/"-separated text, each exactly as written: "Il/court//"
// gives "Il" and "court"; two "/" in a row give an empty piece; an empty
// text gives one empty piece.
QStringList Fn_DecoupeMorceaux(const QString &texte);
// Labels a screen can hold, sentence and intruders together (two-digit shuffle).
inline constexpr int kEtiquettesMax = 100;

struct EcranDesordrePhrase {
    QString TexteExercice; // as written: blanks are part of the pieces
    QString TexteIntrus;
    bool LitChamp(const QString &nom, const QString &valeur);
};
void Fn_VerifieEcranDesordrePhrase(const EcranDesordrePhrase &e, const EcranCommun &commun, Constats &c);
