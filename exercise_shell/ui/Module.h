#pragma once
// Entry of every exercise module: the frame, the exercise window of the kind
// and the run, from the handoff path given on the command line.
#include <QStringList>
#include <functional>

class QApplication;
class QWidget;
class Exercice;
class Fond;

using FabriqueExercice = std::function<Exercice *()>;

// The handoff path: every argument joined by spaces (empty without argument).
QString Fn_CheminLancement(const QStringList &arguments);

// Builds the frame and the exercise window and starts the run. Null when the
// module ends at once (no handoff file, package missing, warning declined).
// `echelle` 0: the scale that fits the screen; otherwise that scale.
Fond *DemarreModule(const QString &cheminLancement, const FabriqueExercice &fabrique, double echelle = 0);

// The whole program: returns the process's exit code.
int LanceModule(int argc, char **argv, const QString &nomProgramme, const FabriqueExercice &fabrique);
