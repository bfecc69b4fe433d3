#pragma once
// Comparison of a typed answer with the expected one. The typography a
// keyboard cannot be blamed for is folded first (curly apostrophes, French
// quotes and their spaces, non-breaking spaces, non-breaking hyphens, and the
// ligatures œ æ when the kind allows), then the kind's own tolerances apply.
#include <QString>
#include <functional>

// Typography folded on both sides of a comparison.
QString Fn_PlieTypographie(const QString &texte, bool ligatures);

// The kind's tolerances, applied after the typography to both texts.
using ToleranceGenre = std::function<QString(const QString &)>;

bool Fn_ReponseEgale(const QString &tape, const QString &attendu, bool ligatures,
                     const ToleranceGenre &tolerances = {});

// The usual tolerances of the kinds that take typed words.
struct ToleranceSaisie {
    bool ligatures = false;  // œ = oe, æ = ae
    bool accents = false;    // the accent folding of the shell (lower-case letters)
    bool majuscules = false; // letter case ignored (after the accents)
    bool espaces = true;     // blanks at both ends ignored, runs of spaces count as one
};
bool Fn_ReponseEgale(const QString &tape, const QString &attendu, const ToleranceSaisie &t);
