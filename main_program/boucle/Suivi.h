#pragma once
// A member's place in a progression: the step grammar of progression lines,
// the progress file "<identifier>-LxSuivi.txt", the walk from step to step
// and the description of the next step.
#include <QString>
#include <QStringList>
#include <optional>

enum class GenreLigne { Entete, Exercice, Message, Pause, Fin, Saut, SiNote, Etiquette, Autre };
GenreLigne Fn_GenreLigne(const QString &ligne);

// "[" + the file name's part after its first "_" + "]".
QString Fn_CleSuivi(const QString &fichierProgression);
// The progress file of a member, in the results folder.
QString Fn_CheminSuivi(const QString &dossierBilans, const QString &identifiant);
// Lines of a progression text, split at CR LF (a loaded text ends with an empty line).
QStringList Fn_LignesProgression(const QString &script);
// A progression line as a script text: "¬" become CR LF.
QString Fn_LigneEnCles(const QString &ligne);
// Leading whole number of a text ("12", " 5 ", "05x"), 0 when there is none.
long long Fn_EntierEnTete(const QString &texte);

// The walk state of the logged-in member in the selected progression.
struct EtatSuivi {
    QString FichierProgression, ScriptProgression, CleSuivi, ScriptSuivi;
    QString CheminSuivi; // where ScriptSuivi is saved
    int Pointeur = 0;
    int NoteDerniere = 0;
    bool SuiteActive = false; // what "&Suite" should show after a move
    bool Enregistre = true;   // false when the last save of the place failed

    QString LigneCourante() const;
    // The place is on "[FIN]" or past the last step: nothing more to run.
    bool Termine() const;
    // Loads the member's place, passes a pause he stopped on.
    void ChargeSuivi();
    // Moves to the next shown step (jumps, labels) and saves the place.
    void Incremente_Pointeur();
    // The description of the current step, or nothing when it stays as it was.
    std::optional<QString> Affiche_Informations() const;

private:
    void sauve();
};
