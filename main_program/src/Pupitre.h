#pragma once
// The main window: the member list on the left, the work panel of the
// logged-in member on the right, the free-choice panel over it.
#include "main_program/boucle/Boucle.h"
#include "main_program/src/Catalogue.h"
#include "main_program/src/Membre.h"

#include <QWidget>
#include <functional>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

// State of the buttons for a login state and the selections.
struct EtatBoutons {
    bool listeMembres, nouveau, connexion, deconnexion, modifier, supprimer, bilan, gestion, activite, suite;
};
// C: a member is logged in; E: he is a pupil; S: a name is selected;
// P: a progression is selected.
EtatBoutons Fn_EtatBoutons(bool c, bool e, bool s, bool p);

class Pupitre : public QWidget
{
    Q_OBJECT
public:
    explicit Pupitre(QWidget *parent = nullptr);
    // Design size (twips, frame counted): the program's scale fits it to the screen.
    static constexpr double kLargeur = 12330, kHauteur = 7950;

    // Start-up once the environment is set: title, dressing, member list.
    void Demarre(bool avecSplash = true);

    QListWidget *Liste_Membres;
    QPushButton *Btn_MembreNouveau, *Btn_MembreConnexion, *Btn_MembreDeconnexion, *Btn_MembreBilan,
        *Btn_MembreSupprimer, *Btn_MembreModifier;
    QFrame *Support_Activite;
    QLabel *Etiq_Membre, *Etiqu_ExerciceDescriptif, *LogoKVZ, *Etiq_SiteWeb;
    QListWidget *Liste_Progressions;
    QPushButton *Btn_Suite;
    QFrame *Support_LibreChoix;
    QListWidget *Liste_Exercices, *Liste_script;
    QLabel *Etiq_Commentaire;
    QPushButton *Btn_LibreChoixOk, *Btn_LibreChoixFermer, *Btn_LibreChoixImprimer;
    QPushButton *Btn_Parametrer, *Btn_Couleur, *Btn_ActualiserWeb, *Btn_Aide, *Btn_Quitter;
    QPushButton *Btn_Atelier; // the exercise editor, for teachers

    // Login state
    bool MembreConnecte = false;
    QString Ch_FichierMembre;
    EtatMembre Membre;
    // The selected progression, the member's place in it and the retry offer
    // (the exercise loop works on it in place).
    EtatProgression Progression;
    bool SuiteAutorisee = false; // the place in the loaded progression leaves something to run
    QString DescriptionLibreChoix;
    QString LigneLibreChoix; // the free-choice line kept for "Suite"
    LibreChoix ListeLibreChoix;

    // Filled by the exercise loop: the member's place in the selected
    // progression, "&Suite", "Suite" of the free choice and the web update.
    std::function<void()> ChargeSuivi;
    std::function<void()> ActionSuite;
    std::function<void()> ActionLibreChoixOk;
    std::function<void()> ActionActualiserWeb;

    void TesteBoutons();
    void ChargeListeMembres();
    void PointeMembre(const QString &fichier);
    void Connexion();
    void Deconnexion();
    void NouveauMembre();
    void ModifieMembre();
    void SupprimeMembre();
    void LanceBilans();
    void LanceAtelier();
    void ChargeListeProgressions();
    void ConstitueListeProgressions();
    void SelectionProgression();
    void ChargeListeLibreChoix(const QString &chemin);
    // Shows the free-choice panel for the selected progression.
    void OuvreLibreChoix();
    void SelectionLibreChoix();
    void ImprimeLibreChoix();
    void Habille();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The window's parts, in reading order (which is also the keyboard's).
    void CreeMembres();
    void CreeBarre();
    void CreeActivite();
    void CreeLibreChoix();
    void Connecte();
    QString entreeMembre() const;    // the selected entry of the member list, or ""
    bool progressionChargee() const; // the selected progression is the one loaded
};
