#pragma once
// Runs a module's cases written as data: each case is a folder holding the
// package, a list of actions on named controls and the expected result record
// (see exercise_shell/README.md, "Cases").
#include "Module.h"
#include <QString>
#include <QStringList>

// The record as the cases compare it: date and times masked, one line per
// key and one per report line ("¬" kept at the end of its line).
QString Fn_RecordLisible(const QString &record);
// Line diff of two texts ("- " expected, "+ " found, "  " common).
QString Fn_DiffLignes(const QString &attendu, const QString &obtenu);

// Runs every case folder under `dossierCas` as a row of one test.
int LanceCasModule(int argc, char **argv, const QString &dossierCas, const FabriqueExercice &fabrique);
