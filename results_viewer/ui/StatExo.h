#pragma once
// The per-exercise statistics window: every exercise done in the
// establishment, and for the chosen one the establishment's and the nation's
// average per age class, the detail of each bar in its tooltip.
#include "results_viewer/ui/Fenetres.h"
#include "results_viewer/core/StatExoDonnees.h"

class BoiteRTF;
class QListWidget;

class StatExo : public FenetrePleine
{
    Q_OBJECT
public:
    explicit StatExo(QWidget *parent = nullptr);

    QListWidget *Liste_exos;
    BoiteRTF *Affiche_Texte;
    QLabel *Etiq_Nombre, *Etiq_Tronquee;
    QList<QLabel *> Etiq_Age;
    QList<Barre *> BarreEtab, BarreNat;
    QPushButton *Btn_Fermer;

    void Clique();
    void AfficherBarres(const Enregistrement &etablissement, const Enregistrement &national);
    const ListeExercices &Exercices() const { return m_liste; }

private:
    ListeExercices m_liste;
    QList<ClasseAge> m_classes;
};
