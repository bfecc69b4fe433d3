/*
 * Builds and drives the suite's main window: the member list with its six buttons on the left, a
 * work panel on the right, a free-choice panel laid over that panel, and a bottom bar of general
 * buttons. The constructor creates the widgets and wires their signals, and Demarre must run after
 * it to set the title, help path and session state and to fill the member list. The logged-in
 * member (Membre, MembreConnecte, Ch_FichierMembre) and the loaded progression (Progression,
 * ListeLibreChoix) are shared by every handler. After each change of selection, login, logout or
 * list reload, TesteBoutons recomputes through Fn_EtatBoutons which buttons are enabled or shown.
 * The Suite, free-choice Ok and web-update buttons, and the follow-up reload, call the
 * ActionSuite, ActionLibreChoixOk, ActionActualiserWeb and ChargeSuivi members, and do nothing
 * while these are unset.
 */
#include "main_program/src/Pupitre.h"

#include "common/ui/Controles.h"
#include "main_program/src/Produit.h"
#include "common/core/FicGestion.h"
#include "main_program/src/GestionApparence.h"
#include "common/core/Echange.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/ImageEcran.h"
#include "main_program/boucle/Lancement.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "common/ui/ProceduresBase.h"
#include "main_program/src/SaisieMotPasse.h"
#include "main_program/src/SaisieUtilisateur.h"
#include "common/core/Script.h"
#include "main_program/src/SelectionModules.h"
#include "common/ui/Splash.h"
#include "main_program/src/WinSeek.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

// Pure rule table for the window's controls; TesteBoutons passes the login flag, the pupil flag
// (profile "ELV"), whether a member entry is selected, and whether a selected progression is
// loaded with a step allowed. Example: a pupil logged in with an entry selected and no progression
// (true, true, true, false) gets only Déconnecter, Modifier, Bilan and the work panel, with the
// list, Supprimer, the management buttons and Suite off.
EtatBoutons Fn_EtatBoutons(bool c, bool e, bool s, bool p)
{
    EtatBoutons r{};
    // The list locks only while a pupil is logged in; a logged-in teacher can still pick another
    // member to modify or delete.
    r.listeMembres = !(e && c);
    r.nouveau = !c;
    r.connexion = s && !c;
    r.deconnexion = c;
    r.modifier = s && c;
    // Pupils may modify and view results but never delete, even their own record.
    r.supprimer = s && c && !e;
    r.bilan = s && c;
    // Colours, web update, module choice and the workshop button all share this flag: logged in
    // and not a pupil.
    r.gestion = c && !e;
    r.activite = c;
    r.suite = p && c;
    return r;
}

// Empty until Demarre sets it; F1 checks that the file exists before opening it, while the Aide
// button opens it directly.
QString Ch_FichierAide;

namespace
{
// Lists are single-selection, so selection() reads at most one item.
QListWidget *creeListe(QWidget *parent, const QString &nom, const QString &accessible, const QFont &police)
{
    auto *l = new QListWidget(parent);
    Nomme(l, nom, accessible);
    l->setFont(police);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}

// Lists whose entries carry a file name after a padded text show the text
// alone; the whole entry stays with the line.
void remplit(QListWidget *liste, const QStringList &entrees, int largeurVisible = -1)
{
    // Refilling fires no itemSelectionChanged, so TesteBoutons, SelectionProgression and
    // SelectionLibreChoix do not run on the cleared list; each caller updates the buttons itself
    // afterwards.
    const QSignalBlocker bloque(liste);
    liste->clear();
    for (const QString &e : entrees) {
        // With a width of 20, a member entry shows only its trimmed 20-character name, while
        // Qt::UserRole keeps the name and the file name after it; with the default -1 the whole
        // entry is shown.
        auto *item = new QListWidgetItem(largeurVisible < 0 ? e : e.left(largeurVisible).trimmed(), liste);
        item->setData(Qt::UserRole, e);
    }
    // Every refill leaves nothing selected, so any earlier choice has to be made again.
    liste->setCurrentRow(-1);
    liste->clearSelection();
}

// Returns the full stored entry (name plus file name), not the visible text, and an empty string
// when nothing is selected.
QString selection(const QListWidget *liste)
{
    const QList<QListWidgetItem *> s = liste->selectedItems();
    return s.isEmpty() ? QString() : s.first()->data(Qt::UserRole).toString();
}

// Changes a copy of the palette and sets it back, so only this widget's text colour changes.
void texteColore(QWidget *w, const QColor &c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}
}

Pupitre::Pupitre(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Pupitre"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    // The design size counted the frame; the client area takes the whole button row.
    setFixedSize(Tw(kLargeur), Tw(kHauteur));

    // The Cree* steps must come before Connecte, which connects their widgets; the panel built
    // last lies on top of the earlier one at the same place.
    CreeMembres();
    CreeBarre();
    CreeActivite();
    CreeLibreChoix();
    Connecte();

    // Key presses reach the window before its controls.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    NommeAccessibles(this);
}

