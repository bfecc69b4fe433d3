#pragma once
// What a kind's check found on the screen, and the report lines the shell
// writes from it. The kind judges; the shell gives the feedback, counts and
// scores (see Exercice::Verifie).
#include "exercise_shell/ui/Bilan.h"
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

// Feedback sounds of a run (files drawn at start-up, see SonsModule).
enum class Jingle { Aucun, Reussi, Echec, Annule, Pointe, Possible };

// One judged item, in screen order: the kind shows it as judged, then the
// shell plays its sound (waiting for its end unless `attendu` is off) and
// outlines `cible`, the item's control, in the sound's colour for a moment
// (round the whole page when the kind gives no control).
struct Jugement {
    std::function<void()> montre;
    Jingle son = Jingle::Aucun;
    bool attendu = true;
    QPointer<QWidget> cible = nullptr;
};

// Colour of the outline that goes with a check's sound: red for a wrong
// item, green for a right one, amber for an acceptable one; none (invalid)
// for the other sounds.
QColor Fn_CouleurContour(Jingle son);

// A list of the report. Written only when it has entries: the heading and the
// entries joined by " - " on one line, or the heading on a line of its own and
// one line per entry.
struct ListeRapport {
    QString entete;
    QStringList entrees;
    bool uneLigneParEntree = false;

    static ListeRapport Erreurs(const QStringList &entrees = {});
    static ListeRapport Oublis(const QStringList &entrees = {});
};

struct Verdict {
    QList<Jugement> jugements;
    int justes = 0;             // right items found by this check
    int faux = 0;               // wrong marks of this check
    QList<ListeRapport> listes; // in report order
    // Index in `listes` before which the give-up line goes (-1: after them all).
    int placeAbandon = -1;
    QString commentaire; // comment lines (CR LF), shown in the dialog
    bool fini = true;    // the pupil is done with the screen
    Notation notation = Notation::Ecart;
    // Run once every judged item was shown (a re-layout, for instance).
    std::function<void()> apres;
};

inline const QString kLigneAbandon = QStringLiteral(" ===> \\cf1  Abandon sur cette feuille\\cf0");

// The report lines of a check (page counted); `abandon` adds the give-up line.
QStringList Fn_LignesVerdict(const Verdict &v, bool abandon);

// Message of an ordinary check that left items to find.
QString Fn_MessageReste(int restants);
// The same without the final " !" (word re-ordering).
QString Fn_MessageResteCourt(int restants);
