#pragma once
// The summary window: a member's results over the period in a fixed-column
// table, the detail of the chosen line, printing and the spreadsheet export.
#include "results_viewer/ui/Fenetres.h"
#include "results_viewer/core/Synthese.h"

class BoiteRTF;
class QCheckBox;
class QListWidget;
class QPrinter;

class BilanSynthetique : public FenetrePleine
{
    Q_OBJECT
public:
    // Its parameters: a script text of the home (Fn_LitParametresVue).
    explicit BilanSynthetique(const QString &parametres, QWidget *parent = nullptr);

    QLabel *etiq_nom, *etiq_moyenne, *etiq_libelles, *Etiq_NbItems, *Etiq_Illisibles;
    QListWidget *Liste_scores;
    QCheckBox *Coche_evaluation;
    BoiteRTF *Affiche_Texte;
    QPushButton *Btn_Tableur, *Btn_Imprimer, *Btn_Fermer;

    void remplis_liste();
    void ImprimeSur(QPrinter *imprimante);
    // Writes the export into the folder and opens it; its path, "" on failure.
    QString Exporte(const QString &dossier);
    const TableauSynthese &Tableau() const { return m_tableau; }
    QString ReferenceImpression() const { return m_refImpression; }
    QString ReferenceExport() const { return m_refExport; }

private:
    void detail();
    ParametresVue m_p;
    TableauSynthese m_tableau;
    QString m_refImpression, m_refExport;
    bool m_droitImprimer = false;
};