// Left: the guide, the member list and the six member buttons under it.
void Pupitre::CreeMembres()
{
    const QString sansNom = QStringLiteral("Cliquez sur votre nom ou inscrivez-vous puis cliquez sur [Se Connecter]");
    QLabel *guide = CreeEtiquette(this, QStringLiteral("Etiq_Consigne"), sansNom);
    guide->setWordWrap(true);
    guide->setFont(Fn_Police(QStringLiteral("Arial"), 9.75, true));
    PlaceTw(guide, 150, 120, 4650, 510);
    Liste_Membres = creeListe(this, QStringLiteral("Liste_Membres"), QStringLiteral("Membres"),
                              Fn_Police(QStringLiteral("Courier New"), 12));
    PlaceTw(Liste_Membres, 150, 660, 4650, 3840);

    Btn_MembreNouveau =
        CreeBouton(this, QStringLiteral("Btn_MembreNouveau"), QStringLiteral("S'insc&rire"),
                   QStringLiteral("Btn_Nouveau"), QStringLiteral("Ajouter son nom à la liste des utilisateurs."));
    Btn_MembreConnexion = CreeBouton(this, QStringLiteral("Btn_MembreConnexion"), QStringLiteral("Se &Connecter"),
                                     QStringLiteral("Btn_Utilisateur"),
                                     QStringLiteral("Accéder aux exercices, aux bilans à la gestion."));
    Btn_MembreDeconnexion =
        CreeBouton(this, QStringLiteral("Btn_MembreDéconnexion"), QStringLiteral("Se &Déconnecter"),
                   QStringLiteral("Btn_Deconnecter"), QStringLiteral("Laisser la place à un autre utilisateur."));
    Btn_MembreModifier = CreeBouton(this, QStringLiteral("Btn_MembreModifier"), QStringLiteral("&Modifier"),
                                    QStringLiteral("Btn_Modifier"),
                                    QStringLiteral("Modifier sa fiche (élève) ou n'importe quelle fiche (professeur)"));
    Btn_MembreBilan =
        CreeBouton(this, QStringLiteral("Btn_MembreBilan"), QStringLiteral("&Bilan"), QStringLiteral("Btn_Histogramme"),
                   QStringLiteral("Accéder à son bilan (élève) ou à tous les bilans (professeur)."));
    Btn_MembreSupprimer =
        CreeBouton(this, QStringLiteral("Btn_MembreSupprimer"), QStringLiteral("Su&pprimer"),
                   QStringLiteral("Btn_Poubelle"), QStringLiteral("Supprimer le nom sélectionné (professeur)"));
    QPushButton *grille[6] = {Btn_MembreNouveau,  Btn_MembreConnexion, Btn_MembreDeconnexion,
                              Btn_MembreModifier, Btn_MembreBilan,     Btn_MembreSupprimer};
    // Two columns of three rows: i / 2 gives the row and i % 2 the column; for example Modifier (i
    // = 3) goes to row 1, column 1, at x 150 + 2370 = 2520 and y 4620 + 720 = 5340.
    for (int i = 0; i < 6; ++i) {
        const int ligne = i / 2, colonne = i % 2;
        PlaceTw(grille[i], 150 + colonne * 2370, 4620 + ligne * 720, 2280, 660);
    }
}

// The bottom row: modules offered, colours, update, help, quit.
void Pupitre::CreeBarre()
{
    Btn_Parametrer = CreeBouton(this, QStringLiteral("Btn_Paramétrer"), QStringLiteral("Exercices"),
                                QStringLiteral("Btn_Professeurs"),
                                QStringLiteral("Sélectionner les modules auxquels les élèves pourront accéder."));
    Btn_Couleur =
        CreeBouton(this, QStringLiteral("Btn_Couleur"), QStringLiteral("Co&uleurs"), QStringLiteral("Btn_Couleurs"),
                   QStringLiteral("Modifier les couleurs des fenêtres de l'exercice."));
    Btn_ActualiserWeb =
        CreeBouton(this, QStringLiteral("Btn_ActualiserWeb"), QStringLiteral("MAJ &Web"), QStringLiteral("Btn_Web"),
                   QStringLiteral("Mettre le programme et les exercices à jour (nécessite une "
                                  "connexion Internet)."));
    Btn_Aide = CreeBouton(this, QStringLiteral("Btn_Aide"), QStringLiteral("&Aide"), QStringLiteral("Btn_Aide"));
    Btn_Quitter =
        CreeBouton(this, QStringLiteral("Btn_Quitter"), QStringLiteral("&Quitter"), QStringLiteral("Btn_Quitter"));
    QPushButton *barre[5] = {Btn_Parametrer, Btn_Couleur, Btn_ActualiserWeb, Btn_Aide, Btn_Quitter};
    // The last two buttons are shifted by 4290 to the right edge: Paramétrer (i = 2) is at 3270,
    // Aide (i = 3) at 150 + 4680 + 4290 = 9120, which leaves the gap that Atelier fills.
    for (int i = 0; i < 5; ++i)
        PlaceTw(barre[i], 150 + i * 1560 + (i >= 3 ? 4290 : 0), 6900, 1500, 870);
    // Teachers only, in the gap of the row.
    Btn_Atelier = CreeBouton(this, QStringLiteral("Btn_Atelier"), QStringLiteral("A&telier"),
                             QStringLiteral("Btn_Modifier"), QStringLiteral("Créer ou modifier des exercices."));
    // Placed at slot 3 without the shift, so it sits in the gap; TesteBoutons shows or hides it.
    PlaceTw(Btn_Atelier, 150 + 3 * 1560, 6900, 1500, 870);
}

