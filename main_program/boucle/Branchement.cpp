/*
 * Connects the exercise loop to the main window. It fills InterfaceBoucle with window actions,
 * creates one Boucle on its own state, and installs the window's three actions as wrappers. Each
 * wrapper copies the window's progression and member fields into the loop, runs the action, then
 * copies back the fields the loop changes. The Boucle is held by a shared_ptr captured in every
 * wrapper, so it stays alive as long as any of those actions is kept.
 */
#include "Branchement.h"

#include "Boucle.h"
#include "Dialogue.h"
#include "GlobalLexorama.h"
#include "Journal.h"
#include "Pupitre.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace {
// The window's login state in and out of the loop around each action.
void versBoucle(const Pupitre &f, Boucle &b)
{
    // CheminSuivi is not copied: the loop rebuilds it from the member's identifier.
    b.Suivi.FichierProgression = f.FichierProgression;
    b.Suivi.ScriptProgression = f.ScriptProgression;
    b.Suivi.CleSuivi = f.CleSuivi;
    b.Suivi.ScriptSuivi = f.ScriptSuivi;
    b.Suivi.Pointeur = f.Pointeur;
    b.Suivi.NoteDerniere = f.NoteDerniere;
    b.Membre = {f.Membre.IdentifiantMembre, f.Membre.NomMembre, f.Membre.PrenomMembre, f.Membre.ProfilMembre,
                f.Membre.SexeMembre, f.Membre.DateNaissanceMembre, f.Membre.ComptabiliseBilan};
    b.ProposeRecommencer = f.ProposeRecommencer;
    b.DejaRecommence = f.DejaRecommence;
    b.NiveauExercice = f.NiveauExercice;
}
void versFenetre(const Boucle &b, Pupitre &f)
{
    // Only what the loop writes comes back: progress key and text, place, last note and retry
    // flag. ProposeRecommencer and NiveauExercice stay the window's.
    f.CleSuivi = b.Suivi.CleSuivi;
    f.ScriptSuivi = b.Suivi.ScriptSuivi;
    f.Pointeur = b.Suivi.Pointeur;
    f.NoteDerniere = b.Suivi.NoteDerniere;
    f.DejaRecommence = b.DejaRecommence;
}
}

Boucle &BrancheBoucle(Pupitre &f)
{
    InterfaceBoucle ui;
    ui.cacheFenetre = [&f] { f.hide(); };
    ui.montreFenetre = [&f] {
        f.show();
        f.raise();
        f.activateWindow();
    };
    ui.activeSuite = [&f](bool b) {
        f.SuiteAutorisee = b;
        f.TesteBoutons();
    };
    // The label gets LF line ends in place of the CR LF of the descriptions.
    ui.descriptif = [&f](const QString &t) { f.Etiqu_ExerciceDescriptif->setText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))); };
    ui.journal = [&f](const QString &parametres, bool modal) {
        // The journal reads its parameters from the global ScriptDialogue, so it is set before the
        // Journal is built.
        ScriptDialogue = parametres;
        auto *j = new Journal(&f);
        j->Montre(modal);
        // A modal journal is deleted once Montre returns; a non-modal one keeps the window as its
        // parent and is not deleted here.
        if (modal)
            delete j;
    };
    ui.dialogue = [&f](const QString &script) { return Fn_Dialogue(script, &f); };
    ui.ouvreLibreChoix = [&f] { f.OuvreLibreChoix(); };
    ui.titreFenetre = [&f] { return f.windowTitle(); };

    // The loop uses its own m_propre state, which versBoucle refreshes from the window before each
    // action.
    auto boucle = std::make_shared<Boucle>(ui);
    auto autour = [&f, boucle](auto action) {
        return [&f, boucle, action] {
            versBoucle(f, *boucle);
            action(*boucle);
            versFenetre(*boucle, f);
        };
    };
    f.ChargeSuivi = autour([](Boucle &b) { b.ChargeSuivi(); });
    f.ActionSuite = autour([](Boucle &b) { b.Btn_Suite(); });
    // With no line selected nothing runs, but the fields are still copied both ways.
    f.ActionLibreChoixOk = autour([&f](Boucle &b) {
        if (!f.LigneLibreChoix.isEmpty())
            b.Btn_LibreChoixOk(f.LigneLibreChoix);
    });
    return *boucle;
}
