#pragma once
// What "&Suite" and the free choice's "Suite" do: run the step or the chosen
// exercise, show the report, store it, offer one retry, move the place on.
// The window side is reached through the callbacks of InterfaceBoucle, so the
// whole loop runs in tests against a real module program without a window.
#include "Bilans.h"
#include "Suivi.h"

#include <QString>
#include <functional>

struct InterfaceBoucle {
    std::function<void()> cacheFenetre, montreFenetre;
    std::function<void(bool)> activeSuite;
    std::function<void(const QString &)> descriptif;            // Etiqu_ExerciceDescriptif
    std::function<void(const QString &, bool)> journal;         // parameters, modal
    std::function<QString(const QString &)> dialogue;           // script -> "gauche" / "droit"
    std::function<void()> ouvreLibreChoix;                      // a "Libre choix" header
    std::function<QString()> titreFenetre;
};

class Boucle {
public:
    explicit Boucle(InterfaceBoucle ui) : m_ui(std::move(ui)) {}

    EtatSuivi Suivi;
    MembreBilan Membre;
    bool ProposeRecommencer = true;
    bool DejaRecommence = false;
    QString NiveauExercice;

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
