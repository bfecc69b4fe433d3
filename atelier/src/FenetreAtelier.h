#pragma once
// The editor's window: the package's description and parameters, its list of
// screens, the form of the current screen made from its kind's field table,
// the problems the kinds' check finds, and the result of "Essayer".
#include "atelier/src/Champs.h"
#include "atelier/src/Essai.h"
#include "atelier/src/Modele.h"
#include <QMainWindow>
#include <QMap>
#include <QPointer>

class BoiteRTF;
class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;

class FenetreAtelier : public QMainWindow
{
    Q_OBJECT
public:
    explicit FenetreAtelier(QWidget *parent = nullptr);

    PaquetAtelier &Paquet() { return m_paquet; }
    // Opens a package, asking about an automatic save waiting beside it and,
    // when the package does not tell it, about its kind. False when not opened.
    bool Ouvre(const QString &chemin);
    // A new package of the kind saved at `chemin`.
    bool Nouveau(const QString &genre, const QString &chemin);
    bool Enregistre();
    // The screen shown in the form (0-based), -1 without one.
    int EcranCourant() const;
    void ChoisitEcran(int n);
    // "Essayer" from the current screen; the result is shown and kept.
    void Essaie();
    const ResultatEssai &DernierEssai() const { return m_essai; }
    // The check's findings as they stand (after the pending check has run).
    QList<ProblemeAtelier> Problemes();
    // Where a kind cannot be told from the package: asks (tests answer it).
    std::function<QString()> DemandeGenre;

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void creeMenus();
    void creeDescription(QWidget *panneau);
    void construitFormulaire();
    void remplitDescription();
    void remplitFormulaire();
    void remplitEcrans();
    void verifie();
    void montreProblemes();
    void actualiseTitre();
    void marque(QPlainTextEdit *edition, const QString &element, const MarqueTexte &m);
    // Shows the current screen in the form (built anew only when it must be).
    void montreEcran();
    void choisitFichier(const QString &element, int sorte);
    void ecritDocument(const QString &element);
    QString message(const QString &texte) const; // element names in the teachers' words
    bool confirmeAbandon();
    void ouvreDialogue();
    void nouveauDialogue();
    void enregistreSous();

    PaquetAtelier m_paquet;
    ResultatEssai m_essai;
    QList<ProblemeAtelier> m_problemes;
    bool m_remplissage = false;
    int m_ecranFormulaire = -1; // the screen the form shows
    QString m_genreFormulaire;
    QTimer *m_verification = nullptr;

    QLabel *Etiq_Genre = nullptr;
    QMap<QString, QLineEdit *> m_meta;
    QMap<QString, QCheckBox *> m_parametres;
    QListWidget *Liste_Ecrans = nullptr;
    QScrollArea *m_defilement = nullptr;
    QWidget *m_formulaire = nullptr;
    QMap<QString, QWidget *> m_editeurs; // by element
    QMap<QString, QLabel *> m_etiquettesProblemes;
    QListWidget *Liste_Problemes = nullptr;
    QTabWidget *m_onglets = nullptr;
    QLabel *Etiq_Score = nullptr;
    BoiteRTF *Boite_Rapport = nullptr;
    QPushButton *Btn_Essayer = nullptr;
};
