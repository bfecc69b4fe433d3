/*
 * Runs one exercise from start to end. Demarre reads the suite's handoff file, unpacks the package
 * into a temporary folder, reads the parameters and gives the evaluation warning. Suite_Click then
 * moves through the screens according to m_etape. Each screen is reset, read, laid out, and
 * finally judged by Verifie through the kind's hooks (DisposeGenre, Juge, DeposeGenre and others).
 * The judging fills m_bilan, whose record is written back to the handoff file at the end. Decharge
 * empties the temporary folder and emits Fin. Because a kind hook may unload the module part-way
 * through, callers check m_dechargee after each one.
 */
#include "exercise_shell/ui/Exercice.h"
#include "exercise_shell/ui/CadreFocus.h"
#include "exercise_shell/ui/ContourVerdict.h"
#include "exercise_shell/core/Exos.h"
#include "common/core/FicGestion.h"
#include "exercise_shell/ui/Fenetres.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/ImageEcran.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"
#include "exercise_shell/core/Sequence.h"
#include "common/ui/Splash.h"
#include "exercise_shell/core/TailleTexte.h"
#include "common/ui/Dialogue.h"
#include "common/core/Zip.h"
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <optional>

namespace
{
// A function-local static holds the responder every module dialog goes through. By default it
// shows the dialog with Fn_Dialogue. DefinitRepondeurDialogue can replace it.
RepondeurDialogue &repondeur()
{
    static RepondeurDialogue r = [](const QString &script, QWidget *parent) { return Fn_Dialogue(script, parent); };
    return r;
}

// The path of a picture in the buttons folder.
QString Bouton(const char *nom) { return Chemins().dossierBoutons + QString::fromLatin1(nom); }

// The keys of a pupils' message, in their usual order: title, text, logo,
// right then left button picture (an empty one: no such button), then the
// answers of Enter and of Escape.
struct MessageEleve {
    QString titre, texte;
    QString logo;
    QString boutonDroit, boutonGauche;
    // By default Enter and Escape both answer "droit", the right-hand button.
    QString entree = QStringLiteral("droit"), echap = QStringLiteral("droit");
    // The logo key can be changed: AfficheCommentaire sets it from the kind's rules.
    QString cleLogo = QStringLiteral("[CHFICHIER_LOGO]");
};

QString Fn_ScriptMessage(const MessageEleve &m, const QList<QPair<QString, QString>> &autres = {})
{
    // The seven standard pairs come first and any extra pairs follow them.
    return Fn_ScriptDialogue(
        QList<QPair<QString, QString>>{{QStringLiteral("[TITRE]"), m.titre},
                                       {QStringLiteral("[TEXTE]"), m.texte},
                                       {m.cleLogo, m.logo},
                                       {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_DROIT]"), m.boutonDroit},
                                       {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_GAUCHE]"), m.boutonGauche},
                                       {QStringLiteral("[TOUCHE_ENTREE]"), m.entree},
                                       {QStringLiteral("[TOUCHE_ECHAP]"), m.echap}} +
        autres);
}

// Busy pointer for the time of a scope.
struct Occupe {
    // Override cursors stack, so nested Occupe objects (AfficheEcran calling AfficheImage) each
    // push one cursor and each restore one.
    Occupe() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Occupe() { QApplication::restoreOverrideCursor(); }
};
}

void DefinitRepondeurDialogue(RepondeurDialogue r) { repondeur() = std::move(r); }

QString Fn_DialogueModule(const QString &script, QWidget *parent) { return repondeur()(script, parent); }

Exercice::Exercice(const ReglesGenre &regles, QWidget *parent) : QWidget(parent), Regles(regles)
{
    Construit();
    // The filter is installed on the whole application, so key presses aimed at any widget reach
    // eventFilter first. eventFilter then keeps only those aimed at this widget or its
    // descendants.
    qApp->installEventFilter(this);
}

Exercice::~Exercice()
{
    // These windows are parented to window(), not to this widget, so they are deleted here.
    if (aide) aide->deleteLater();
    if (FenetreImage) FenetreImage->deleteLater();
}

void Exercice::PlaceTw(QWidget *w, double gauche, double haut, double largeur, double hauteur)
{
    ::PlaceTw(w, gauche, haut, largeur, hauteur);
}

