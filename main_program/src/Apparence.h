#pragma once
// Button colour of the user's settings: the palette offered and the
// settings text with the chosen components.
#include <QColor>
#include <QList>
#include <QString>

inline constexpr int kComposanteMin = 192, kComposanteMax = 252, kComposanteDefaut = 247;
QList<QColor> Fn_PaletteApparence(); // 32 swatches, in index order
// Components read from the settings text, rounded; -1 when a key is missing
// or is not a number.
int Fn_ComposanteLue(const QString &texte, const QString &cle);
// The settings text with "[ROUGE]", "[VERT]", "[BLEU]" set to three digits.
// A key missing from the text is added at its end.
QString Fn_TexteCouleurs(const QString &texte, int rouge, int vert, int bleu);
