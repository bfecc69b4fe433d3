#pragma once
// Helpers the kinds share: shuffles of two-digit tokens, accent folding and
// the reading of numbers and flags in exercise documents.
#include "common/core/Nombres.h" // numbers and flags of the documents
#include <QString>

// Shuffles a text made of tokens of `largeur` characters.
QString Fn_Melange(const QString &texte, int largeur);
// The numbers premier..dernier on two digits, shuffled.
QString Fn_ListeMelangee(int dernier, int premier);
QString Fn_SansAccent(const QString &texte);