void Exercice::Construit()
{
    setObjectName(QStringLiteral("Exercice"));
    setAccessibleName(QStringLiteral("Exercice"));
    // Sizes and places are given in twips and converted to pixels by Tw.
    setFixedSize(Tw(kLargeur), Tw(kHauteur));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    etiqConsigne = new QLabel(this);
    Nomme(etiqConsigne, QStringLiteral("etiqConsigne"), QStringLiteral("Consigne"));
    etiqConsigne->setFont(Fn_PoliceTexte(QStringLiteral("Arial"), 9.75));
    etiqConsigne->setWordWrap(true);
    etiqConsigne->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    LigneConsigne = new QFrame(this);
    Nomme(LigneConsigne, QStringLiteral("LigneConsigne"), QStringLiteral("Ligne"));
    LigneConsigne->setFrameShape(QFrame::HLine);
    LigneConsigne->setFrameShadow(QFrame::Plain);
    PlaceConsigne();

    AfficheRTF = Fn_CreeBoiteRTF(this, QStringLiteral("AfficheRTF"));
    AfficheRTF->hide();

    cadre_image = new QFrame(this);
    Nomme(cadre_image, QStringLiteral("cadre_image"), QStringLiteral("Cadre image"));
    PlaceCadreImage(Regles.cadreImage);
    cadre_image->hide();

    apercu = new QLabel(this);
    Nomme(apercu, QStringLiteral("aperçu"), QStringLiteral("Image"));
    apercu->setScaledContents(true);
    apercu->hide();
    apercu->installEventFilter(this);

    struct Icone {
        QPushButton **b;
        const char *nom;
        const char *bulle;
    };
    const Icone icones[] = {{&Btn_ConsigneOrale, "Btn_ConsigneOrale", " Ecouter la consigne "},
                            {&Btn_ZoomImage, "Btn_ZoomImage", "Agrandir le document image"},
                            {&Btn_Aide, "Btn_Aide", " Aide "},
                            {&Btn_Passer, "Btn_Passer", " Langue au chat "},
                            {&Btn_Abandonner, "Btn_Abandonner", " Abandonner "}};
    // Five 420-twip icons with 30-twip gaps end 60 twips from the right edge. The start is
    // therefore kLargeur - 60 - 2100 - 120, and each step is 450 (420 + 30).
    int x = kLargeur - 60 - 5 * 420 - 4 * 30;
    for (const Icone &i : icones) {
        auto *b = new QPushButton(this);
        Nomme(b, QString::fromUtf8(i.nom), QString::fromUtf8(i.bulle).trimmed());
        b->setToolTip(QString::fromUtf8(i.bulle));
        b->setEnabled(false);
        PlaceTw(b, x, 60, 420, 435);
        x += 450;
        *i.b = b;
    }
    auto grand = [this](const char *nom, const QString &texte) {
        auto *b = new QPushButton(this);
        Nomme(b, QString::fromUtf8(nom), texte);
        // The three large buttons share this one bottom-right place and are shown one at a time.
        PlaceTw(b, kLargeur - 2055 - 240, kHauteur - 435 - 150, 2055, 435);
        b->hide();
        return b;
    };
    Btn_Commencer = grand("Btn_Commencer", QStringLiteral("Commencer"));
    Btn_Verifier = grand("Btn_Vérifier", QStringLiteral("Vérifier"));
    Btn_Suite = grand("Btn_Suite", QStringLiteral("Suite"));
    // One place, three buttons: the second click of a double click must not
    // press the one that has just appeared under the pointer.
    for (QPushButton *b : {Btn_Commencer, Btn_Verifier, Btn_Suite})
        Fn_IgnoreClicsApparition(b);

    Etiq_PageCourante = new QLabel(QStringLiteral("0"), this);
    Nomme(Etiq_PageCourante, QStringLiteral("Etiq_PageCourante"), QStringLiteral("Page"));
    Etiq_PageCourante->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceTw(Etiq_PageCourante, 900, kHauteur - 500, 360, 300);
    Etiq_NbPages = new QLabel(QStringLiteral("/0"), this);
    Nomme(Etiq_NbPages, QStringLiteral("Etiq_NbPages"), QStringLiteral("Nombre de pages"));
    PlaceTw(Etiq_NbPages, 1280, kHauteur - 500, 600, 300);
    const QFont fp = Fn_Police(QStringLiteral("MS Sans Serif"), 12, true);
    Etiq_PageCourante->setFont(fp);
    Etiq_NbPages->setFont(fp);

    Image_Bilan = new QLabel(this);
    Nomme(Image_Bilan, QStringLiteral("Image_Bilan"), QStringLiteral("Bilan"));
    Image_Bilan->setScaledContents(true);
    PlaceTw(Image_Bilan, kLargeur - 2295 - 1200, kHauteur - 600, 480, 480);
    Image_Evaluation = new QLabel(this);
    Nomme(Image_Evaluation, QStringLiteral("Image_Evaluation"), QStringLiteral("Evaluation"));
    Image_Evaluation->setScaledContents(true);
    PlaceTw(Image_Evaluation, kLargeur - 2295 - 600, kHauteur - 600, 480, 480);

    Etiq_Commentaire = new QLabel(this);
    Nomme(Etiq_Commentaire, QStringLiteral("Etiq_Commentaire"), QStringLiteral("Commentaire"));
    Etiq_Commentaire->setFont(Fn_PoliceTexte(QStringLiteral("MS Sans Serif"), 12, true));
    Etiq_Commentaire->setStyleSheet(QStringLiteral("color: rgb(0,0,128)"));
    PlaceTw(Etiq_Commentaire, 2100, kHauteur - 540, 4300, 360);
    Etiq_Commentaire->hide();

    DessinLogo = new QLabel(this);
    Nomme(DessinLogo, QStringLiteral("DessinLogo"), QStringLiteral("A propos..."));
    DessinLogo->setToolTip(QStringLiteral("A propos..."));
    DessinLogo->setAlignment(Qt::AlignCenter);
    DessinLogo->installEventFilter(this);
    PlaceTw(DessinLogo, 120, kHauteur - 660, 840, 540);

    // The focus frame belongs to this widget through its Qt parent; no pointer to it is kept.
    new CadreFocus(this);
    connect(Btn_Suite, &QPushButton::clicked, this, &Exercice::Suite_Click);
    connect(Btn_Verifier, &QPushButton::clicked, this, &Exercice::Verifier_Click);
    connect(Btn_Commencer, &QPushButton::clicked, this, &Exercice::Commence);
    connect(Btn_Passer, &QPushButton::clicked, this, &Exercice::Passer_Click);
    connect(Btn_Abandonner, &QPushButton::clicked, this, &Exercice::Abandonner_Click);
    connect(Btn_Aide, &QPushButton::clicked, this, &Exercice::Aide_Click);
    connect(Btn_ConsigneOrale, &QPushButton::clicked, this, &Exercice::ConsigneOrale_Click);
    connect(Btn_ZoomImage, &QPushButton::clicked, this, &Exercice::ZoomImage_Click);
}

// The instruction and its rule at their design place.
void Exercice::PlaceConsigne()
{
    // The limits are reset because AjusteConsigne fixes the label's width.
    etiqConsigne->setMinimumSize(0, 0);
    etiqConsigne->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    PlaceTw(etiqConsigne, 420, kHautConsigne, kLargeur - 840, 300);
    m_ligneConsigneTw = kHautLigneConsigne;
    PlaceTw(LigneConsigne, 420, kHautLigneConsigne, kLargeur - 840, 30);
}

bool Exercice::Fn_FichierPresent(const QString &chemin) const
{
    if (chemin.isEmpty()) return false;
    return QFileInfo(Fn_CheminReel(chemin)).isFile();
}

