#pragma once
// The exercise window shared by every module: start-up, screen stepping, the
// common controls and the hooks through which a kind lays out, starts, checks
// and clears its screens.
#include "exercise_shell/ui/Bilan.h"
#include "common/ui/Dialogue.h"
#include "exercise_shell/ui/Glissement.h"
#include "exercise_shell/core/Paquet.h"
#include "exercise_shell/ui/Sons.h"
#include "exercise_shell/ui/Verification.h"
#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QTextEdit;
class FenetreAide;
class DocumentIMG;

// What a kind changes in the shell's behaviour.
struct ReglesGenre {
    QString nomProgramme;
    // Random order keeps screen 01 first.
    bool premierEcranFixe = true;
    // A picture may be enlarged from this width or this height (pixels).
    QSize seuilAgrandir{161, 161};
    enum class Clavier {
        Fleches,              // Left/Up previous, Right/Down next, Enter next
        HautBas,              // Up previous, Down next, Enter next
        FlechesEntreeVerifie, // arrows as the first row, Enter presses "Vérifier"
        Aucun                 // only Escape
    };
    Clavier clavier = Clavier::Fleches;
    // The result is written by "Terminer" even when no page counted.
    bool resultatSansPageComptee = true;
    // In evaluation mode the check is final (one try).
    bool evaluationEssaiUnique = true;
    // Short evaluation warning (two pieces instead of four).
    bool avertissementCourt = false;
    // A give-up in evaluation mode also writes the give-up line in the report.
    bool ligneAbandonEnEvaluation = false;
    // The enlarge button follows the icons.
    bool zoomDansIcones = true;
    OptionsLecture lecture;
    QRect cadreImage{420, 5100, 2415, 1815};
    // Jingle families of the kind's own (e.g. "accroc").
    QStringList famillesSons;

    // How an ordinary check that left the screen unfinished tells the pupil.
    enum class Reste {
        Aucun,
        Etiquette,       // "Il en reste  n à trouver !" in Etiq_Commentaire
        EtiquetteCourte, // "Il en reste n à trouver"
        Dialogue         // "Ce n'est pas tout !" in the pupils' dialog
    };
    Reste reste = Reste::Etiquette;
    // The reward jingle of a counted page with nothing to find and no error.
    enum class Recompense { SansAttendre, Attendue, Aucune };
    Recompense recompense = Recompense::SansAttendre;
    // "Vérifier" is offered by the kind's input rule (Fn_VerificationPossible),
    // at the start and after an unfinished check, instead of at once.
    bool verifierSelonSaisie = false;
    // The comment dialog after a check.
    struct FormeCommentaire {
        QString suffixeTitre = QStringLiteral(" - Commentaire");
        QString cleImage = QStringLiteral("[IMAGE]");
        QString bouton = QStringLiteral("BtnT_Suite.gif");
        bool alignementGauche = false;
    };
    FormeCommentaire commentaire;
};

// Answers the pupils' message dialog (tests install their own).
using RepondeurDialogue = std::function<QString(const QString &script, QWidget *parent)>;
void DefinitRepondeurDialogue(RepondeurDialogue r);
QString Fn_DialogueModule(const QString &script, QWidget *parent);

