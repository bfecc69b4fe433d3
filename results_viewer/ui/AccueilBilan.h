#pragma once
// The viewer's home: who is looked at, the member list for those who may
// consult, the period, the age tolerance, the four views and the year reset.
#include "results_viewer/core/AccueilDonnees.h"
#include "results_viewer/ui/Fenetres.h"

#include <QDate>

class QCheckBox;
class QListWidget;

class AccueilBilan : public FenetrePleine
{
    Q_OBJECT
public:
    explicit AccueilBilan(QWidget *parent = nullptr);
    // Reads the handoff file (then deleted), sets the period, lists the members.
    void Demarre(const QString &passation, const QDate &aujourdhui = QDate::currentDate());

    QLabel *Dessin_Logo, *etiq_utilisateur, *Etiq_ListeUtilisateurs, *Etiq_Compteur, *etiq_PeriodeDebut,
        *etiq_PeriodeFin, *etiq_variationAge;
    QListWidget *Liste_Membres;
    QPushButton *Btn_Journal, *Btn_Bilan, *Btn_Histogramme, *Btn_HistogrammeComparatif, *Btn_StatExo,
        *Btn_SuppressionBilans, *Btn_IncrementeDateDebut, *Btn_DecrementeDateDebut, *Btn_IncrementeDateFin,
        *Btn_DecrementeDateFin, *Btn_IncrementerAge, *Btn_DecrementerAge, *Btn_Aide, *Btn_Fermer;
    QCheckBox *Coche_ConserverStat;

    QString Identifiant() const { return m_identifiant; }
    QString NomMembre() const { return m_nom; }
    QString Profil() const { return m_profil; }
    long long Debut() const { return m_debut; }
    long long Fin() const { return m_fin; }
    int Tolerance() const { return m_age; }

    void ClicListe();
    void Testeboutons();
    void SuppressionBilans();
    // The script each view is opened with.
    QString ScriptBilan() const;
    QString ScriptHistogramme(bool comparatif) const;
    QString ScriptJournal() const;
    // Views are opened through this; tests divert it.
    std::function<void(const QString &vue, const QString &parametres)> ouvreVue;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // Left edge of the right half's buttons, and of their captions (twips).
    static constexpr double kColonne = 4800, kTexte = 5460;
    void CreeMembres();
    void CreeJournalEtPeriode();
    void CreeVues();
    void CreeAge();
    void CreeStatistiquesEtRemise();
    void Connecte();
    QLabel *Legende(int numero, const QString &texte, double x, double y, double l, double h, bool gras = false);
    void montreDates();
    void ouvre(const QString &vue);
    QString m_identifiant, m_nom, m_profil;
    long long m_debut = 0, m_fin = 0;
    int m_age = 6;
};

// The home's state as script text: who is looked at, by whom, and which
// views can be opened.
QString Fn_EtatAccueil(const AccueilBilan &a);