QString Exercice::Fn_AvertissementEvaluation() const
{
    const QString texte =
        Regles.avertissementCourt
            ? QStringLiteral("En mode évaluation, vous ne devez pas interrompre¬ l'exercice et vous devez terminer "
                             "tous les écrans")
            : QStringLiteral("En mode évaluation, vous ne disposez¬que d'un essai pour faire votre exercice.¬"
                             "Vous ne devez pas l'interrompre et¬devez terminer tous les écrans");
    MessageEleve m;
    m.titre = NomLogiciel + QStringLiteral(" - Attention : mode évaluation");
    m.texte = texte;
    m.logo = Bouton("LogoEvaluation.gif");
    m.boutonDroit = Bouton("BtnT_Abandonner.gif");
    m.boutonGauche = Bouton("BtnT_Commencer.gif");
    // Enter starts; Escape leaves before anything has begun.
    m.entree = QStringLiteral("gauche");
    m.echap = QStringLiteral("droit");
    return Fn_ScriptMessage(m);
}

// Start-up: each step either goes on or ends the module (false).
bool Exercice::Demarre(const QString &fichierScript)
{
    setWindowTitle(NomLogiciel);
    InitialiseGenre();
    // The optional is empty when the handoff file is not valid; the module then ends before
    // anything is shown.
    const std::optional<Lancement> lancement = LitLancementEtEfface(fichierScript);
    if (!lancement) return false;
    HabilleControles();
    ChoisitJingles(lancement->jingle);
    if (!DeballePaquet()) return false;
    // This step relies on DocumentXml, which DeballePaquet has loaded. AvertitEvaluation in turn
    // relies on m_evaluation, set here.
    LitParametresEtModele();
    if (!AvertitEvaluation()) return false;
    CommenceRun();
    // The kind may have ended the module while laying out the first screen.
    return !m_dechargee;
}

std::optional<Lancement> Exercice::LitLancementEtEfface(const QString &fichierScript)
{
    m_dossierTampon = Fn_DossierTemporaire();
    // An empty temporary folder leaves m_dossierTampon empty; DeballePaquet then refuses the run
    // when it looks for the XML.
    if (!m_dossierTampon.isEmpty()) m_dossierTampon += QStringLiteral("Lexorama_Tampon") + Fn_Separateur();
    m_fichierScript = fichierScript;
    // only the suite's own handoff file is read, then deleted
    if (!Fn_FichierEchangeValide(m_fichierScript)) return std::nullopt;
    const Lancement l = Fn_LitLancement(Fn_LitEchange(m_fichierScript));
    m_fichierExerciceZip = l.fichierExerciceZip;
    m_tbi = l.modeTBI;
    if (!m_tbi && !l.nomComplet.isEmpty()) setWindowTitle(windowTitle() + QStringLiteral(" - ") + l.nomComplet);
    // The handoff file is removed once it has been read. At the end, Terminer writes the result
    // record to the same path.
    QFile::remove(m_fichierScript);
    m_fichierExerciceXml = m_dossierTampon + QStringLiteral("Lx_Exercice.xml");
    m_fichierMetaXml = m_dossierTampon + QStringLiteral("Meta.xml");
    return l;
}

void Exercice::HabilleControles()
{
    HabilleFenetre(this);
    QPalette pal = palette();
    CouleurFond = pal.color(QPalette::Window);
    QPalette pr = AfficheRTF->palette();
    pr.setColor(QPalette::Base, CouleurFond);
    AfficheRTF->setPalette(pr);
    ImageBouton(Btn_Passer, Bouton("Btn_Passer.gif"), Bouton("Btn_Desactive.gif"));
    ImageBouton(Btn_Abandonner, Bouton("Btn_Fermer.gif"), Bouton("Btn_Desactive.gif"));
    ImageBouton(Btn_Aide, Bouton("Btn_Aide.gif"), Bouton("Btn_Desactive.gif"));
    ImageBouton(Btn_ConsigneOrale, Bouton("Btn_Cassette.gif"), Bouton("Btn_Desactive.gif"));
    ImageBouton(Btn_ZoomImage, Bouton("Btn_ZoomPlus.gif"), Bouton("Btn_Desactive.gif"));
    ImageBouton(Btn_Verifier, Bouton("BtnT_Verifier.gif"));
    ImageBouton(Btn_Commencer, Bouton("BtnT_Commencer.gif"));
    PoseEtapeSuite(EtapeSuite::Suite);
    QPixmap logo;
    if (logo.load(Fn_CheminReel(Bouton("LogoKVZ.gif")))) // fitted, never distorted
        DessinLogo->setPixmap(Fn_ImageALaTaille(logo, DessinLogo->size(), DessinLogo));
}

void Exercice::ChoisitJingles(int jingle)
{
    SonActif = jingle != 0;
    Sons = Fn_ChoisitSons(jingle != 0, Chemins().dossierSons, Regles.famillesSons);
    // When the jingle value is 0, sound is on unless the board (TBI) mode is active.
    if (jingle == 0) SonActif = !m_tbi;
}

bool Exercice::DeballePaquet()
{
    const QString erreur = QStringLiteral("\r\nAbandon de l'exercice.");
    if (m_fichierExerciceZip.isEmpty() || !Fn_FichierPresent(m_fichierExerciceZip)) {
        MessageErreur(windowTitle(), QStringLiteral("Le fichier exercice ZIP n'a pas pu être trouvé.") + erreur);
        return false;
    }
    if (!m_dossierTampon.isEmpty()) {
        CreeArborescence(m_dossierTampon);
        // DezippeDansDossier returns a refusal text, or an empty string on success.
        const QString refus = DezippeDansDossier(m_dossierTampon, Fn_CheminReel(m_fichierExerciceZip));
        if (!refus.isEmpty()) {
            MessageErreur(windowTitle(), refus + erreur);
            return false;
        }
    }
    if (m_dossierTampon.isEmpty() || !Fn_FichierPresent(m_fichierExerciceXml)) {
        MessageErreur(windowTitle(), QStringLiteral("Le fichier exercice XML n'a pas pu être trouvé.") + erreur);
        return false;
    }
    QString limite = DocumentXml.Charge(m_fichierExerciceXml);
    // The exercise XML is checked first, then Meta.xml. The first non-empty refusal ends the run.
    if (limite.isEmpty()) limite = Fn_RefusFichierDocument(m_fichierMetaXml);
    if (!limite.isEmpty()) {
        MessageErreur(windowTitle(), limite + erreur);
        return false;
    }
    return true;
}

