#pragma once
// The histogram window: one bar per result of the period, alone or in front
// of the average of pupils of about the same age; a click shows the detail.
#include "results_viewer/ui/Fenetres.h"
#include "results_viewer/core/Histo.h"

class BoiteRTF;
class QCheckBox;
class QRadioButton;
class QPrinter;

class Histogramme : public FenetrePleine
{
    Q_OBJECT
public:
    // Its parameters: a script text of the home (Fn_LitParametresVue).
    explicit Histogramme(const QString &parametres, QWidget *parent = nullptr);

    QLabel *etiq_nom, *etiq_moyenne, *etiq_periode, *Etiq_NbItems, *Etiq_Illisibles, *Etiq_Legende, *Etiq_Utilisateur;
    QFrame *Support_Boutons, *Coul_Utilisateur, *Coul_Reference;
    QCheckBox *Coche_evaluation;
    QRadioButton *Option_Comparaison[2];
    BoiteRTF *Affiche_Texte;
    QPushButton *Btn_Imprimer, *Btn_Fermer;
    QList<Barre *> Barre_, Barre_Reference;

    void remplis_liste();
    void Clique(int i);
    int NombreBarres() const { return int(m_histo.barres.size()); }
    const Histo &Donnees() const { return m_histo; }
    // The window's picture on the printer (the lower panel hidden meanwhile).
    void ImprimeSur(QPrinter *imprimante);

private:
    ParametresVue m_p;
    Histo m_histo;
    int m_nombre = 0;
};
