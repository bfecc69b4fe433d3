#pragma once
// Text-linking rules without any window: the sentences of a screen, its own
// field and what a screen must hold.
#include "exercises/regles/Regles.h"
#include <QString>
#include <QStringList>

// The sentences: one per line, blank lines skipped, a line met twice taken once.
QStringList Fn_PhrasesRelie(const QString &texte);
// Rows a screen can hold (two-digit shuffle).
inline constexpr int kPhrasesMax = 100;

struct EcranRelieTexte {
    QString TexteExercice; // CR LF text
    bool LitChamp(const QString &nom, const QString &valeur);
};
void Fn_VerifieEcranRelieTexte(const EcranRelieTexte &e, const EcranCommun &commun, Constats &c);