void Exercice::LitParametresEtModele()
{
    const ParametresExercice p = Fn_LitParametres(DocumentXml.doc, m_tbi);
    m_nbEcrans = p.nbEcrans;
    m_evaluation = p.evaluation;
    m_passerAutorise = p.passerAutorise;
    // The order of the screens, which may be random and may keep the first screen in place, is
    // fixed once for the whole run.
    m_ordreEcrans = Fn_OrdreEcrans(m_nbEcrans, p.aleatoire, Regles.premierEcranFixe);
    m_bilan.Initialise(m_fichierMetaXml, m_evaluation, QDate::currentDate());
    // The title is read from the record that Initialise has just filled.
    emit TitreExercice(Fn_LitValeur(kCleTitre, m_bilan.ScriptBilan));
}

bool Exercice::AvertitEvaluation()
{
    if (!m_evaluation) return true;
    // "droit" is the Abandonner button. Verrouillage is emitted only when the pupil starts an
    // evaluation.
    if (Fn_DialogueModule(Fn_AvertissementEvaluation(), this) == QLatin1String("droit")) return false;
    emit Verrouillage();
    return true;
}

void Exercice::CommenceRun()
{
    PoseNumeroPage(0);
    Etiq_NbPages->setText(QStringLiteral("/") + QString::number(m_nbEcrans));
    // The run totals are reset here; the per-screen figures are reset by EcranInitialiser.
    m_bilan.NbPagesComptabilisees = m_bilan.NbItems = m_bilan.NbJustes = m_bilan.NbFaux = m_bilan.NbAides =
        m_bilan.SommeScores = 0;
    m_heureDebut = QDateTime::currentDateTime();
    NommeAccessibles(this);
    // HabilleControles has set the step to Suite, so this call shows the first screen.
    Suite_Click();
}

void Exercice::PoseNumeroPage(int page)
{
    m_page = page;
    Etiq_PageCourante->setText(QString::number(page));
    AnnonceChangement(Etiq_PageCourante);
}

void Exercice::PoseEtapeSuite(EtapeSuite etape)
{
    m_etape = etape;
    // Both arrays are indexed by the step's value, so their order must stay Suite, Terminer,
    // Quitter.
    static const char *const tags[] = {"Suite", "Terminer", "Quitter"};
    static const char *const images[] = {"BtnT_Suite.gif", "BtnT_Terminer.gif", "BtnT_Quitter.gif"};
    const QString tag = QString::fromLatin1(tags[int(etape)]);
    Btn_Suite->setProperty("Tag", tag);
    Nomme(Btn_Suite, Btn_Suite->objectName(), tag);
    ImageBouton(Btn_Suite, Bouton(images[int(etape)]));
}

void Exercice::PoseZoom(EtatZoom etat)
{
    m_zoom = etat;
    apercu->setProperty("Tag", etat == EtatZoom::Agrandir ? QStringLiteral("agrandir") : QString());
}

int Exercice::Fn_HautLigneConsigne() const { return m_ligneConsigneTw; }

void Exercice::Suite_Click()
{
    // The button is hidden first, so that a second press can't start the same step again.
    Btn_Suite->hide();
    switch (m_etape) {
    case EtapeSuite::Suite:
        // Fn_PrendEcran takes the next screen from the order. Fn_DernierEcran turns the button
        // into "Terminer" once none remain.
        m_numEcran = Fn_PrendEcran(m_ordreEcrans);
        EcranInitialiser();
        LitEcranCourant();
        PoseNumeroPage(m_page + 1);
        // The page number goes up for every screen. Only counted screens add to the page total and
        // open a report section, and that section is headed with the new number.
        if (Ecran.estComptee()) {
            ++m_bilan.NbPagesComptabilisees;
            m_bilan.EnTetePage(m_page, Ecran.consigne);
        }
        if (Fn_DernierEcran(m_ordreEcrans)) PoseEtapeSuite(EtapeSuite::Terminer);
        AfficheEcran();
        break;
    case EtapeSuite::Terminer:
        EcranInitialiser();
        // The decimal sign of the score line follows the current locale.
        m_bilan.Termine(m_heureDebut, QDateTime::currentDateTime(), m_evaluation, QLocale().decimalPoint());
        // The record is written only when a handoff path exists and there is a counted page, or
        // the kind allows a result without one. A failed write warns the pupil, and the module
        // unloads in every case.
        if (!m_fichierScript.isEmpty() && (Regles.resultatSansPageComptee || m_bilan.NbPagesComptabilisees > 0) &&
            !Fn_EcritEchange(m_fichierScript, m_bilan.ScriptBilan))
            SignaleResultatPerdu();
        Decharge();
        break;
    case EtapeSuite::Quitter:
        // After an abandon the module unloads without Termine, so no record is written.
        EcranInitialiser();
        Decharge();
        break;
    }
}

// The record could not be written: the pupil is told, and the run ends with no
// result (the atomic write leaves no partial file), so the main program keeps its place.
void Exercice::SignaleResultatPerdu()
{
    MessageEleve m;
    m.titre = windowTitle() + QStringLiteral(" - Résultat");
    m.texte = QStringLiteral("Le résultat de cet exercice n'a pas pu être enregistré.¬Prévenez votre enseignant.");
    m.logo = Bouton("LogoAttention.gif");
    m.boutonDroit = Bouton("BtnT_Fermer.gif");
    Fn_DialogueModule(Fn_ScriptMessage(m), this);
}