// Right: the work panel of the logged-in member.
void Pupitre::CreeActivite()
{
    Support_Activite = new QFrame(this);
    Nomme(Support_Activite, QStringLiteral("Support_Activité"), QStringLiteral("Activités"));
    Support_Activite->setFrameShape(QFrame::StyledPanel);
    // Same rectangle as the free-choice panel; OuvreLibreChoix raises that panel over this one.
    PlaceTw(Support_Activite, 4950, 120, 7050, 6660);
    Etiq_Membre = CreeEtiquette(Support_Activite, QStringLiteral("Etiq_Membre"), QStringLiteral("Nom"),
                                QStringLiteral("Membre connecté"));
    Etiq_Membre->setFont(Fn_Police(QStringLiteral("Arial"), 12, true, true));
    PlaceTw(Etiq_Membre, 150, 90, 6750, 360);
    QLabel *guideActivite = CreeEtiquette(Support_Activite, QStringLiteral("Etiq_ConsigneActivite"),
                                          QStringLiteral("Choisissez un module de travail puis cliquez sur [Suite]"));
    PlaceTw(guideActivite, 150, 510, 6750, 300);
    Liste_Progressions =
        creeListe(Support_Activite, QStringLiteral("Liste_Progressions"), QStringLiteral("Modules de travail"),
                  Fn_Police(QStringLiteral("Courier New"), 9.75));
    PlaceTw(Liste_Progressions, 150, 840, 6750, 2520);
    Etiqu_ExerciceDescriptif = CreeEtiquette(Support_Activite, QStringLiteral("Etiqu_ExerciceDescriptif"), QString(),
                                             QStringLiteral("Travail suivant"));
    Etiqu_ExerciceDescriptif->setFont(Fn_Police(QStringLiteral("Arial"), 9.75, true));
    Etiqu_ExerciceDescriptif->setWordWrap(true);
    Etiqu_ExerciceDescriptif->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the seven lines of an exercise step's description.
    PlaceTw(Etiqu_ExerciceDescriptif, 150, 3450, 6750, 2070);
    LogoKVZ = CreeEtiquette(Support_Activite, QStringLiteral("LogoKVZ"), QString(), QStringLiteral("A propos..."));
    LogoKVZ->setToolTip(QStringLiteral("A propos..."));
    LogoKVZ->setCursor(Qt::PointingHandCursor);
    // Clicks on the logo are handled in eventFilter on mouse release, which shows the splash
    // again.
    LogoKVZ->installEventFilter(this);
    PlaceTw(LogoKVZ, 150, 5580, 1500, 930);
    Etiq_SiteWeb = CreeEtiquette(Support_Activite, QStringLiteral("Etiq_SiteWeb"), QStringLiteral("WEB"));
    Etiq_SiteWeb->setToolTip(QStringLiteral("Actualité du logiciel sur le site de l'auteur"));
    Etiq_SiteWeb->setFont(Fn_Police(QStringLiteral("Arial"), 9.75, true));
    Etiq_SiteWeb->setCursor(Qt::PointingHandCursor);
    // A mouse release on this label opens the product's web page in eventFilter.
    Etiq_SiteWeb->installEventFilter(this);
    PlaceTw(Etiq_SiteWeb, 1800, 6000, 900, 300);
    Btn_Suite = CreeBouton(Support_Activite, QStringLiteral("Btn_Suite"), QStringLiteral("&Suite"),
                           QStringLiteral("Btn_FlecheDroiteVerte"),
                           QStringLiteral("Accéder à l'exercice ou à la suite du travail."));
    PlaceTw(Btn_Suite, 4800, 5580, 2100, 930);
}

