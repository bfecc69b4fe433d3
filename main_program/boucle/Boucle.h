#pragma once
// What "&Suite" and the free choice's "Suite" do: run the step or the chosen
// exercise, show the report, store it, offer one retry, move the place on.
// The window side is reached through the callbacks of InterfaceBoucle, so the
// whole loop runs in tests against a real module program without a window.
#include "main_program/boucle/Bilans.h"
#include "main_program/boucle/Suivi.h"

#include <QString>
#include <functional>

struct InterfaceBoucle {
    std::function<void()> cacheFenetre, montreFenetre;
    std::function<void(bool)> activeSuite;
    std::function<void(const QString &)> descriptif;    // Etiqu_ExerciceDescriptif
    std::function<void(const QString &, bool)> journal; // parameters, modal
    std::function<QString(const QString &)> dialogue;   // script -> "gauche" / "droit"
    std::function<void()> ouvreLibreChoix;              // a "Libre choix" header
    std::function<QString()> titreFenetre;
    std::function<void(bool)> attente;                         // storing waits for another workstation (each tick)
    std::function<void(const CompteRenduBilan &)> compteRendu; // what storing a result did
};

// The member's place in the selected progression and the retry offer: one
// state, owned by the main window, that the loop works on in place.
struct EtatProgression {
    EtatSuivi Suivi;
    bool ProposeRecommencer = true;
    bool DejaRecommence = false;
    QString NiveauExercice;
};

class Boucle
{
    EtatProgression m_propre; // unused when the loop works on the window's state

public:
    // The loop on a state of its own (tests), or on the window's.
    explicit Boucle(InterfaceBoucle ui) : Boucle(std::move(ui), m_propre) {}
    Boucle(InterfaceBoucle ui, EtatProgression &etat)
        : Suivi(etat.Suivi), ProposeRecommencer(etat.ProposeRecommencer), DejaRecommence(etat.DejaRecommence),
          NiveauExercice(etat.NiveauExercice), m_ui(std::move(ui))
    {
    }
    Boucle(const Boucle &) = delete;
    Boucle &operator=(const Boucle &) = delete;

    EtatSuivi &Suivi;
    bool &ProposeRecommencer;
    bool &DejaRecommence;
    QString &NiveauExercice;
    MembreBilan Membre;

    // "&Suite" on the current step of the progression.
    void Btn_Suite();
    // "Suite" of the free choice for the selected line (file + "¬" + raw line).
    void Btn_LibreChoixOk(const QString &ligne);
    // Loads the place of the member in the selected progression and shows it.
    void ChargeSuivi();

private:
    void avance();
    void stocke(const QString &resultat);
    InterfaceBoucle m_ui;
};