void Exercice::EcranInitialiser()
{
    // This runs before each new screen and before the end: sound, help and image windows are
    // closed, the screen's flags and controls are reset, and the per-screen figures go back to 0.
    FermeCanalSon();
    if (aide) aide->close();
    if (FenetreImage) FenetreImage->close();
    etiqConsigne->clear();
    PlaceConsigne();
    Etiq_Commentaire->hide();
    AfficheRTF->hide();
    apercu->clear();
    apercu->hide();
    PoseZoom(EtatZoom::Aucun);
    m_glissement.Oublie();
    EffaceGenre();
    m_enCours = false;
    m_ecranFini = false;
    Btn_Verifier->hide();
    Btn_Commencer->hide();
    Icones_Actives(false);
    m_bilan.RemetEcranAZero();
}

void Exercice::LitEcranCourant()
{
    // LitEcran fills Ecran. Each field specific to the kind is handed to LitChampGenre.
    LitEcran(DocumentXml.doc, m_numEcran, m_dossierTampon, Regles.lecture, Ecran,
             [this](const QString &nom, const QString &valeur) { LitChampGenre(nom, valeur); });
}

void Exercice::AfficheEcran()
{
    Occupe occupe;
    AfficheImage(Ecran.imageFichier);
    if (!Ecran.estExercice()) {
        // A document screen (not an exercise) shows its RTF 120 twips under the instruction rule.
        const int haut = Fn_HautLigneConsigne() + 120;
        // The document stops above the screen's picture, which stays in view.
        double bas = kHauteur - 900;
        const bool image = !apercu->isHidden() && !apercu->pixmap().isNull();
        // The document stops 120 twips above the picture only if it keeps more than 1500 twips of
        // height. For example, with haut = 1000 and the picture's top at 4000, the bottom becomes
        // 3880, since 3880 > 2500.
        if (image && Fn_PixelsEnTwips(apercu->y()) - 120 > haut + 1500) bas = Fn_PixelsEnTwips(apercu->y()) - 120;
        PlaceTw(AfficheRTF, 420, haut, kLargeur - 840, bas - haut);
        AfficheRTF->clear();
        if (Fn_FichierPresent(Ecran.explication)) ChargeRTF(AfficheRTF, Fn_CheminReel(Ecran.explication));
        AfficheRTF->show();
        AfficheRTF->raise();
        if (image) apercu->raise();
        MontreSuite();
        // A document screen shows "Suite" at once; Abandonner is offered only outside an
        // evaluation.
        Btn_Abandonner->setEnabled(!m_evaluation);
        Icones_Actives(true);
    } else {
        AfficheExercicePage();
        // The kind may have ended the module while laying out the page.
        if (m_dechargee) return;
    }
    // The spoken instruction is played when its file exists; otherwise the transition jingle
    // plays.
    if (Fn_FichierPresent(Ecran.consigneSonore))
        JoueSon(Fn_CheminReel(Ecran.consigneSonore), Ecran.volumeGauche, Ecran.volumeDroit);
    else
        JoueJingle(Sons.transition);
}