// The free-choice panel, over the work panel (hidden until opened).
void Pupitre::CreeLibreChoix()
{
    Support_LibreChoix = new QFrame(this);
    Nomme(Support_LibreChoix, QStringLiteral("Support_LibreChoix"), QStringLiteral("Libre choix"));
    Support_LibreChoix->setFrameShape(QFrame::StyledPanel);
    PlaceTw(Support_LibreChoix, 4950, 120, 7050, 6660);
    QLabel *guideLibre = CreeEtiquette(Support_LibreChoix, QStringLiteral("Etiq_ConsigneLibreChoix"),
                                       QStringLiteral("Cliquez sur les exercices précédés de =>"));
    guideLibre->setFont(Fn_Police(QStringLiteral("Arial"), 9.75, true));
    PlaceTw(guideLibre, 150, 90, 6750, 300);
    Liste_Exercices = creeListe(Support_LibreChoix, QStringLiteral("Liste_Exercices"), QStringLiteral("Exercices"),
                                Fn_Police(QStringLiteral("Arial"), 8.25));
    PlaceTw(Liste_Exercices, 150, 420, 6750, 4620);
    Liste_script = creeListe(Support_LibreChoix, QStringLiteral("Liste_script"), QStringLiteral("Lignes"),
                             Fn_Police(QStringLiteral("Arial"), 8.25));
    // Stays hidden: it holds the script lines of the free-choice list that ChargeListeLibreChoix
    // loads, next to the visible entries.
    Liste_script->setVisible(false);
    Etiq_Commentaire = CreeEtiquette(Support_LibreChoix, QStringLiteral("Etiq_Commentaire"), QString(),
                                     QStringLiteral("Disponibilité"));
    Etiq_Commentaire->setFont(Fn_Police(QStringLiteral("Arial"), 9.75, true));
    PlaceTw(Etiq_Commentaire, 150, 5130, 3000, 330);
    Btn_LibreChoixImprimer = CreeBouton(Support_LibreChoix, QStringLiteral("Btn_LibreChoixImprimer"),
                                        QStringLiteral("&Imprimer la liste"), QStringLiteral("Btn_Imprimer"),
                                        QStringLiteral("Ouvre la liste dans le Bloc-Note (ou le traitement de texte "
                                                       "par défaut) pour impression"));
    Btn_LibreChoixFermer = CreeBouton(Support_LibreChoix, QStringLiteral("Btn_LibreChoixFermer"),
                                      QStringLiteral("Retour modules"), QStringLiteral("Btn_FlecheRetour"));
    Btn_LibreChoixOk = CreeBouton(Support_LibreChoix, QStringLiteral("Btn_LibreChoixOk"), QStringLiteral("Suite"),
                                  QStringLiteral("Btn_FlecheDroiteVerte"));
    PlaceTw(Btn_LibreChoixImprimer, 150, 5580, 2250, 930);
    PlaceTw(Btn_LibreChoixFermer, 2475, 5580, 2250, 930);
    PlaceTw(Btn_LibreChoixOk, 4800, 5580, 2100, 930);
    // Ok is enabled only by SelectionLibreChoix for an available exercise, and printing only by
    // OuvreLibreChoix according to the member's rights.
    Btn_LibreChoixOk->setEnabled(false);
    Btn_LibreChoixImprimer->setEnabled(false);
    // Hidden until OuvreLibreChoix shows it; Escape, Retour modules and logout hide it again.
    Support_LibreChoix->setVisible(false);
}

void Pupitre::Connecte()
{
    connect(Liste_Membres, &QListWidget::itemSelectionChanged, this, &Pupitre::TesteBoutons);
    connect(Btn_MembreNouveau, &QPushButton::clicked, this, &Pupitre::NouveauMembre);
    connect(Btn_MembreConnexion, &QPushButton::clicked, this, &Pupitre::Connexion);
    connect(Btn_MembreDeconnexion, &QPushButton::clicked, this, &Pupitre::Deconnexion);
    connect(Btn_MembreModifier, &QPushButton::clicked, this, &Pupitre::ModifieMembre);
    connect(Btn_MembreSupprimer, &QPushButton::clicked, this, &Pupitre::SupprimeMembre);
    connect(Btn_MembreBilan, &QPushButton::clicked, this, &Pupitre::LanceBilans);
    connect(Liste_Progressions, &QListWidget::itemSelectionChanged, this, &Pupitre::SelectionProgression);
    // The lambda calls the action only when it is set, so an unset action leaves the button inert
    // instead of failing.
    connect(Btn_Suite, &QPushButton::clicked, this, [this] {
        if (ActionSuite) ActionSuite();
    });
    connect(Liste_Exercices, &QListWidget::itemSelectionChanged, this, &Pupitre::SelectionLibreChoix);
    connect(Btn_LibreChoixOk, &QPushButton::clicked, this, [this] {
        if (ActionLibreChoixOk) ActionLibreChoixOk();
    });
    // Closing only hides the panel; its loaded list is kept and reused the next time it opens.
    connect(Btn_LibreChoixFermer, &QPushButton::clicked, Support_LibreChoix, &QWidget::hide);
    connect(Btn_LibreChoixImprimer, &QPushButton::clicked, this, &Pupitre::ImprimeLibreChoix);
    connect(Btn_Parametrer, &QPushButton::clicked, this, [this] {
        // The dialog is modal; the progression list is reloaded whatever the dialog returns, since
        // the offered modules may have changed.
        SelectionModules fenetre(this);
        fenetre.exec();
        ChargeListeProgressions();
    });
    connect(Btn_Couleur, &QPushButton::clicked, this, [this] {
        GestionApparence fenetre(this);
        fenetre.exec();
        // Reapplies the colours, including the darker label text that Habille derives from the
        // buttons.
        Habille();
    });
    connect(Btn_ActualiserWeb, &QPushButton::clicked, this, [this] {
        if (ActionActualiserWeb) ActionActualiserWeb();
    });
    connect(Btn_Aide, &QPushButton::clicked, this, [] { OuvreDocument(Ch_FichierAide); });
    connect(Btn_Atelier, &QPushButton::clicked, this, &Pupitre::LanceAtelier);
    connect(Btn_Quitter, &QPushButton::clicked, this, &QWidget::close);
}

void Pupitre::Demarre(bool avecSplash)
{
    // Must run once after construction and before use: it sets the shared help path and resets the
    // session.
    NomLogiciel = QString::fromUtf8(kTitreProduit);
    setWindowTitle(NomLogiciel);
    if (avecSplash) {
        AfficheSplash(this, VarianteSplash::Principal);
        // Lets the splash paint before the rest of the start-up work runs.
        QCoreApplication::processEvents();
    }
    Ch_FichierAide = Chemins().dossierAides + QStringLiteral("index.htm");
    MembreConnecte = false;
    SonActif = true;
    Progression.ProposeRecommencer = true;
    Progression.NiveauExercice.clear();
    Habille();
    QPixmap logo;
    // The pixmap is scaled to the label's size, which PlaceTw set in CreeActivite; when the image
    // does not load, the label shows the product name as text.
    if (logo.load(Fn_CheminReel(Chemins().dossierBoutons + QStringLiteral("logokvz.gif"))))
        LogoKVZ->setPixmap(Fn_ImageALaTaille(logo, LogoKVZ->size(), LogoKVZ));
    else
        LogoKVZ->setText(QStringLiteral("Lexorama"));
    // Filling the member list also calls TesteBoutons, which sets the buttons for the logged-out
    // state.
    ChargeListeMembres();
}