class Exercice : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLargeur = 10185;
    static constexpr int kHauteur = 7620;
    // Design places of the instruction and of its rule (twips).
    static constexpr int kHautConsigne = 600;
    static constexpr int kHautLigneConsigne = 1020;

    explicit Exercice(const ReglesGenre &regles, QWidget *parent = nullptr);
    ~Exercice() override;

    // Start-up from the handoff file; false when the module must end at once
    // (the kind may end it while laying out the first screen).
    bool Demarre(const QString &fichierScript);

    // The kind's settings, fixed when the window is made.
    const ReglesGenre Regles;
    // The run as the shell keeps it (read only).
    bool EnEvaluation() const { return m_evaluation; }
    int Fn_NbEcrans() const { return m_nbEcrans; }
    int Fn_NumEcran() const { return m_numEcran; }                      // 1-based, in the run's order
    const EcranCommun &Fn_Ecran() const { return Ecran; }               // the current screen's common fields
    QString Fn_DocumentDeballe() const { return m_fichierExerciceXml; } // Lx_Exercice.xml as unpacked
    QString Fn_OrdreTire() const { return m_ordreEcrans; }              // the screens still to come, two digits each
    // Input accepted on the exercise page (on from the start to a check, and
    // again after an unfinished check).
    bool ExerciceEnCours() const { return m_enCours; }
    // The run's figures and report (the shell keeps them; a kind declares its
    // items with DeclareItems).
    const Bilan &Fn_Bilan() const { return m_bilan; }
    // The pupil is done with the screen (checked to the end, given up or abandoned).
    bool EcranTermine() const { return m_ecranFini; }
    bool Dechargee() const { return m_dechargee; }

    // Common controls
    QLabel *etiqConsigne;
    QFrame *LigneConsigne;
    QTextEdit *AfficheRTF;
    QFrame *cadre_image;
    QLabel *apercu;
    QPushButton *Btn_ConsigneOrale, *Btn_ZoomImage, *Btn_Aide, *Btn_Passer, *Btn_Abandonner;
    QPushButton *Btn_Commencer, *Btn_Verifier, *Btn_Suite;
    QLabel *Etiq_PageCourante, *Etiq_NbPages;
    QLabel *Image_Bilan, *Image_Evaluation;
    QLabel *Etiq_Commentaire;
    QLabel *DessinLogo;
    QPointer<FenetreAide> aide;
    QPointer<DocumentIMG> FenetreImage;

    // Shell operations
    void EcranInitialiser();
    void Icones_Actives(bool actif);
    void AfficheImage(const QString &fichier);
    void Suite_Click();
    void Verifier_Click();
    void Passer_Click();
    void Abandonner_Click();
    void Aide_Click();
    void ConsigneOrale_Click();
    void ZoomImage_Click();
    // Ends the module (no file written here).
    void Decharge();
    // Bottom of the instruction rule (twips): the kind's layout starts below it.
    int Fn_HautLigneConsigne() const;
    // The screen's picture as placed (twips).
    QRect Fn_BoiteImageTw() const { return m_boiteImageTw; }
    QString Fn_Titre() const { return windowTitle(); }
    // Ctrl + / Ctrl -: reading texts one step bigger or smaller for the run.
    void ChangeEchelleTexte(bool plusGrand);
    bool Fn_FichierPresent(const QString &chemin) const;

    // A control dropped on another (the kind's drag and drop); false when
    // refused or when input is not accepted.
    bool Glisse(QWidget *source, QWidget *cible);

    // What "Btn_Suite" does next; its tag shows it ("Suite", "Terminer", "Quitter").
    enum class EtapeSuite { Suite, Terminer, Quitter };
    EtapeSuite Fn_EtapeSuite() const { return m_etape; }
    int Fn_NumeroPage() const { return m_page; }
    // The preview can be enlarged (its tag reads "agrandir").
    enum class EtatZoom { Aucun, Agrandir };
    EtatZoom Fn_Zoom() const { return m_zoom; }

signals:
    void Fin();
    // The frame title gets the exercise's title.
    void TitreExercice(const QString &titre);
    // Evaluation accepted: the desktop is locked for the run.
    void Verrouillage();

