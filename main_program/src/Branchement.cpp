/*
 * Connects the exercise loop to the main window. The loop's InterfaceBoucle callbacks act on the
 * window's widgets. The window's progress, "Suite" and free-choice actions call into one shared
 * Boucle, and each of them first refreshes the loop's member from the window's logged-in member.
 */
#include "main_program/src/Branchement.h"

#include "main_program/boucle/Boucle.h"
#include "common/ui/Dialogue.h"
#include "common/ui/GlobalLexorama.h"
#include "common/journal/Journal.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "main_program/src/Pupitre.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace
{
// The logged-in member as the results storage sees him.
MembreBilan membreBilan(const EtatMembre &m)
{
    // This is aggregate initialisation, so the values must follow the declaration order of
    // MembreBilan's fields.
    return {m.IdentifiantMembre, m.NomMembre,           m.PrenomMembre,     m.ProfilMembre,
            m.SexeMembre,        m.DateNaissanceMembre, m.ComptabiliseBilan};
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
    ui.descriptif = [&f](const QString &t) {
        f.Etiqu_ExerciceDescriptif->setText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        AnnonceChangement(f.Etiqu_ExerciceDescriptif);
    };
    ui.journal = [&f](const QString &parametres, bool modal) {
        auto *j = new Journal(parametres, &f);
        j->Montre(modal);
        // A modal journal has finished when Montre returns, so it is deleted here; a modeless one
        // stays open, owned by the window as its parent.
        if (modal) delete j;
    };
    ui.dialogue = [&f](const QString &script) { return Fn_Dialogue(script, &f); };
    ui.ouvreLibreChoix = [&f] { f.OuvreLibreChoix(); };
    ui.titreFenetre = [&f] { return f.windowTitle(); };
    // While another workstation writes: the busy pointer, the line says why,
    // and the windows stay painted.
    auto attend = std::make_shared<bool>(false);
    // The flag is shared by every copy of the callback, so the wait cursor is pushed once when
    // waiting starts and popped once when it ends, which keeps the override cursor stack balanced.
    ui.attente = [&f, attend](bool encore) {
        if (encore && !*attend) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            f.Etiqu_ExerciceDescriptif->setText(QString::fromUtf8(kMessageAttenteVerrou));
        } else if (!encore && *attend) {
            QGuiApplication::restoreOverrideCursor();
        }
        *attend = encore;
        // User input stays queued, so no click can re-enter the loop while it waits; the windows
        // are still repainted.
        if (encore) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    ui.compteRendu = [](const CompteRenduBilan &c) {
        if (!c.erreur.isEmpty()) MessageErreur(NomLogiciel, c.erreur);
        if (!c.attention.isEmpty()) MessageAttention(NomLogiciel, c.attention);
    };

    // The loop works on the window's progress state in place.
    auto boucle = std::make_shared<Boucle>(ui, f.Progression);
    // Each wrapped action holds the Boucle through a shared pointer, so the loop lives as long as
    // the window keeps these callbacks, and the returned reference stays valid for that time.
    auto autour = [&f, boucle](auto action) {
        return [&f, boucle, action] {
            boucle->Membre = membreBilan(f.Membre);
            action(*boucle);
        };
    };
    f.ChargeSuivi = autour([](Boucle &b) { b.ChargeSuivi(); });
    f.ActionSuite = autour([](Boucle &b) { b.Btn_Suite(); });
    f.ActionLibreChoixOk = autour([&f](Boucle &b) {
        // An empty free-choice line sends nothing to the loop.
        if (!f.LigneLibreChoix.isEmpty()) b.Btn_LibreChoixOk(f.LigneLibreChoix);
    });
    return *boucle;
}