void Pupitre::Habille()
{
    HabilleFenetre(this);
    // The two labels take a darker shade of the button colour so they follow the chosen colours;
    // Habille runs again after the colour dialog.
    const QColor sombre = Fn_CouleurAssombrie(Btn_Quitter->palette().color(QPalette::Button), 160);
    texteColore(Etiq_Membre, sombre);
    texteColore(Etiqu_ExerciceDescriptif, sombre);
}

QString Pupitre::entreeMembre() const { return selection(Liste_Membres); }

// True only when the selected progression is the very file held in Progression.Suivi and its
// script is not empty; after a list refill or a failed selection, Suite therefore stays off.
bool Pupitre::progressionChargee() const
{
    const QString entree = selection(Liste_Progressions);
    return !entree.isEmpty() && !Progression.Suivi.ScriptProgression.isEmpty() &&
           Progression.Suivi.FichierProgression ==
               QStringLiteral("Progressions") + Fn_Separateur() + Fn_FichierDeProgression(entree);
}

// Runs after any state change; it reads MembreConnecte, the profile, both list selections and
// SuiteAutorisee, so these must be updated before calling it.
void Pupitre::TesteBoutons()
{
    // After logout the profile is empty, so e is false; only a loaded "ELV" profile counts as a
    // pupil.
    const bool e = Membre.ProfilMembre == QLatin1String("ELV");
    // "&Suite" needs the selected progression loaded, and a step left to run in it.
    const EtatBoutons b =
        Fn_EtatBoutons(MembreConnecte, e, !entreeMembre().isEmpty(), progressionChargee() && SuiteAutorisee);
    Liste_Membres->setEnabled(b.listeMembres);
    Btn_MembreNouveau->setEnabled(b.nouveau);
    Btn_MembreConnexion->setEnabled(b.connexion);
    Btn_MembreDeconnexion->setEnabled(b.deconnexion);
    Btn_MembreModifier->setEnabled(b.modifier);
    Btn_MembreSupprimer->setEnabled(b.supprimer);
    Btn_MembreBilan->setEnabled(b.bilan);
    Btn_Couleur->setEnabled(b.gestion);
    Btn_ActualiserWeb->setEnabled(b.gestion);
    Btn_Parametrer->setEnabled(b.gestion);
    // Atelier is hidden rather than disabled, and the whole work panel hides when nobody is logged
    // in.
    Btn_Atelier->setVisible(b.gestion);
    Support_Activite->setVisible(b.activite);
    Btn_Suite->setEnabled(b.suite);
}

void Pupitre::ChargeListeMembres()
{
    remplit(Liste_Membres, Fn_ListeMembres(Chemins().dossierMembres), kLargeurNomMembre);
    TesteBoutons();
}

// Selects the first entry whose file-name part equals fichier; when none matches, the list is left
// as it is (after a refill, with nothing selected). Selection signals are not blocked here, so
// TesteBoutons runs.
void Pupitre::PointeMembre(const QString &fichier)
{
    for (int i = 0; i < Liste_Membres->count(); ++i)
        if (Fn_FichierDeEntree(Liste_Membres->item(i)->data(Qt::UserRole).toString()) == fichier) {
            Liste_Membres->setCurrentRow(i);
            Liste_Membres->item(i)->setSelected(true);
            return;
        }
}

void Pupitre::Connexion()
{
    const QString entree = entreeMembre();
    if (entree.isEmpty()) return;
    // Set before the checks below and kept when they refuse the login.
    Ch_FichierMembre = Chemins().dossierMembres + Fn_FichierDeEntree(entree);
    // A file that is not a member record opens nothing: it would log in a
    // member without name, password or profile.
    if (Fn_LitMembre(Ch_FichierMembre).etat != LectureMembre::Membre) {
        MessageAttention(windowTitle(), QStringLiteral("Cette fiche ne peut pas être importée !"));
        return;
    }
    // A record with its own password asks for it; a teacher or administrator record without one
    // asks for the generic teacher password; a pupil record without one logs in at once.
    const QString p = Fn_ExtraisMotPasse(Ch_FichierMembre);
    if (!p.isEmpty()) {
        const QString reponse = Fn_DemandeMotPasse(QStringLiteral("Mot de passe : ") + Fn_NomDeEntree(entree), this);
        if (!Fn_MotPasseAccepte(reponse, p)) return; // refused without a word
    } else if (Fn_ProfilGestion(Ch_FichierMembre)) {
        // A teacher's record without password is not left open to everyone.
        const QString reponse = Fn_DemandeMotPasse(QStringLiteral("Mot de passe Enseignant Générique"), this);
        if (!Fn_EstMotPasseGenerique(reponse)) return;
    }
    // Only the fields whose elements are present are set; the validity test below guards against a
    // record without an identifier.
    ChargeMembre(Ch_FichierMembre, Membre);
    // The identifier names the member's files: a record without a valid one
    // opens no session, so nothing is ever written under its name.
    if (!Fn_IdentifiantValide(Membre.IdentifiantMembre)) {
        // Resetting Membre drops the fields just loaded, so a refused record leaves no partial
        // member behind.
        Membre = EtatMembre{};
        MessageAttention(windowTitle(), QStringLiteral("L'identifiant de cette fiche n'est pas valide : ce membre ne "
                                                       "peut pas se connecter."));
        return;
    }
    if (Membre.ProfilMembre.isEmpty())
        Membre.ProfilMembre = QStringLiteral("ELV"); // no profile given: the pupil's rights
    Etiq_Membre->setText(QStringLiteral("Nom : ") + Membre.NomMembre + QLatin1Char(' ') + Membre.PrenomMembre +
                         QStringLiteral(" (") + Membre.ProfilMembre + QLatin1Char(')'));
    AnnonceChangement(Etiq_Membre);
    MembreConnecte = true;
    // At the first login the progression list is still empty and gets loaded; otherwise a
    // progression already selected and loaded gets its follow-up reloaded for the new member.
    if (Liste_Progressions->count() == 0)
        ChargeListeProgressions();
    else if (progressionChargee() && ChargeSuivi)
        ChargeSuivi();
    TesteBoutons();
}

