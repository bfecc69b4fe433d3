#pragma once
// Gap-fill exercises: the label pool's order and layout, the text's layout,
// and the check of the gaps, without any window (the text's grammar is in
// ReglesTrous).
#include "exercises/trous/ReglesTrous.h"
#include "exercise_shell/ui/Verification.h"
#include <QList>
#include <QPoint>
#include <QPair>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

inline constexpr int kMargeTrous = 420;

// For pool label i, the pool entry it shows: the entries' numbers shuffled
// twice with the shell's shuffle.
QList<int> Fn_OrdreEtiquettes(int n);

// The pool labels' places (twips). Equal words lie stacked on the first of
// them; in deck mode every label lies at the same place.
struct PoolPlace {
    QList<QPoint> positions;
    int largeurMax = 0;    // the widest label (deck mode gives it to all)
    int basEtiquettes = 0; // greatest top of a label
};
PoolPlace Fn_PlaceEtiquettes(const QStringList &mots, const QList<int> &largeurs, int hauteur, int haut,
                             int largeurFenetre, bool pile);

// The text's layout (twips): words and gap boxes in reading order.
struct PageTrous {
    int haut = 0; // top of the first line
    int pas = 0;  // line pitch
    int largeurFenetre = 10185;
    bool imageVisible = false;
    QRect image; // picture box (twips)
};
// `largeurs`: width of each piece as placed; `largeursTest`: the width its
// overflow test uses (a validated gap shrinks to its text, the test keeps its
// former width).
QList<QPoint> Fn_PlaceTexte(const QList<MorceauTrous> &morceaux, const QList<int> &largeurs,
                            const QList<int> &largeursTest, const PageTrous &page);

// The line pitch from the height of a gap box: one eighth more.
int Fn_PasLigne(int hauteurTrou);

// A typed (or dropped) answer against the expected one: blanks at both ends
// ignored, the keyboard's typography folded, then the screen's tolerances
// (accents, then letter case).
bool Fn_TrouJuste(const QString &saisie, const QString &attendu, bool accents, bool majuscules);

// A gap as the check sees it.
struct TrouSaisi {
    QString attendu;
    QString saisie;      // as typed or dropped (untrimmed)
    bool valide = false; // found by an earlier check, or corrected
};

// What the check does with one gap.
enum class IssueTrou {
    Rien,  // left as it is (empty in an ordinary check, or validated)
    Juste, // validated: shows the expected answer in green
    Faux,  // wrong: given back (ordinary check) or corrected in red
    Oubli  // left empty at the final correction: corrected in red
};

struct JugementTrous {
    QList<IssueTrou> issues; // one per gap, in gap order
    int justes = 0, faux = 0;
    QStringList erreurs, oublis;
};
// An ordinary check, or the final correction (evaluation, give-up).
JugementTrous Fn_JugeTrous(const QList<TrouSaisi> &trous, bool final, bool accents, bool majuscules);
// The check's figures, lists and scoring for the shell; `justesEcran` and
// `nbTrous` are the screen's figures before this check.
Verdict Fn_VerdictTrous(const JugementTrous &j, bool final, int justesEcran, int nbTrous);
// Deck mode deals the labels in one order: a pupil who clicks the gaps again
// in the same order is dealt the same wrong words. The wrong deals judged so
// far, a gap and the word it was dealt.
class ErreursPile
{
public:
    // Notes a wrong deal; true when the same gap was dealt the same word wrongly before.
    bool Note(int trou, const QString &mot);
    void Vide() { m_vues.clear(); }

private:
    QSet<QPair<int, QString>> m_vues;
};
// The status line's hint after a second identical wrong deal.
inline const QString kConseilPile = QStringLiteral("Commencez par un autre trou");

// Every gap with an answer holds some text (a gap without an answer may stay
// empty): the check can be offered.
bool Fn_TrousRemplis(const QList<TrouSaisi> &trous);
