#pragma once
// Underlining exercises: the marking of a word and the two checks, without any
// window (the text's marks and cutting are in ReglesSouligne).
#include "exercises/souligne/ReglesSouligne.h"
#include "exercise_shell/ui/Verification.h"
#include <QColor>
#include <QString>
#include <QStringList>

// What a word label shows: its text colour tells its state.
enum class EtatMot {
    Ouvert,     // black: clickable, not judged yet
    Juste,      // green
    Acceptable, // magenta
    Faux,       // red: wrongly marked, or forgotten at the final check
    Reponse     // magenta: the answers shown before the start
};
QColor Fn_CouleurEtat(EtatMot etat);

// The line under or through a word.
enum class Trait { Aucun, Souligne, Barre };

struct MotSouligne {
    QString texte;
    QString etiquette;    // "S" to mark, "P" may be marked, "N" not to mark
    bool marque = false;  // the pupil's mark (or the answer's)
    bool permute = false; // wrong mark: shown with the other line
    EtatMot etat = EtatMot::Ouvert;
};
// The line shown for the word; `barrer`: the mark is a strike-through.
Trait Fn_Trait(const MotSouligne &mot, bool barrer);

// What a screen reader says of the word beside its text ("" for an open,
// unmarked word).
QString Fn_DescriptionMot(const MotSouligne &mot, bool barrer);

// A click on an open word toggles its mark: true when the mark is now set
// (pointé sound), false when cleared (annule sound).
bool Fn_MarqueMot(MotSouligne &mot);

// A check in progress (ordinary, or final: evaluation and give-up): the
// lists and the comment text.
class VerificationSouligne
{
public:
    VerificationSouligne(const QString &commentaires, bool final);
    // Judges one open word; returns the sound to play (waited for).
    Jingle Juge(MotSouligne &mot, int &nbJustesEcran, int &nbFauxEcran);
    // The error list, and the forgotten list of a final check.
    QList<ListeRapport> Listes() const;
    QString Commentaire() const { return m_commentaire; }

private:
    void Commente(const MotSouligne &mot, QChar ouvre, QChar ferme, const QString &genre);
    QString m_commentaires;
    bool m_final;
    QStringList m_erreurs, m_oublis;
    QString m_commentaire;
};