void Pupitre::Deconnexion()
{
    // The current-user file sits in Lx_Echg under the folder that Fn_DossierSpecial(5) returns; it
    // is removed only when present.
    const QString courant = Fn_DossierSpecial(5) + Fn_Separateur() + QStringLiteral("Lx_Echg") + Fn_Separateur() +
                            QStringLiteral("UtilisateurCourant.txt");
    if (QFile::exists(courant)) QFile::remove(courant);
    Ch_FichierMembre.clear();
    Membre = EtatMembre{};
    // The retry offer and the last note belong to the member who leaves.
    Progression.DejaRecommence = false;
    Progression.Suivi.NoteDerniere = 0;
    Etiqu_ExerciceDescriptif->clear();
    Etiq_Membre->clear();
    // A later login starts with the free-choice panel closed; TesteBoutons then hides the work
    // panel and unlocks the member list.
    Support_LibreChoix->hide();
    MembreConnecte = false;
    TesteBoutons();
}

void Pupitre::NouveauMembre()
{
    Saisie_Utilisateur fenetre(this);
    // An empty path opens a blank form for a new record; the list reloads only when the form is
    // accepted.
    fenetre.Ouvre(QString());
    if (fenetre.exec() == QDialog::Accepted) ChargeListeMembres();
}

void Pupitre::ModifieMembre()
{
    const QString fichier = Fn_FichierDeEntree(entreeMembre());
    if (fichier.isEmpty()) return;
    const QString chemin = Chemins().dossierMembres + fichier;
    {
        // The braces end the form before the list is reloaded and the record is read again.
        Saisie_Utilisateur fenetre(this);
        fenetre.Ouvre(chemin);
        if (fenetre.exec() != QDialog::Accepted) return;
    }
    ChargeListeMembres();
    // Reselecting must come before Connexion, which reads the selected entry; if the edited file
    // is no longer listed, nothing is selected and Connexion returns, leaving the member logged
    // out.
    PointeMembre(fichier);
    if (MembreConnecte && chemin == Ch_FichierMembre) {
        // Logging the same member out and in again reloads the saved changes (name, password,
        // profile) into the session and the label.
        Deconnexion();
        Connexion();
    }
}

void Pupitre::SupprimeMembre()
{
    const QString entree = entreeMembre();
    if (entree.isEmpty()) return;
    const QString chemin = Chemins().dossierMembres + Fn_FichierDeEntree(entree);
    // Deleting one's own record gets an error-icon warning instead of the plain question.
    const bool propre = chemin == Ch_FichierMembre;
    const int r = propre ? Message(IconeMessage::Erreur, windowTitle(),
                                   QStringLiteral("Attention ! Vous allez supprimer votre propre fiche. On continue ?"),
                                   QMessageBox::Yes | QMessageBox::No, this)
                         : Message(IconeMessage::Question, windowTitle(),
                                   QStringLiteral("Etes-vous sûr de vouloir supprimer ce Membre ?"),
                                   QMessageBox::Yes | QMessageBox::No, this);
    if (r != QMessageBox::Yes) return;
    // A failed removal counts only when the file is still there, so a record already gone is
    // treated as deleted.
    if (!QFile::remove(Fn_CheminNatif(chemin)) && QFile::exists(Fn_CheminNatif(chemin))) {
        MessageErreur(windowTitle(), QStringLiteral("La fiche n'a pas pu être supprimée :") + RetourLigne + chemin);
        return;
    }
    // Without a valid identifier in its name the record had no files of its
    // own: a search on anything else could offer other members' files.
    const QString identifiant = Fn_IdentifiantDeChemin(chemin);
    if (!identifiant.isEmpty()) {
        // The search dialog gets three keyed lines: a filter made of the identifier followed by
        // "*.*", the results folder to start from, and the member's name.
        WinSeek fenetre(QStringLiteral("[FILTRE]") + identifiant + QStringLiteral("*.*") + RetourLigne +
                            QStringLiteral("[DOSSIER_DEPART]") + Chemins().dossierBilans + RetourLigne +
                            QStringLiteral("[NOM]") + Fn_NomDeEntree(entree),
                        this);
        fenetre.exec();
    }
    // Logout comes after the deletion and the search, and the list reload comes last so the
    // deleted entry disappears.
    if (propre) Deconnexion();
    ChargeListeMembres();
}

