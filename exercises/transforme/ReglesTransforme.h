#pragma once
// Sentence transformation rules without any window: the screen's own fields,
// the normalisation of a sentence before comparison, the answer lists, and
// what a screen must hold.
#include "exercises/regles/Regles.h"
#include <QString>
#include <QStringList>

// What the comparison of two sentences forgives, screen by screen.
struct TolerancesPhrase {
    bool sautsLignes = false; // a line break counts as a space
    bool accents = false;     // lower-case accented letters folded, "-" and "'" as spaces
    bool ponctuation = false; // . , ; : ? ! as spaces
    bool majuscules = false;  // letter case ignored
};

struct EcranTransforme {
    QString TexteDepart;                           // CR LF text
    QString TexteExact;                            // alternatives separated by "|", CR LF text
    QString TextePossible;                         // the same
    QString CommentaireExact, CommentairePossible; // "¬" for a line break
    int NbPoints = 0;
    bool TolerancePonctuation = false, ToleranceSautsLignes = false;
    bool ToleranceAccents = false, ToleranceMajuscules = false;
    bool LitChamp(const QString &nom, const QString &valeur);
    TolerancesPhrase Tolerances() const;
    // The expected answer shown to the pupil: the first exact alternative as written.
    QString Fn_ReponseAttendue() const;
};

// Accent folding of this kind: à â ä, é è ê ë, î ï, ô ö, û ü, ç (lower case
// only), and every "-" and "'" becomes a space.
QString fn_OteAccents2(const QString &texte);
// Every . , ; : ? ! becomes a space.
QString fn_OtePonctuation(const QString &texte);

// A sentence made ready for an exact comparison: the keyboard's typography
// folded (curly apostrophes, French quotes, non-breaking spaces...), then the
// screen's tolerances in this order: line breaks, accents, punctuation,
// letter case; runs of spaces become one and blanks at both ends go.
QString Fn_NettoiePhrase(const QString &texte, const TolerancesPhrase &t);

// The alternatives of an answer text ("|" between them), each normalised;
// blank entries and repeats left out.
QStringList ChaineVersListe(const QString &texte, const TolerancesPhrase &t);

void Fn_VerifieEcranTransforme(const EcranTransforme &e, const EcranCommun &commun, Constats &c);
