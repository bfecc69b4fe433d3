#pragma once
// "Essayer": the real module of the kind plays a temporary copy of the
// package from a given screen, started through the handoff file as the main
// program starts it; what the module handed back is read as the main program
// reads it (score and report).
#include <QString>
#include <QStringList>
#include <functional>

class PaquetAtelier;

struct ResultatEssai {
    QString erreur;       // why the module could not be tried ("" when it ran)
    bool termine = false; // the pupil ended with "Terminer": a record came back
    QString record;       // the record as the module wrote it
    QString score;        // "075"; "" when no page counted
    QString rapport;      // the report (RTF body, "¬" for its line breaks)
    QStringList lignes;   // the report's lines as plain text
};

// Plays the package as it stands from screen `depuis` (0-based). `cache` and
// `montre` run before and after the module (the editor steps aside meanwhile).
ResultatEssai Fn_EssaiePaquet(const PaquetAtelier &paquet, int depuis, const std::function<void()> &cache = {},
                              const std::function<void()> &montre = {});
// The report of a record as lines of plain text.
QStringList Fn_LignesRapport(const QString &rapport);