void Pupitre::LanceBilans()
{
    const QString script = Fn_DossierTemporaire() + kNomFichierEchange;
    // Each value goes through Fn_ValeurLigne before being written as a keyed line of the exchange
    // script read by RevueBilans.
    SauveScript(script, QStringLiteral("[IDENTIFIANT]") + Fn_ValeurLigne(Membre.IdentifiantMembre) + RetourLigne +
                            QStringLiteral("[NOM]") + Fn_ValeurLigne(Membre.NomMembre) + RetourLigne +
                            QStringLiteral("[PRENOM]") + Fn_ValeurLigne(Membre.PrenomMembre) + RetourLigne +
                            QStringLiteral("[PROFIL]") + Fn_ValeurLigne(Membre.ProfilMembre) + RetourLigne);
    // The window hides while the results program runs; processEvents lets the hide take effect
    // before LanceEtAttend, and the window shows again once it returns.
    hide();
    QCoreApplication::processEvents();
    LanceEtAttend(Chemins().dossierModules + QStringLiteral("RevueBilans"), {script});
    show();
}

void Pupitre::LanceAtelier()
{
    const QString programme = Chemins().dossierModules + QStringLiteral("Lx_Atelier");
    // A missing workshop program gives a message naming the modules folder instead of a failed
    // launch.
    if (!Fn_FichierExiste(programme)) {
        MessageAttention(
            NomLogiciel,
            QStringLiteral("L'atelier (Lx_Atelier) n'est pas installé dans « %1 ».").arg(Chemins().dossierModules));
        return;
    }
    hide();
    QCoreApplication::processEvents();
    LanceEtAttend(programme);
    show();
    // The progression list is reloaded after the workshop returns, since its exercises may have
    // changed.
    ChargeListeProgressions();
}

void Pupitre::ChargeListeProgressions()
{
    const QString liste = Chemins().dossierDroits + Fn_NomListeExercices();
    // A saved list in the rights folder gives the offered progressions; without it the
    // progressions are scanned from the volumes folder.
    if (Fn_FichierExiste(liste)) {
        remplit(Liste_Progressions, Fn_ProgressionsOffertes(liste), kLargeurProgression);
        Etiqu_ExerciceDescriptif->clear();
        // A single entry is selected at once, and since signals are live here SelectionProgression
        // loads it.
        if (Liste_Progressions->count() == 1) Liste_Progressions->item(0)->setSelected(true);
    } else {
        ConstitueListeProgressions();
    }
    TesteBoutons();
}

void Pupitre::ConstitueListeProgressions()
{
    const QStringList entrees =
        Fn_ScanneProgressions(Chemins().dossierVolumes + QStringLiteral("Progressions") + Fn_Separateur());
    remplit(Liste_Progressions, entrees, kLargeurProgression);
    Etiqu_ExerciceDescriptif->clear();
    // The scanned list is saved only when the rights folder exists, so the next
    // ChargeListeProgressions reads that file instead of scanning again.
    if (Fn_EstDossier(Chemins().dossierDroits))
        SauveScript(Chemins().dossierDroits + Fn_NomListeExercices(), Fn_TexteListeExercices(entrees));
}

void Pupitre::SelectionProgression()
{
    const QString entree = selection(Liste_Progressions);
    if (!entree.isEmpty()) {
        // The path stays relative to the volumes folder ("Progressions" + separator + file), the
        // form progressionChargee compares against.
        const QString fichier = QStringLiteral("Progressions") + Fn_Separateur() + Fn_FichierDeProgression(entree);
        if (Fn_FichierExiste(Fn_CheminDans(Chemins().dossierVolumes, fichier))) {
            Progression.Suivi.FichierProgression = fichier;
            // The free-choice list belongs to the previous progression; emptying it makes
            // OuvreLibreChoix load the new one.
            remplit(Liste_Exercices, {});
            ListeLibreChoix = LibreChoix{};
            Liste_script->clear();
            Progression.Suivi.ScriptProgression =
                Fn_ChargeScript(Chemins().dossierVolumes + Progression.Suivi.FichierProgression);
            // A new selection allows Suite again; ChargeSuivi, when set, then loads the member's
            // follow-up for this progression.
            SuiteAutorisee = true;
            if (ChargeSuivi) ChargeSuivi();
        } else {
            // Nothing is loaded: what the panel showed was another progression's.
            Etiqu_ExerciceDescriptif->setText(QStringLiteral("\nCe module de travail n'est pas disponible."));
        }
    }
    TesteBoutons();
}

void Pupitre::ChargeListeLibreChoix(const QString &chemin)
{
    // Everything is cleared first, so a missing file leaves empty lists rather than the previous
    // progression's.
    remplit(Liste_Exercices, {});
    Liste_script->clear();
    ListeLibreChoix = LibreChoix{};
    if (!Fn_FichierExiste(chemin)) return;
    ListeLibreChoix = Fn_ChargeLibreChoix(chemin);
    DescriptionLibreChoix = ListeLibreChoix.description;
    Liste_script->addItems(ListeLibreChoix.script);
    // Exercise entries are shown whole, without a visible width.
    remplit(Liste_Exercices, ListeLibreChoix.entrees);
}