void Exercice::AfficheExercicePage()
{
    QString consigne = Ecran.consigne;
    // The 0xAC breaks and CRLF both become "\n" for the label.
    consigne.replace(QChar(0xAC), QStringLiteral("\n"));
    etiqConsigne->setText(consigne.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    AjusteConsigne();
    DisposeGenre();
    // DisposeGenre may have unloaded the module, so nothing more is laid out.
    if (m_dechargee) return;
    PoseLogos();
    // The answers can be shown first, with Commencer waiting; otherwise input starts at once.
    if (Ecran.montrerAvantDeCommencer) {
        m_enCours = false;
        MontreReponses();
        Btn_Commencer->show();
        Btn_Commencer->raise();
    } else {
        Commence();
    }
}

void Exercice::PoseLogos()
{
    QPixmap pb;
    const bool comptee = Ecran.estComptee();
    Image_Bilan->setPixmap(
        pb.load(Fn_CheminReel(Bouton(comptee ? "LogoBilanActive.gif" : "LogoBilanDesactive.gif"))) ? pb : QPixmap());
    Image_Bilan->setToolTip(comptee ? QStringLiteral("Cette page est comptabilisée dans le bilan.")
                                    : QStringLiteral("Cette page ne compte pas dans le bilan."));
    ActualiseNomAccessible(Image_Bilan);
    QPixmap pe;
    // The evaluation logo is set on every screen and cleared outside an evaluation, so a screen
    // never keeps a previous picture.
    if (m_evaluation) {
        Image_Evaluation->setPixmap(pe.load(Fn_CheminReel(Bouton("LogoEvaluation.gif"))) ? pe : QPixmap());
        Image_Evaluation->setToolTip(QStringLiteral("Cet exercice est évalué."));
        ActualiseNomAccessible(Image_Evaluation);
    } else {
        Image_Evaluation->setPixmap(QPixmap());
        Image_Evaluation->setToolTip(QString());
        ActualiseNomAccessible(Image_Evaluation);
    }
}

void Exercice::PlaceCadreImage(const QRect &cadre)
{
    m_cadreImage = cadre;
    PlaceTw(cadre_image, cadre.x(), cadre.y(), cadre.width(), cadre.height());
}

void Exercice::AjusteConsigne()
{
    // Measured in twips, so that the rule stands at the same place at every scale.
    const double hauteur = Fn_HauteurTexteEnveloppeTw(etiqConsigne->font(), etiqConsigne->text(), kLargeur - 840);
    PlaceTw(etiqConsigne, 420, kHautConsigne, kLargeur - 840, hauteur);
    etiqConsigne->setFixedWidth(Tw(kLargeur - 840));
    etiqConsigne->resize(etiqConsigne->width(),
                         std::max(etiqConsigne->height(), etiqConsigne->heightForWidth(etiqConsigne->width())));
    // The rule never rises above its design place; otherwise it sits 60 twips under the measured
    // text. For example, text 600 twips tall puts it at kHautConsigne + 660 when that is lower.
    m_ligneConsigneTw = std::max(kHautLigneConsigne, int(std::lround(kHautConsigne + hauteur)) + 60);
    PlaceTw(LigneConsigne, 420, m_ligneConsigneTw, kLargeur - 840, 30);
}

void Exercice::ChangeEchelleTexte(bool plusGrand)
{
    const double f = Fn_EchelleTexteVoisine(Fn_EchelleTexte(), plusGrand);
    // At the limit of the scale the neighbouring value is the same one, and nothing changes.
    if (f == Fn_EchelleTexte()) return;
    DefinitEchelleTexte(f);
    SauveEchelleTexte(f);
    // The fonts are set again after the scale has changed, and the instruction is re-measured only
    // when it has text.
    etiqConsigne->setFont(Fn_PoliceTexte(QStringLiteral("Arial"), 9.75));
    Etiq_Commentaire->setFont(Fn_PoliceTexte(QStringLiteral("MS Sans Serif"), 12, true));
    if (!etiqConsigne->text().isEmpty()) AjusteConsigne();
    TailleTexteGenre();
}

void Exercice::Commence()
{
    CommenceGenre();
    Btn_Commencer->hide();
    m_enCours = true;
    ActualiseVerifier();
    Icones_Actives(true);
}

void Exercice::DeclareItems(int aTrouver, int comptes)
{
    m_bilan.NbItemsEcran = aTrouver;
    // A negative comptes adds the items to find to the run total. Otherwise comptes is added. For
    // example, (5, -1) adds 5, while (5, 3) adds 3 even though the screen expects 5.
    m_bilan.NbItems += comptes < 0 ? aTrouver : comptes;
}

bool Exercice::Fn_ToutTrouve(const Verdict &v) const
{
    // True when the right answers already counted on this screen plus those of the verdict cover
    // every item.
    return m_bilan.NbJustesEcran + v.justes >= m_bilan.NbItemsEcran;
}

void Exercice::ActualiseVerifier()
{
    // Vérifier is offered only while the screen is in progress and not finished. With
    // verifierSelonSaisie, it also needs the kind to report that a check is possible.
    const bool offert = m_enCours && !m_ecranFini && (!Regles.verifierSelonSaisie || Fn_VerificationPossible());
    Btn_Verifier->setVisible(offert);
    if (offert) Btn_Verifier->raise();
}

void Exercice::Icones_Actives(bool actif)
{
    if (!actif) {
        Btn_Abandonner->setEnabled(false);
        Btn_Passer->setEnabled(false);
        Btn_Aide->setEnabled(false);
        Btn_ConsigneOrale->setEnabled(false);
        // The zoom button is handled here only when the kind's rules put it among the icons.
        if (Regles.zoomDansIcones) Btn_ZoomImage->setEnabled(false);
        apercu->unsetCursor();
        apercu->setToolTip(QString());
    } else {
        Btn_Abandonner->setEnabled(!m_evaluation);
        Btn_Aide->setEnabled(!Ecran.aideRTF.isEmpty() || !Ecran.aideSonore.isEmpty());
        Btn_ConsigneOrale->setEnabled(!Ecran.consigneSonore.isEmpty());
        if (m_zoom == EtatZoom::Agrandir) {
            apercu->setCursor(Qt::PointingHandCursor);
            apercu->setToolTip(QStringLiteral("Cliquez pour agrandir le document image"));
            if (Regles.zoomDansIcones) Btn_ZoomImage->setEnabled(true);
        } else {
            apercu->unsetCursor();
        }
        // Passer is offered only on exercise screens, and only when the package allows it.
        if (Ecran.estExercice()) Btn_Passer->setEnabled(m_passerAutorise);
    }
    IconesGenre(actif);
}

void Exercice::AfficheImage(const QString &fichier)
{
    // A missing or unreadable image clears the preview. The zoom state stays as it is
    // (EcranInitialiser sets it to Aucun before each screen).
    if (!Fn_FichierPresent(fichier)) {
        apercu->clear();
        return;
    }
    Occupe occupe;
    QImageReader lecteur(Fn_CheminReel(fichier));
    const QImage image = lecteur.read();
    if (image.isNull()) {
        apercu->clear();
        return;
    }
    // The pixel size is converted to twips and fitted in the image frame. The resulting box is
    // kept in m_boiteImageTw.
    const QRect boite = Fn_AjusteImage(m_cadreImage, image.size() * kTwipsParPixel);
    m_boiteImageTw = boite;
    PlaceTw(apercu, boite.x(), boite.y(), boite.width(), boite.height());
    apercu->setPixmap(QPixmap::fromImage(image));
    apercu->show();
    // The preview can be enlarged only when the image passes the kind's size threshold.
    PoseZoom(Fn_Agrandissable(image.size(), Regles.seuilAgrandir) ? EtatZoom::Agrandir : EtatZoom::Aucun);
}

void Exercice::MontreSuite()
{
    Btn_Suite->show();
    Btn_Suite->raise();
    Btn_Suite->setFocus();
}

QString Exercice::Fn_Membre(const QString &nom) const { return Fn_CheminMembre(m_dossierTampon, nom); }

QFont Exercice::Fn_PoliceEcran() const
{
    // A default EcranCommun supplies the font when the screen leaves its name empty or its size at
    // 0 or below.
    const EcranCommun defaut;
    return Fn_Police(Ecran.police.isEmpty() ? defaut.police : Ecran.police,
                     Ecran.taille > 0 ? Ecran.taille : defaut.taille, Ecran.gras);
}

QString Exercice::Fn_Son(Jingle j) const
{
    switch (j) {
    case Jingle::Reussi:
        return Sons.reussi;
    case Jingle::Echec:
        return Sons.echec;
    case Jingle::Annule:
        return Sons.annule;
    case Jingle::Pointe:
        return Sons.pointe;
    case Jingle::Possible:
        return Sons.possible;
    case Jingle::Aucun:
        break;
    }
    // Aucun, and any value not listed, gives an empty path.
    return QString();
}

void Exercice::Verifie(bool final, bool abandon)
{
    Etiq_Commentaire->hide();
    m_enCours = false;
    Btn_Verifier->hide();
    Icones_Actives(false);
    // Any drag under way is dropped and let go before judging, so that no drop lands during the
    // check.
    m_glissement.Oublie(false);
    m_glissement.LachePrise();
    // Juge(final) comes from the kind. It returns the judged items in order, the counts and the
    // comment.
    const Verdict v = Juge(final);
    // Each judged item is shown, then its sound is heard; the outline in the
    // sound's colour is seen with it (and without speakers).
    for (const Jugement &j : v.jugements) {
        if (j.montre) j.montre();
        const QColor couleur = Fn_CouleurContour(j.son);
        // (it goes with its control, should that be deleted during the sound)
        const QPointer<ContourVerdict> contour =
            couleur.isValid() ? new ContourVerdict(this, j.cible, couleur) : nullptr;
        // repaint() paints at once rather than on a later event loop turn, so the outline is
        // already on screen when the sound starts.
        repaint();
        if (j.attendu)
            JoueJingleAttendu(Fn_Son(j.son));
        else
            JoueJingle(Fn_Son(j.son));
        // The outline is removed after the sound, by default 900 ms later.
        if (contour) contour->Efface();
    }
    if (v.apres) v.apres();
    // The screen's figures are added once, after every item has been shown.
    m_bilan.NbJustesEcran += v.justes;
    m_bilan.NbFauxEcran += v.faux;
    const bool comptee = Ecran.estComptee();
    if (comptee)
        for (const QString &l : Fn_LignesVerdict(v, abandon && (!m_evaluation || Regles.ligneAbandonEnEvaluation)))
            m_bilan.AjouteLigne(l);
    // The screen ends on a final check or when the verdict says so.
    m_ecranFini = final || v.fini;
    using R = ReglesGenre::Reste;
    const int restants = m_bilan.NbItemsEcran - m_bilan.NbJustesEcran;
    if (!m_ecranFini && (Regles.reste == R::Etiquette || Regles.reste == R::EtiquetteCourte)) {
        Etiq_Commentaire->setText(Regles.reste == R::Etiquette ? Fn_MessageReste(restants)
                                                               : Fn_MessageResteCourt(restants));
        Etiq_Commentaire->show();
        Etiq_Commentaire->raise();
        AnnonceChangement(Etiq_Commentaire);
    }
    // A screen finished without a wrong item (and not given up): green round the page.
    const QPointer<ContourVerdict> fini = m_ecranFini && !abandon && v.faux == 0
                                              ? new ContourVerdict(this, nullptr, Fn_CouleurContour(Jingle::Reussi))
                                              : nullptr;
    if (fini) repaint();
    // ComptabiliseEcran runs once per screen, when it ends, and only on counted screens. It
    // returns true for a page with nothing to find and no error, which earns the reward jingle
    // that the rules choose.
    if (m_ecranFini && comptee && m_bilan.ComptabiliseEcran(v.notation)) {
        if (Regles.recompense == ReglesGenre::Recompense::SansAttendre)
            JoueJingle(Sons.reussi);
        else if (Regles.recompense == ReglesGenre::Recompense::Attendue)
            JoueJingleAttendu(Sons.reussi);
    }
    if (fini) fini->Efface();
    if (!v.commentaire.isEmpty()) AfficheCommentaire(v.commentaire);
    if (!m_ecranFini && Regles.reste == R::Dialogue) AfficheCommentaire(QStringLiteral("Ce n'est pas tout !"));
}

void Exercice::Verifier_Click()
{
    // During an evaluation with a single try, the first check is final.
    Verifie(m_evaluation && Regles.evaluationEssaiUnique, false);
    if (m_dechargee) return;
    if (m_ecranFini) {
        MontreSuite();
        return;
    }
    // An unfinished screen goes back to input with Vérifier and the icons offered again.
    m_enCours = true;
    ReprendSaisie();
    ActualiseVerifier();
    Icones_Actives(true);
}

// A yes/no question to the pupil; Enter and Escape both answer no, keeping the work.
bool Exercice::Fn_ConfirmeOuiNon(const QString &titre, const QString &texte)
{
    MessageEleve m;
    m.titre = titre;
    m.texte = texte;
    m.boutonDroit = Bouton("BtnT_Non.gif");
    m.boutonGauche = Bouton("BtnT_Oui.gif");
    // The left-hand button, "gauche", is the "Oui" answer.
    return Fn_DialogueModule(Fn_ScriptMessage(m), this) == QLatin1String("gauche");
}

void Exercice::Passer_Click()
{
    if (!Fn_ConfirmeOuiNon(QStringLiteral(" - Langue au chat"),
                           QStringLiteral("Donnez-vous votre langue¬au chat pour cet exercice.")))
        return;
    // Passer is a final check that counts as an abandon, so no green page outline is drawn.
    Verifie(true, true);
    if (m_dechargee) return;
    MontreSuite();
}

void Exercice::Abandonner_Click()
{
    if (!Fn_ConfirmeOuiNon(QStringLiteral(" - Abandon"), QStringLiteral("Vous voulez abandonner cet exercice.")))
        return;
    m_enCours = false;
    // The screen is marked finished without Verifie, so ComptabiliseEcran never runs for it. The
    // step becomes Quitter, and Suite then unloads without writing a record.
    m_ecranFini = true;
    Btn_Verifier->hide();
    Icones_Actives(false);
    etiqConsigne->hide();
    apercu->hide();
    AfficheRTF->hide();
    Etiq_Commentaire->hide();
    m_glissement.Oublie(false);
    m_glissement.LachePrise();
    AbandonGenre();
    PoseEtapeSuite(EtapeSuite::Quitter);
    MontreSuite();
}

void Exercice::Aide_Click()
{
    if (aide) aide->close();
    if (Fn_FichierPresent(Ecran.aideRTF)) {
        aide = new FenetreAide(
            Fn_ScriptDialogue({{QStringLiteral("[TITRE]"), QStringLiteral(" - Aide")},
                               {QStringLiteral("[CHFICHIER_IMAGE_BOUTON]"), Bouton("BtnT_Fermer.gif")},
                               {QStringLiteral("[CHFICHIER_TEXTE_RTF]"), Fn_CheminReel(Ecran.aideRTF)}}),
            window());
        aide->show();
    }
    if (Fn_FichierPresent(Ecran.aideSonore))
        JoueSon(Fn_CheminReel(Ecran.aideSonore), Ecran.aideVolumeGauche, Ecran.aideVolumeDroit);
    // The help is counted on counting screens whether or not a help file was found.
    if (Ecran.bilanComptabiliser) ++m_bilan.NbAides;
}

void Exercice::ConsigneOrale_Click()
{
    if (Fn_FichierPresent(Ecran.consigneSonore))
        JoueSon(Fn_CheminReel(Ecran.consigneSonore), Ecran.volumeGauche, Ecran.volumeDroit);
}

void Exercice::ZoomImage_Click()
{
    if (FenetreImage) FenetreImage->close();
    if (!Fn_FichierPresent(Ecran.imageFichier)) return;
    FenetreImage =
        new DocumentIMG(Fn_ScriptDialogue({{QStringLiteral("[TITRE]"), QStringLiteral(" - Document")},
                                           {QStringLiteral("[CHFICHIER_IMAGE_BOUTON]"), Bouton("BtnT_Fermer.gif")},
                                           {QStringLiteral("[CHFICHIER_IMAGE]"), Fn_CheminReel(Ecran.imageFichier)}}),
                        window());
    FenetreImage->show();
}

void Exercice::AfficheCommentaire(const QString &texte)
{
    const ReglesGenre::FormeCommentaire &forme = Regles.commentaire;
    QString t = texte;
    // CRLF becomes the 0xAC break mark used by dialog scripts.
    t.replace(QStringLiteral("\r\n"), QString(QChar(0xAC)));
    MessageEleve m;
    m.titre = windowTitle() + forme.suffixeTitre;
    m.texte = t;
    m.cleLogo = forme.cleImage;
    m.boutonDroit = Chemins().dossierBoutons + forme.bouton;
    QList<QPair<QString, QString>> autres;
    if (forme.alignementGauche) autres.append({QStringLiteral("[ALIGNEMENT]"), QStringLiteral("Gauche")});
    Fn_DialogueModule(Fn_ScriptMessage(m, autres), this);
}

bool Exercice::Glisse(QWidget *source, QWidget *cible)
{
    // A drop is refused while no screen is in progress.
    if (!m_enCours || !source || !cible) return false;
    return DeposeGenre(source, cible);
}

void Exercice::Decharge()
{
    // A second call does nothing. Callers check m_dechargee after kind hooks, because a hook may
    // have unloaded the module.
    if (m_dechargee) return;
    m_dechargee = true;
    FermeCanalSon();
    if (aide) aide->close();
    if (FenetreImage) FenetreImage->close();
    // Nothing of the package stays behind the module.
    if (!m_dossierTampon.isEmpty()) VideDossierEntier(m_dossierTampon);
    hide();
    emit Fin();
}

bool Exercice::ToucheClavier(QWidget *w, QKeyEvent *e)
{
    const int k = e->key();
    if (e->modifiers() & Qt::ControlModifier) {
        // Key_Equal is accepted as well as Key_Plus, for layouts where "+" needs Shift.
        if (k == Qt::Key_Plus || k == Qt::Key_Equal) {
            ChangeEchelleTexte(true);
            return true;
        }
        if (k == Qt::Key_Minus) {
            ChangeEchelleTexte(false);
            return true;
        }
    }
    if (k == Qt::Key_Escape) {
        // Escape first lets go of a drag, either the module's own or the kind's.
        if (m_glissement.LachePrise() || LacheGenre()) return true;
        // Outside evaluation Escape asks what "Abandonner" asks ("Non" by
        // default), so that one key never throws the pupil's work away; once
        // the exercise is left, it ends the module.
        if (m_evaluation) return true;
        if (m_etape == EtapeSuite::Quitter)
            Decharge();
        else if (Btn_Abandonner->isEnabled())
            Abandonner_Click();
        return true;
    }
    using C = ReglesGenre::Clavier;
    const C c = Regles.clavier;
    // With Aucun, arrows and Enter reach the focused control unchanged.
    if (c == C::Aucun) return false;
    // With HautBas only Up and Down move the focus; Left and Right stay with the control.
    const bool precedent = (k == Qt::Key_Up) || (k == Qt::Key_Left && c != C::HautBas);
    const bool suivant = (k == Qt::Key_Down) || (k == Qt::Key_Right && c != C::HautBas);
    const bool entree = k == Qt::Key_Return || k == Qt::Key_Enter;
    // GardeFleche lets a control keep its arrow key: returning false passes the event on.
    if ((precedent || suivant) && GardeFleche(w, k)) return false;
    if (entree && c == C::FlechesEntreeVerifie) {
        // "Vérifier" is the window's default button.
        if (!Btn_Verifier->isVisible() || !Btn_Verifier->isEnabled()) return false;
        Btn_Verifier->click();
        return true;
    }
    if (precedent) {
        focusNextPrevChild(false);
        return true;
    }
    if (suivant || entree) {
        focusNextPrevChild(true);
        return true;
    }
    return false;
}

bool Exercice::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *w = qobject_cast<QWidget *>(o);
        // Only key presses aimed at this widget or its descendants are handled, and none after
        // unloading.
        if (w && (w == this || isAncestorOf(w)) && !m_dechargee) return ToucheClavier(w, static_cast<QKeyEvent *>(e));
    } else if (e->type() == QEvent::MouseButtonRelease) {
        // A click on the preview opens the enlarged image when the zoom button is enabled.
        if (o == apercu && Btn_ZoomImage->isEnabled()) {
            ZoomImage_Click();
            return true;
        }
        if (o == DessinLogo) {
            AfficheSplash(window(), VarianteSplash::Module);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

#include "moc_Exercice.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
