#pragma once
// Text-linking exercises without any window: the sentences cut in two, the
// dealing of the halves into the rows, and the check of the rows (the
// sentences of a screen come from ReglesRelieTexte).
#include "exercises/relietexte/ReglesRelieTexte.h"
#include "exercise_shell/ui/Verification.h"
#include <QList>
#include <QString>
#include <QStringList>

// A sentence cut at its first "|": what follows is the ending, "|" included.
// A line without "|" is a beginning whose ending is empty.
struct PhraseRelie {
    QString debut, fin;
    bool operator==(const PhraseRelie &) const = default;
};
PhraseRelie Fn_CoupePhrase(const QString &ligne);
// The sentences of a screen's text, in the order of the text (at most
// kPhrasesMax: the rows' shuffle has two digits).
QList<PhraseRelie> Fn_PhrasesRelieTexte(const QString &texte);

// The dealing: sentence i's beginning goes to the left of row debuts[i], its
// ending to the right of row fins[i]; from two sentences on, no row gets
// both halves of one sentence.
struct DonneRelie {
    QList<int> debuts, fins;
};
DonneRelie Fn_DonneRelie(int n);
// The rows' texts after a dealing: left texts, then right texts.
QStringList Fn_GauchesDonne(const QList<PhraseRelie> &phrases, const DonneRelie &d);
QStringList Fn_DroitesDonne(const QList<PhraseRelie> &phrases, const DonneRelie &d);

// A row as the check sees it.
struct RangeeRelie {
    QString gauche, droite;
    bool accrochee = false;
    bool trouvee = false; // validated by an earlier check, or corrected
};
// Every row is hooked (a screen without rows never is): the check can be offered.
bool Fn_ToutAccroche(const QList<RangeeRelie> &rangees);
// The two texts make one of the sentences.
bool Fn_FormePhrase(const QList<PhraseRelie> &phrases, const QString &gauche, const QString &droite);

enum class IssueRangee {
    Rien,        // left as it is (validated before, or unhooked at an ordinary check)
    Juste,       // validated
    Faux,        // wrongly hooked: unhooked again
    Corrigee,    // not validated at the final check: given its ending
    FauxCorrigee // wrongly hooked at the final check: unhooked, then corrected
};
struct JugementRelie {
    QList<IssueRangee> issues; // one per row
    QStringList corrections;   // per row: the ending a corrected row gets
    int justes = 0, faux = 0;
    QStringList erreurs, oublis; // the two texts joined, in row order
};
// An ordinary check, or the final correction (evaluation, give-up).
JugementRelie Fn_JugeRelie(const QList<PhraseRelie> &phrases, const QList<RangeeRelie> &rangees, bool final);
// The check's figures, report lists and end for the shell; `justesEcran`
// is the number of rows validated before this check.
Verdict Fn_VerdictRelie(const JugementRelie &j, bool final, int justesEcran, int nbRangees);
