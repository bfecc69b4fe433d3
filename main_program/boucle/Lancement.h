#pragma once
// Starting an exercise module and reading its result back: the handoff file
// "Lx_script.dat", the launch keys, the module program, and the texts given
// to the journal window and to the pupils' dialogs.
#include <QString>
#include <functional>
#include <optional>

QString Fn_FichierEchange(); // the handoff file in the temporary folder

// Launch keys for a progression step and for a free choice.
QString Fn_ScriptLancementProgression(const QString &paquet, const QString &nomComplet, const QString &niveau);
QString Fn_ScriptLancementLibreChoix(const QString &paquet, const QString &nomComplet, const QString &niveau,
                                     bool sonActif);
// Full path of the package an exercise line (as keys) names.
QString Fn_PaquetDeLigne(const QString &cles);

// A kind may only name a program of the modules' folder: letters, digits, "_".
bool Fn_GenreValide(const QString &genre);
// The module program of a kind, "" when the kind is not a valid name.
QString Fn_ProgrammeModule(const QString &genre);
// The module program of the kind is installed.
bool Fn_ModuleInstalle(const QString &genre);
// Its file name as the user may look for it ("Lx_" + kind).
QString Fn_NomProgrammeModule(const QString &genre);

// Writes the handoff file, runs the module with its path as the one argument
// and waits; the window (busy) is hidden once the module's shows, then shown.
// Returns the result text the module left, or nothing when it left none (the
// module is missing, could not start, crashed or was left without finishing).
std::optional<QString> Fn_LanceExercice(const QString &genre, const QString &scriptLancement,
                                        const std::function<void()> &cache = {},
                                        const std::function<void()> &montre = {});

// Note on 10 of a score on 100 (its whole part, 10 at most); false when the score is empty
// or not a number.
bool Fn_NoteDuScore(const QString &score, int &note);

// Parameters of the journal window after an exercise; the profile is added on
// the free-choice path only.
QString Fn_ScriptJournal(const QString &titreFenetre, const QString &rapport, bool libreChoix = false,
                         const QString &profil = QString());
QString Fn_ScriptRecommencer(int note);
QString Fn_ScriptPaquetAbsent();
QString Fn_ScriptModuleAbsent(const QString &genre);

// Results are stored for a pupil who is not the anonymous member and whose
// results are counted.
bool Fn_ResultatsComptes(const QString &identifiant, bool comptabilise, const QString &profil);