protected:
    // What a kind reads while it lays out and judges its screen.
    DocumentExercice DocumentXml; // Lx_Exercice.xml, read once when the package is unpacked
    EcranCommun Ecran;            // the current screen's common fields
    SonsModule Sons;              // the run's jingles
    QColor CouleurFond;           // the window's colour from the pupil's settings

    // Hooks of the kind
    virtual void LitChampGenre(const QString &nom, const QString &valeur)
    {
        Q_UNUSED(nom)
        Q_UNUSED(valeur)
    }
    virtual void InitialiseGenre() {} // first settings, at start-up
    virtual void EffaceGenre() {}     // clearing between screens
    virtual void DisposeGenre() {}    // layout of an exercise page
    virtual void MontreReponses() {}  // answers shown before the start
    virtual void CommenceGenre() {}   // start: the shown answers go
    // The check: judges the screen and says what it found. The shell does the
    // rest (feedback, figures, report, scoring, what the pupil sees next).
    virtual Verdict Juge(bool final) = 0;
    virtual void ReprendSaisie() {}                               // input again after an unfinished check
    virtual bool Fn_VerificationPossible() const { return true; } // input rule (verifierSelonSaisie)
    virtual void AbandonGenre() {}                                // hides the kind's controls
    virtual bool DeposeGenre(QWidget *source, QWidget *cible)
    {
        Q_UNUSED(source)
        Q_UNUSED(cible)
        return false;
    }
    // Escape first lets go of an item the pupil has taken (true when there was one).
    virtual bool LacheGenre() { return false; }
    // An arrow key (Qt::Key_Up, Key_Down, Key_Left, Key_Right) pressed on `w`
    // stays with that control (true: a list moves its own selection) instead
    // of moving the focus as the kind's keyboard rule says.
    virtual bool GardeFleche(QWidget *w, int touche) const
    {
        Q_UNUSED(w)
        Q_UNUSED(touche)
        return false;
    }
    virtual void IconesGenre(bool actif) { Q_UNUSED(actif) }
    virtual void TailleTexteGenre() {} // the text size changed: fonts and layout again
    // Reading and showing a screen: a kind with its own layout replaces them.
    virtual void LitEcranCourant();
    virtual void AfficheEcran();

    // Declares the items of the screen being laid out (DisposeGenre): `aTrouver`
    // for the screen's figures and "left to find", `comptes` added to the
    // run's items (the same unless given).
    void DeclareItems(int aTrouver, int comptes = -1);
    // Every item of the screen found once this check's right items are added:
    // the usual "screen finished" of a kind without a rule of its own.
    bool Fn_ToutTrouve(const Verdict &v) const;

    // Shows or hides "Vérifier" by the kind's input rule; a kind whose rule
    // depends on the pupil's input calls it after every change.
    void ActualiseVerifier();
    // Path of a package member named by a screen element of the kind, through
    // the checked member path ("" when absent or unsafe).
    QString Fn_Membre(const QString &nom) const;
    // The sound file of a jingle of this run.
    QString Fn_Son(Jingle j) const;
    // The screen's exercise font (Data.Police, Data.Taille, Flag.Gras): with no
    // font named, the suite's usual one; a size of 0 or less is the usual 12 points.
    QFont Fn_PoliceEcran() const;
    // The counted-page and evaluation logos of the screen (a kind with its own
    // layout calls it too).
    void PoseLogos();
    // Moves the picture frame (twips); the next picture is fitted into it.
    void PlaceCadreImage(const QRect &cadre);
    // "Btn_Suite" shown with the focus: the screen is over.
    void MontreSuite();

    // The shell's drag helper: a kind configures it and attaches its labels.
    // Escape lets go of the label it holds before the kind's LacheGenre; a
    // check, a give-up and a new screen let go of it too.
    Glissement &Glisseur() { return m_glissement; }
    const Glissement &Glisseur() const { return m_glissement; }

    void PlaceTw(QWidget *w, double gauche, double haut, double largeur, double hauteur);
    bool eventFilter(QObject *o, QEvent *e) override;
    void AfficheCommentaire(const QString &texte);

private:
    QString m_dossierTampon, m_fichierScript, m_fichierExerciceZip, m_fichierExerciceXml, m_fichierMetaXml;
    bool m_tbi = false, m_evaluation = false, m_passerAutorise = false;
    int m_nbEcrans = 0, m_numEcran = 0;
    QString m_ordreEcrans;
    QDateTime m_heureDebut;

    // Start-up steps, in order.
    std::optional<Lancement> LitLancementEtEfface(const QString &fichierScript);
    void HabilleControles();
    void ChoisitJingles(int jingle);
    bool DeballePaquet();
    void LitParametresEtModele();
    bool AvertitEvaluation();
    void CommenceRun();

    void PoseNumeroPage(int page);
    void PoseEtapeSuite(EtapeSuite etape);
    void PoseZoom(EtatZoom etat);
    void Commence();
    void Verifie(bool final, bool abandon);
    void Construit();
    void AfficheExercicePage();
    void PlaceConsigne();  // at its design place
    void AjusteConsigne(); // fitted to its text, measured in twips
    void SignaleResultatPerdu();
    bool ToucheClavier(QWidget *w, QKeyEvent *e);
    QString Fn_AvertissementEvaluation() const;
    bool Fn_ConfirmeOuiNon(const QString &titre, const QString &texte);

    EtapeSuite m_etape = EtapeSuite::Suite;
    int m_page = 0;
    EtatZoom m_zoom = EtatZoom::Aucun;
    bool m_dechargee = false;
    bool m_ecranFini = false;
    QRect m_cadreImage;
    int m_ligneConsigneTw = kHautLigneConsigne; // top of the instruction rule
    QRect m_boiteImageTw;                       // the picture's box
    Bilan m_bilan;
    bool m_enCours = false;
    Glissement m_glissement{[this] { return m_enCours; }};
};
