#pragma once
// Runs a module's cases written as data: each case is a folder holding the
// package, a list of actions on named controls and the expected result record
// (see exercise_shell/README.md, "Cases").
#include "exercise_shell/ui/Module.h"
#include "exercise_shell/tests/PaquetTest.h"
#include <QPointer>
#include <QString>
#include <QStringList>

class Exercice;
class Fond;

// The record as the cases compare it: date and times masked, one line per
// key and one per report line ("¬" kept at the end of its line).
QString Fn_RecordLisible(const QString &record);
// Line diff of two texts ("- " expected, "+ " found, "  " common).
QString Fn_DiffLignes(const QString &attendu, const QString &obtenu);

// Runs every case folder under `dossierCas` as a row of one test.
int LanceCasModule(int argc, char **argv, const QString &dossierCas, const FabriqueExercice &fabrique);

// Plays a case's actions on a module's frame (the case runner and the
// pupil's-path pilot both use it). The dialogs are answered by `repondeur`.
class ActeurModule
{
public:
    QPointer<Fond> fond;
    RepondeurTest repondeur;
    QString photos;  // folder of the `photo` actions; none taken when empty
    QString prefixe; // start of the photos' file names

    // The action lines of a text: blank lines and # comments left out.
    static QStringList Lignes(const QString &texte);
    // The leading `reponse` lines answer the evaluation warning, before the
    // start: they are queued now and the number of lines taken is returned.
    int RepondAvantDebut(const QStringList &lignes);
    // One action; an error text, empty when it went well.
    QString Agit(const QString &ligne);

private:
    QWidget *controle(const QString &nom) const;
    QWidget *controleDeTexte(const QString &texte) const;
    Exercice *exercice() const;
    QString photo(const QString &nom) const;
};

// The values of a "key value" description (one pair a line): every value of
// the key, in order, the text after the key and one space kept as it stands.
QStringList Fn_ValeursParcours(const QString &texte, const QString &cle);

// The main of a pilot: the module `programme` as a real process, played by a
// scripted pupil with the actions named by the `actions` key of the
// description `parcours` (relative to its folder). Errors go to the file
// named by LX_PILOTE_RAPPORT; returns 0 when every action went well.
int LancePiloteModule(int argc, char **argv, const QString &programme, const QString &parcours,
                      const FabriqueExercice &fabrique);