void Pupitre::OuvreLibreChoix()
{
    // The list is loaded only when empty and then kept until SelectionProgression clears it.
    if (Liste_Exercices->count() == 0)
        ChargeListeLibreChoix(Chemins().dossierVolumes + Progression.Suivi.FichierProgression);
    // Printing is enabled according to the IMPRIMER right of the member's profile.
    Btn_LibreChoixImprimer->setEnabled(Fn_Droit(Membre.ProfilMembre, QStringLiteral("IMPRIMER")));
    Support_LibreChoix->show();
    Support_LibreChoix->raise();
}

void Pupitre::SelectionLibreChoix()
{
    const QString entree = selection(Liste_Exercices);
    if (entree.isEmpty()) return;
    auto montre = [this](bool disponible, const QString &texte, const QColor &couleur) {
        Btn_LibreChoixOk->setEnabled(disponible);
        Etiq_Commentaire->setText(texte);
        texteColore(Etiq_Commentaire, couleur);
    };
    LigneLibreChoix = Fn_LigneDeEntree(ListeLibreChoix, entree);
    // Entries without the exercise mark, or with no matching line, cannot be chosen: Ok goes off
    // and the comment is blanked.
    if (!entree.startsWith(kMarqueExercice) || LigneLibreChoix.isEmpty()) {
        LigneLibreChoix.clear();
        montre(false, QString(), Qt::black);
        return;
    }
    const QString paquet = Fn_CheminPaquet(Chemins().dossierVolumes, LigneLibreChoix);
    const QString genre = Fn_LitValeur(QStringLiteral("[EXERCICE]"), Fn_LigneEnScript(LigneLibreChoix));
    // Available only when the exercise's package file exists and the module named by its
    // [EXERCICE] value is installed; otherwise the line is cleared so Ok has nothing to run.
    if (Fn_FichierExiste(Fn_CheminReel(paquet)) && Fn_ModuleInstalle(genre)) {
        montre(true, QStringLiteral("Disponible"), QColor(0, 128, 0));
    } else {
        LigneLibreChoix.clear();
        montre(false, QStringLiteral("Absent"), QColor(255, 0, 0));
    }
}

void Pupitre::ImprimeLibreChoix()
{
    QStringList entrees;
    for (int i = 0; i < Liste_Exercices->count(); ++i)
        entrees.append(Liste_Exercices->item(i)->data(Qt::UserRole).toString());
    // Only a pupil's name is printed on the list; other profiles print it without a name.
    const QString eleve = Membre.ProfilMembre == QLatin1String("ELV")
                              ? Membre.NomMembre + QLatin1Char(' ') + Membre.PrenomMembre
                              : QString();
    const QString dossier = Fn_DossierSpecial(5) + Fn_Separateur() + QStringLiteral("Lx_Echg") + Fn_Separateur();
    const QString fichier = dossier + QStringLiteral("LibreChoix.txt");
    // The exchange folder is created before writing, since the write fails without it.
    CreeArborescence(dossier);
    if (!SauveScript(fichier, Fn_TexteImprimable(eleve, DescriptionLibreChoix, entrees))) {
        MessageErreur(windowTitle(), QStringLiteral("La liste n'a pas pu être écrite :") + RetourLigne + fichier);
        return;
    }
    // Lets pending events run before the document opens.
    QCoreApplication::processEvents();
    OuvreDocument(fichier);
}

void Pupitre::keyPressEvent(QKeyEvent *e)
{
    // F1 opens help only when the file exists, and is consumed either way.
    if (e->key() == Qt::Key_F1) {
        if (Fn_FichierExiste(Ch_FichierAide)) OuvreDocument(Ch_FichierAide);
        return;
    }
    // Escape and Enter act only while the free-choice panel is visible; Enter clicks Ok only when
    // Ok is enabled.
    if (Support_LibreChoix->isVisible()) {
        if (e->key() == Qt::Key_Escape) {
            Btn_LibreChoixFermer->click();
            return;
        }
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && Btn_LibreChoixOk->isEnabled()) {
            Btn_LibreChoixOk->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

bool Pupitre::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Only the keys that keyPressEvent handles are taken from the children: F1 always, Escape
        // and Enter while the free-choice panel is visible.
        const bool pourFenetre =
            k->key() == Qt::Key_F1 ||
            (Support_LibreChoix->isVisible() &&
             (k->key() == Qt::Key_Escape || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter));
        if (pourFenetre) {
            keyPressEvent(k);
            // Returning true keeps the key from the child, so while the panel is visible Enter
            // never reaches a list or button, even when Ok is disabled.
            return true;
        }
    } else if (e->type() == QEvent::MouseButtonRelease) {
        // Mouse releases on the logo and on the web label act as clicks; on other widgets they
        // pass on unchanged.
        if (o == LogoKVZ) {
            AfficheSplash(this, VarianteSplash::Principal);
            return true;
        }
        if (o == Etiq_SiteWeb) {
            OuvreAdresseWeb(QString::fromUtf8(kAdressePageProduit), Ch_FichierAide);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

#include "moc_Pupitre.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
