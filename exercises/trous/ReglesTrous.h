#pragma once
// Gap-fill rules without any window: the screen's own fields, how its text is
// cut into words and gaps, its distractors, and what a screen must hold.
#include "exercises/regles/Regles.h"
#include <QList>
#include <QString>
#include <QStringList>

struct EcranTrous {
    QString TexteExercice; // CR LF text; a gap is written <answer>
    QString TexteIntrus;
    bool EtiquettesAGlisser = false, EtiquettesSequentielles = false;
    bool ToleranceAccents = false, ToleranceMajuscules = false;
    bool LitChamp(const QString &nom, const QString &valeur);
    // Drag or deck mode: the answers are offered as labels.
    bool ModeEtiquettes() const { return EtiquettesAGlisser || EtiquettesSequentielles; }
};

// A piece of the exercise text, in reading order: a word with the spaces that
// follow it, or a gap with its expected answer.
struct MorceauTrous {
    QString texte; // the word as written, or the answer trimmed of blanks
    bool trou = false;
    bool finLigne = false; // a word ended by a line break: a new line follows it
    bool operator==(const MorceauTrous &) const = default;
};

// Cuts the text. A single space ends a word and belongs to it; a "<" ends the
// word before it and opens a gap up to the first ">" after it; a CR ends the
// word (even an empty one) and a line, its LF being skipped; anything else,
// a ">" outside a gap included, is part of a word. A "<" never closed by a ">"
// opens no gap: it is a character of its word.
QList<MorceauTrous> Fn_DecoupeTrous(const QString &texte);
// The expected answers, in gap order.
QStringList Fn_ReponsesTrous(const QList<MorceauTrous> &morceaux);
// Distractors separated by "|", as written (not trimmed); empty ones skipped.
QStringList Fn_Intrus(const QString &texte);

void Fn_VerifieEcranTrous(const EcranTrous &e, const EcranCommun &commun, Constats &c);
