#pragma once
// Sentence transformation: the judgement of a typed sentence and what a check
// or a give-up tells the shell, without any window (the screen's fields and
// the normalisation are in ReglesTransforme).
#include "exercises/transforme/ReglesTransforme.h"
#include "exercise_shell/ui/Verification.h"
#include <QString>
#include <QStringList>

// The two lists of a screen, normalised by its tolerances.
struct ReponsesPhrase {
    QStringList justes, possibles;
    TolerancesPhrase tolerances;
    static ReponsesPhrase De(const EcranTransforme &e);
};

enum class IssuePhrase { Exacte, Possible, Fausse };

// The typed sentence against the lists; a give-up (`final`) does not consult
// the acceptable answers.
IssuePhrase Fn_JugePhrase(const QString &saisie, const ReponsesPhrase &r, bool final);

// The typed text as a report entry: its line breaks become spaces.
QString Fn_EntreePhrase(const QString &saisie);

// The verdict of a check (`final`: the give-up) with `points` the screen's
// points: its one judgement and sound, its errors, its report list and its
// comment ("¬" line breaks turned into CR LF); scored by points once done.
// The window adds how the judgement is shown.
Verdict Fn_VerdictTransforme(IssuePhrase issue, const QString &saisie, int points, bool final,
                             const EcranTransforme &e);

// What the correction label says after an exact answer or a give-up ("" when
// nothing: an exact answer typed as the expected answer is written).
QString Fn_TexteCorrection(IssuePhrase issue, const QString &saisie, const QString &attendue);
