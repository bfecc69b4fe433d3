#pragma once
// Run counters, page scoring, the RTF report and the result record.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// How a finished screen is scored on 100.
enum class Notation {
    Ecart,      // (right - wrong) / items, the common rule
    Correction, // (items - wrong) / items: the final correction of the gap-fill kind
    Points      // (points - wrong) / points: the transformation kind, items being its points
};

// A text of the package or of the pupil (title, instruction, word, comment,
// name) as it goes into the RTF report: "\", "{", "}" and the characters
// outside ASCII escaped, line breaks dropped. Every such text goes through it.
QString Fn_TexteRapport(const QString &texte);

class Bilan
{
public:
    // Run counters (all 0 at start-up).
    int NbPagesComptabilisees = 0;
    int NbItems = 0;
    int NbJustes = 0;
    int NbFaux = 0;
    int NbAides = 0;
    int SommeScores = 0;
    // Per-screen figures, set to 0 when a screen is cleared.
    int NbItemsEcran = 0;
    int NbJustesEcran = 0;
    int NbFauxEcran = 0;

    QString ScriptBilan;
    QString RapportRTF;

    // The 22 keys, one per line, values empty.
    static QString Fn_ModeleBilan();
    // Elapsed time written "nn:ss" (whole hours dropped).
    static QString Fn_Duree(const QDateTime &debut, const QDateTime &fin);

    // Result template filled from Meta.xml, and the report heading.
    void Initialise(const QString &fichierMeta, bool evaluation, const QDate &jour);
    void RemetEcranAZero() { NbItemsEcran = NbJustesEcran = NbFauxEcran = 0; }
    // A line of the report (ended with the report's line end).
    void AjouteLigne(const QString &ligne);
    // Heading of a counted page (page = the page counter).
    void EnTetePage(int page, const QString &consigne);
    // Scores the screen on 100, adds its figures and writes its totals line.
    // A negative score adds nothing; the sum is rounded once, halves to even.
    // True when the page had nothing to find and no error (it scores 100 and
    // the caller plays the reward sound).
    bool ComptabiliseEcran(Notation notation = Notation::Ecart);
    // Final figures: the end of the report and every key of the record.
    // `separateur` is the decimal sign of the score line.
    void Termine(const QDateTime &debut, const QDateTime &fin, bool evaluation, const QString &separateur);
    // Final score on 100 (-1 when no page counted).
    int Fn_ScoreFinal() const;
};
