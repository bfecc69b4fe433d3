/*
 * Main window of the package editor. The left panel holds the description, the parameters and the
 * screen list. The right side shows a scrolling form for the selected screen, built from the
 * kind's field table, and tabs for problems and for the try result. Every edit goes to `m_paquet`
 * through Change, ChangeMeta or ChangeParametre. The package's Change_ signal then refills the
 * boxes and restarts a 300 ms check, so the window never keeps values of its own. `m_remplissage`
 * is set while boxes are filled by code, so handlers that check it do not send those values back
 * as edits.
 */
#include "atelier/src/FenetreAtelier.h"
#include "common/rtf/BoiteRTF.h"
#include "common/core/Cp1252.h"
#include "common/ui/GlobalLexorama.h"
#include "common/journal/Journal.h"
#include "common/ui/MessageBox.h"
#include "common/core/Nombres.h"
#include "common/ui/Plateforme.h"
#include "common/rtf/RtfLecteur.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QRegularExpression>
#include <QTextCursor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Used both for the window title and as the caption of every message box.
const QString kTitre = QStringLiteral("Lexorama - Atelier");
// Red marks errors and orange marks warnings, in the problem list and in the labels under each
// field.
const QColor kRouge(170, 0, 0);
const QColor kOrange(150, 80, 0);

// Auto-default is turned off so that pressing Enter in a form box does not also press a nearby
// button.
QPushButton *bouton(QWidget *parent, const QString &nom, const QString &texte, const QString &bulle = {})
{
    auto *b = new QPushButton(texte, parent);
    b->setToolTip(bulle);
    Nomme(b, nom, texte);
    b->setAutoDefault(false);
    return b;
}

// File dialog filter for a field's file sort. SorteFichier::Aucune falls through to all files.
QString filtre(SorteFichier s)
{
    switch (s) {
    case SorteFichier::Image:
        return QStringLiteral("Images (*.gif *.png *.jpg *.jpeg *.bmp)");
    case SorteFichier::Son:
        return QStringLiteral("Sons (*.wav *.mp3 *.ogg *.mpg *.mpeg)");
    case SorteFichier::Rtf:
        return QStringLiteral("Documents RTF (*.rtf)");
    default:
        return QStringLiteral("Tous les fichiers (*)");
    }
}

// An empty value shows 12 for the text size and 0 for other numbers. Otherwise the text goes
// through Fn_Entier. The 12 matters because the size box's range starts at 1, so 0 would show as
// 1.
int valeurNombre(const QString &element, const QString &valeur)
{
    if (valeur.trimmed().isEmpty()) return element == u"Data.Taille" ? 12 : 0;
    return Fn_Entier(valeur);
}
} // namespace

FenetreAtelier::FenetreAtelier(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(kTitre);
    setObjectName(QStringLiteral("FenetreAtelier"));
    // Single-shot timer: each start() restarts it, so a burst of edits leads to one check 300 ms
    // after the last one.
    m_verification = new QTimer(this);
    m_verification->setSingleShot(true);
    m_verification->setInterval(300);
    connect(m_verification, &QTimer::timeout, this, &FenetreAtelier::verifie);

    auto *centre = new QSplitter(Qt::Horizontal, this);
    auto *gauche = new QWidget(centre);
    creeDescription(gauche);

    auto *droite = new QSplitter(Qt::Vertical, centre);
    m_defilement = new QScrollArea(droite);
    m_defilement->setWidgetResizable(true);
    Nomme(m_defilement, QStringLiteral("Support_Ecran"), QStringLiteral("Écran"));
    m_onglets = new QTabWidget(droite);
    Nomme(m_onglets, QStringLiteral("Onglets"), QStringLiteral("Problèmes et essai"));
    // Each item stores the problem's 1-based screen number and its element, which the activation
    // handler below uses to jump to the field.
    Liste_Problemes = new QListWidget(m_onglets);
    Nomme(Liste_Problemes, QStringLiteral("Liste_Problemes"), QStringLiteral("Problèmes"));
    Liste_Problemes->setWordWrap(true);
    m_onglets->addTab(Liste_Problemes, QStringLiteral("&Problèmes"));
    auto *essai = new QWidget(m_onglets);
    auto *le = new QVBoxLayout(essai);
    auto *ligneEssai = new QHBoxLayout;
    Btn_Essayer = bouton(essai, QStringLiteral("Btn_Essayer"), QStringLiteral("E&ssayer (F5)"),
                         QStringLiteral("Jouer l'exercice comme un élève, à partir de l'écran affiché"));
    Etiq_Score = new QLabel(QStringLiteral("Pas encore essayé."), essai);
    Nomme(Etiq_Score, QStringLiteral("Etiq_Score"), QStringLiteral("Score"));
    ligneEssai->addWidget(Btn_Essayer);
    ligneEssai->addWidget(Etiq_Score, 1);
    le->addLayout(ligneEssai);
    Boite_Rapport = new BoiteRTF(essai);
    Boite_Rapport->Verrouille(true);
    Nomme(Boite_Rapport, QStringLiteral("Boite_Rapport"), QStringLiteral("Rapport de l'essai"));
    le->addWidget(Boite_Rapport, 1);
    m_onglets->addTab(essai, QStringLiteral("&Résultat de l'essai"));
    // The vertical split gives the form three parts to the tabs' one. The horizontal split gives
    // the left panel 2 parts to 5. The large sizes only set the starting proportions.
    droite->setStretchFactor(0, 3);
    droite->setStretchFactor(1, 1);
    droite->setSizes({3000, 1000});
    centre->setStretchFactor(0, 2);
    centre->setStretchFactor(1, 5);
    centre->setSizes({2000, 5000});
    setCentralWidget(centre);
    connect(Btn_Essayer, &QPushButton::clicked, this, &FenetreAtelier::Essaie);
    connect(Liste_Problemes, &QListWidget::itemActivated, this, [this](QListWidgetItem *i) {
        const int ecran = i->data(Qt::UserRole).toInt();
        const QString element = i->data(Qt::UserRole + 1).toString();
        // The screen is selected first so the form shows that screen before its editor is looked
        // up. A rebuilt form refills `m_editeurs`.
        if (ecran > 0) ChoisitEcran(ecran - 1);
        // A screen number of 0 or less points to a package-wide problem, so focus goes to the
        // matching description box in `m_meta`.
        QWidget *w = ecran > 0 ? m_editeurs.value(element) : static_cast<QWidget *>(m_meta.value(element));
        if (w) {
            m_defilement->ensureWidgetVisible(w);
            w->setFocus();
        }
    });

    creeMenus();
    statusBar();
    // Order matters: the description and form are refilled from the package, then the title shows
    // the modified star, then the check timer restarts.
    connect(&m_paquet, &PaquetAtelier::Change_, this, [this] {
        remplitDescription();
        remplitFormulaire();
        actualiseTitre();
        m_verification->start();
    });
    // Structural changes such as adding, removing or moving screens rebuild the whole list. Value
    // changes only update the summary texts in remplitDescription.
    connect(&m_paquet, &PaquetAtelier::EcransChanges, this, &FenetreAtelier::remplitEcrans);
    connect(&m_paquet, &PaquetAtelier::SauvegardeAutoEcrite, this,
            [this] { statusBar()->showMessage(QStringLiteral("Sauvegarde automatique faite."), 3000); });
    setEnabled(true);
    // With no package open, this builds the placeholder form that invites opening or creating one.
    construitFormulaire();
    actualiseTitre();
    // The window fits the screen it opens on, its text grows with it.
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        QFont police = font();
        police.setPointSizeF(std::clamp(9.0 * r.height() / 800.0, 9.0, 14.0));
        setFont(police);
        resize(r.size() * 0.9);
        move(r.center() - rect().center());
    }
    NommeAccessibles(this);
}

void FenetreAtelier::creeMenus()
{
    QMenu *fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    // Every action gets an object name, because the screen buttons in creeDescription look actions
    // up by that name with findChild. Renaming one here breaks its button.
    auto action = [this](QMenu *menu, const QString &nom, const QString &texte, const QKeySequence &touche,
                         auto fonction) {
        QAction *a = menu->addAction(texte);
        a->setObjectName(nom);
        a->setShortcut(touche);
        connect(a, &QAction::triggered, this, fonction);
        return a;
    };
    action(fichier, QStringLiteral("Action_Nouveau"), QStringLiteral("&Nouveau…"), QKeySequence::New,
           &FenetreAtelier::nouveauDialogue);
    action(fichier, QStringLiteral("Action_Ouvrir"), QStringLiteral("&Ouvrir…"), QKeySequence::Open,
           &FenetreAtelier::ouvreDialogue);
    action(fichier, QStringLiteral("Action_Enregistrer"), QStringLiteral("&Enregistrer"), QKeySequence::Save,
           [this] { Enregistre(); });
    action(fichier, QStringLiteral("Action_EnregistrerSous"), QStringLiteral("Enregistrer &sous…"),
           QKeySequence(QStringLiteral("Ctrl+Shift+S")), &FenetreAtelier::enregistreSous);
    fichier->addSeparator();
    action(fichier, QStringLiteral("Action_Quitter"), QStringLiteral("&Quitter"),
           QKeySequence(QStringLiteral("Ctrl+Q")), [this] { close(); });

    QMenu *edition = menuBar()->addMenu(QStringLiteral("É&dition"));
    // Undo and redo come from the package's undo stack. Their text and enabled state follow what
    // is on that stack.
    QAction *annuler = m_paquet.Pile()->createUndoAction(this, QStringLiteral("Annuler"));
    annuler->setObjectName(QStringLiteral("Action_Annuler"));
    annuler->setShortcut(QKeySequence::Undo);
    QAction *retablir = m_paquet.Pile()->createRedoAction(this, QStringLiteral("Rétablir"));
    retablir->setObjectName(QStringLiteral("Action_Retablir"));
    retablir->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    edition->addAction(annuler);
    edition->addAction(retablir);

    QMenu *ecrans = menuBar()->addMenu(QStringLiteral("É&crans"));
    action(ecrans, QStringLiteral("Action_AjouterEcran"), QStringLiteral("&Ajouter un écran"),
           QKeySequence(QStringLiteral("Ctrl+Shift+N")), [this] {
               // A negative index means the package refused the new screen. The message states the
               // limit as 99 screens.
               const int n = m_paquet.AjouteEcran(EcranCourant());
               if (n < 0)
                   MessageAttention(kTitre, QStringLiteral("Un exercice a au plus 99 écrans."));
               else
                   ChoisitEcran(n);
           });
    action(ecrans, QStringLiteral("Action_DupliquerEcran"), QStringLiteral("&Dupliquer l'écran"),
           QKeySequence(QStringLiteral("Ctrl+D")), [this] {
               const int n = m_paquet.DupliqueEcran(EcranCourant());
               if (n < 0)
                   MessageAttention(kTitre, QStringLiteral("Un exercice a au plus 99 écrans."));
               else
                   ChoisitEcran(n);
           });
    action(ecrans, QStringLiteral("Action_SupprimerEcran"), QStringLiteral("&Supprimer l'écran"),
           QKeySequence(QStringLiteral("Ctrl+Del")), [this] {
               // After a deletion the same row is selected, or the new last one. Deleting the
               // fifth of five (row 4) selects row 3. With no screen left this gives -1, which
               // ChoisitEcran ignores.
               const int n = EcranCourant();
               if (n < 0) return;
               m_paquet.SupprimeEcran(n);
               ChoisitEcran(std::min(n, m_paquet.NbEcrans() - 1));
           });
    action(ecrans, QStringLiteral("Action_MonterEcran"), QStringLiteral("&Monter l'écran"),
           QKeySequence(QStringLiteral("Alt+Up")), [this] {
               const int n = EcranCourant();
               // The first screen cannot move up, and nothing is done when no screen is selected.
               if (n <= 0) return;
               m_paquet.DeplaceEcran(n, n - 1);
               ChoisitEcran(n - 1);
           });
    action(ecrans, QStringLiteral("Action_DescendreEcran"), QStringLiteral("D&escendre l'écran"),
           QKeySequence(QStringLiteral("Alt+Down")), [this] {
               const int n = EcranCourant();
               // The last screen cannot move down.
               if (n < 0 || n + 1 >= m_paquet.NbEcrans()) return;
               m_paquet.DeplaceEcran(n, n + 1);
               ChoisitEcran(n + 1);
           });
    QMenu *essai = menuBar()->addMenu(QStringLiteral("Ess&ai"));
    action(essai, QStringLiteral("Action_Essayer"), QStringLiteral("E&ssayer à partir de cet écran"),
           QKeySequence(Qt::Key_F5), &FenetreAtelier::Essaie);
}

void FenetreAtelier::creeDescription(QWidget *panneau)
{
    auto *l = new QVBoxLayout(panneau);
    Etiq_Genre = new QLabel(panneau);
    Nomme(Etiq_Genre, QStringLiteral("Etiq_Genre"), QStringLiteral("Genre"));
    l->addWidget(Etiq_Genre);

    auto *description = new QGroupBox(QStringLiteral("Description de l'exercice"), panneau);
    Nomme(description, QStringLiteral("Cadre_Description"), QStringLiteral("Description"));
    auto *f = new QFormLayout(description);
    // One line box per description field, keyed by `cle` in `m_meta`. textEdited fires only on
    // typing, never on setText, so refilling a box does not echo its value back to the package.
    for (const ChampMeta &c : Fn_ChampsMeta()) {
        auto *e = new QLineEdit(description);
        e->setMaxLength(1000);
        Nomme(e, QStringLiteral("Saisie_") + c.cle, c.libelle);
        if (c.cle == u"EXE.NIVEAUCLASSE") e->setPlaceholderText(QStringLiteral("par exemple « 08.00 CE2 »"));
        auto *etiquette = new QLabel(c.libelle + QStringLiteral(" :"), description);
        etiquette->setBuddy(e);
        etiquette->setWordWrap(true);
        f->addRow(etiquette, e);
        m_meta.insert(c.cle, e);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this,
                [this, cle = c.cle](const QString &t) { m_paquet.ChangeMeta(cle, t); });
    }
    // clicked fires only on a user click, not on setChecked, so remplitDescription can tick these
    // boxes without recording a change.
    for (const ParametreExercice &p : Fn_ParametresExercice()) {
        auto *c = new QCheckBox(p.libelle, description);
        Nomme(c, QStringLiteral("Coche_") + p.element, p.libelle);
        f->addRow(c);
        m_parametres.insert(p.element, c);
        connect(c, &QCheckBox::clicked, this,
                [this, e = p.element](bool actif) { m_paquet.ChangeParametre(e, actif); });
    }
    l->addWidget(description);

    auto *cadreEcrans = new QGroupBox(QStringLiteral("Écrans"), panneau);
    Nomme(cadreEcrans, QStringLiteral("Cadre_Ecrans"), QStringLiteral("Écrans"));
    auto *le = new QVBoxLayout(cadreEcrans);
    Liste_Ecrans = new QListWidget(cadreEcrans);
    Nomme(Liste_Ecrans, QStringLiteral("Liste_Ecrans"), QStringLiteral("Écrans"));
    le->addWidget(Liste_Ecrans, 1);
    auto *boutons = new QGridLayout;
    const struct {
        const char *nom, *action;
        QString texte;
    } b[] = {{"Btn_AjouterEcran", "Action_AjouterEcran", QStringLiteral("Ajouter")},
             {"Btn_DupliquerEcran", "Action_DupliquerEcran", QStringLiteral("Dupliquer")},
             {"Btn_SupprimerEcran", "Action_SupprimerEcran", QStringLiteral("Supprimer")},
             {"Btn_MonterEcran", "Action_MonterEcran", QStringLiteral("Monter")},
             {"Btn_DescendreEcran", "Action_DescendreEcran", QStringLiteral("Descendre")}};
    // Five buttons in a three-column grid: Ajouter, Dupliquer and Supprimer on the first row,
    // Monter and Descendre on the second. Each triggers the menu action of the same name, so it
    // runs the same checks as the shortcut.
    for (int i = 0; i < 5; ++i) {
        QPushButton *p = bouton(cadreEcrans, QString::fromLatin1(b[i].nom), b[i].texte);
        boutons->addWidget(p, i / 3, i % 3);
        connect(p, &QPushButton::clicked, this, [this, a = QString::fromLatin1(b[i].action)] {
            if (auto *action = findChild<QAction *>(a)) action->trigger();
        });
    }
    le->addLayout(boutons);
    l->addWidget(cadreEcrans, 1);
    connect(Liste_Ecrans, &QListWidget::currentRowChanged, this, &FenetreAtelier::montreEcran);
}

// currentRow is -1 when nothing is selected. A row past the package's screen count, in a list not
// yet refreshed, also gives -1.
int FenetreAtelier::EcranCourant() const
{
    const int n = Liste_Ecrans->currentRow();
    return n < m_paquet.NbEcrans() ? n : -1;
}

// Rows out of range, including -1, are ignored, so callers can pass a computed index without
// checking it.
void FenetreAtelier::ChoisitEcran(int n)
{
    if (n >= 0 && n < Liste_Ecrans->count()) Liste_Ecrans->setCurrentRow(n);
}

void FenetreAtelier::remplitEcrans()
{
    const int n = Liste_Ecrans->currentRow();
    // Signals are blocked so that clearing and refilling the list does not call montreEcran once
    // per row. It is called once, explicitly, at the end.
    const QSignalBlocker b(Liste_Ecrans);
    Liste_Ecrans->clear();
    for (int i = 0; i < m_paquet.NbEcrans(); ++i)
        Liste_Ecrans->addItem(m_paquet.ResumeEcran(i));
    // Keeps the previous row if it still exists. Row 7 after the list shrinks to 5 selects row 4,
    // and no selection (-1) with screens present selects row 0. An empty package clamps to -1 on
    // both bounds.
    Liste_Ecrans->setCurrentRow(std::clamp(n, m_paquet.NbEcrans() ? 0 : -1, m_paquet.NbEcrans() - 1));
    montreEcran();
}

void FenetreAtelier::montreEcran()
{
    const int n = EcranCourant();
    // The form is rebuilt when the package's kind differs from the one it was built for, or when
    // it moves between "no screen", which shows a placeholder, and "a screen". Otherwise it is
    // updated in place.
    if (m_genreFormulaire != m_paquet.Genre() || (n < 0) != (m_ecranFormulaire < 0)) return construitFormulaire();
    m_ecranFormulaire = n;
    if (auto *titre = m_formulaire->findChild<QLabel *>(QStringLiteral("Etiq_Ecran")))
        titre->setText(QStringLiteral("<b>Écran %1</b>").arg(n + 1));
    remplitFormulaire();
    montreProblemes();
}

void FenetreAtelier::remplitDescription()
{
    m_remplissage = true;
    Etiq_Genre->setText(m_paquet.Genre().isEmpty() ? QStringLiteral("Aucun paquet ouvert")
                                                   : QStringLiteral("Genre : ") + Fn_LibelleGenre(m_paquet.Genre()));
    // Text is set only when it differs, so a box being typed in keeps its cursor.
    // setCursorPosition(0) then shows the start of a long value.
    for (auto it = m_meta.cbegin(); it != m_meta.cend(); ++it) {
        const QString v = m_paquet.ValeurMeta(it.key());
        if (it.value()->text() != v) {
            it.value()->setText(v);
            it.value()->setCursorPosition(0);
        }
    }
    for (auto it = m_parametres.cbegin(); it != m_parametres.cend(); ++it)
        it.value()->setChecked(m_paquet.Parametre(it.key()));
    // Summaries are updated item by item rather than rebuilt, which keeps the selection. The loop
    // stops at the shorter of the list and the package.
    for (int i = 0; i < Liste_Ecrans->count() && i < m_paquet.NbEcrans(); ++i)
        if (Liste_Ecrans->item(i)->text() != m_paquet.ResumeEcran(i))
            Liste_Ecrans->item(i)->setText(m_paquet.ResumeEcran(i));
    m_remplissage = false;
}

// One form for every kind: a row per field of the kind's table.
void FenetreAtelier::construitFormulaire()
{
    // The maps are emptied first because their widgets belong to the old form. setWidget below
    // makes the scroll area delete that form.
    m_editeurs.clear();
    m_etiquettesProblemes.clear();
    m_formulaire = new QWidget;
    m_formulaire->setObjectName(QStringLiteral("Formulaire"));
    auto *f = new QFormLayout(m_formulaire);
    f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const int n = EcranCourant();
    m_ecranFormulaire = n;
    m_genreFormulaire = m_paquet.Genre();
    // No screen, or no package at all, shows a single explanatory label instead of fields.
    if (n < 0 || m_genreFormulaire.isEmpty()) {
        f->addRow(new QLabel(m_genreFormulaire.isEmpty()
                                 ? QStringLiteral("Ouvrez un paquet (Ctrl+O) ou créez-en un (Ctrl+N).")
                                 : QStringLiteral("Ce paquet n'a aucun écran : ajoutez-en un (Ctrl+Maj+N)."),
                             m_formulaire));
        m_defilement->setWidget(m_formulaire);
        return;
    }
    auto *titre = new QLabel(QStringLiteral("<b>Écran %1</b>").arg(n + 1), m_formulaire);
    titre->setObjectName(QStringLiteral("Etiq_Ecran"));
    f->addRow(titre);
    for (const ChampEcran &c : Fn_ChampsEcran(m_genreFormulaire)) {
        const QString e = c.element;
        QWidget *editeur = nullptr;
        QWidget *ligne = nullptr;
        switch (c.type) {
        case TypeChamp::TypePage: {
            auto *choix = new QComboBox(m_formulaire);
            choix->addItem(QStringLiteral("Page d'exercice"), QStringLiteral("Exercice"));
            choix->addItem(QStringLiteral("Page d'explication"), QStringLiteral("Explication"));
            // activated fires only on a user choice. The item data holds the stored value
            // ("Exercice" or "Explication") rather than the caption.
            connect(choix, &QComboBox::activated, this, [this, choix, e](int i) {
                if (!m_remplissage) m_paquet.Change(EcranCourant(), e, choix->itemData(i).toString());
            });
            editeur = choix;
            break;
        }
        case TypeChamp::Ligne: {
            auto *s = new QLineEdit(m_formulaire);
            s->setMaxLength(Fn_LongueurChampMax());
            connect(s, &QLineEdit::textEdited, this,
                    [this, e](const QString &t) { m_paquet.Change(EcranCourant(), e, t); });
            editeur = s;
            break;
        }
        case TypeChamp::Texte: {
            auto *s = new QPlainTextEdit(m_formulaire);
            s->setTabChangesFocus(true);
            // The box's own undo is off, so undo always goes to the package's stack. The event
            // filter installed below also passes the undo keys on to the window.
            s->setUndoRedoEnabled(false);
            const bool grand = e == u"Texte.Exercice" || e.startsWith(u"Texte.Table");
            // Seven lines for the main exercise text and the category tables, three for other
            // texts, plus 12 px for the frame.
            s->setFixedHeight(s->fontMetrics().lineSpacing() * (grand ? 7 : 3) + 12);
            connect(s, &QPlainTextEdit::textChanged, this, [this, s, e] {
                // textChanged also fires on setPlainText during a refill, which is why it checks
                // `m_remplissage` here.
                if (m_remplissage) return;
                // Text past the length limit is cut before it is stored, with a warning, so the
                // package never holds a longer field.
                if (s->toPlainText().size() > Fn_LongueurChampMax()) {
                    MessageAttention(kTitre, QStringLiteral("Un champ ne peut pas dépasser %1 caractères : la fin est "
                                                            "coupée.")
                                                 .arg(Fn_LongueurChampMax()));
                    s->setPlainText(s->toPlainText().left(Fn_LongueurChampMax()));
                }
                m_paquet.Change(EcranCourant(), e, s->toPlainText());
            });
            editeur = s;
            if (!c.marques.isEmpty()) {
                // `ligne` holds the mark buttons above the box and is what the form row shows. The
                // box itself stays the registered editor.
                ligne = new QWidget(m_formulaire);
                auto *l = new QVBoxLayout(ligne);
                l->setContentsMargins(0, 0, 0, 0);
                auto *marques = new QHBoxLayout;
                for (int i = 0; i < c.marques.size(); ++i) {
                    const MarqueTexte m = c.marques[i];
                    // The name joins the element and the mark's index, e.g.
                    // "Btn_Marque_Texte.Exercice_0", so each button has its own name.
                    QPushButton *b = bouton(ligne, QStringLiteral("Btn_Marque_%1_%2").arg(e).arg(i), m.libelle, m.aide);
                    // Tab focus only, so clicking a mark leaves focus and the selection in the
                    // text box that marque() reads.
                    b->setFocusPolicy(Qt::TabFocus);
                    // the pupil's highlight colour, the caption black on it
                    if (!m.fond.isEmpty())
                        b->setStyleSheet(
                            QStringLiteral("QPushButton { background: %1; color: black; padding: 2px 12px; border: 1px "
                                           "solid gray; } QPushButton:focus { border: 2px solid black; }")
                                .arg(m.fond));
                    connect(b, &QPushButton::clicked, this, [this, s, e, m] { marque(s, e, m); });
                    marques->addWidget(b);
                }
                marques->addStretch(1);
                l->addLayout(marques);
                l->addWidget(s);
            }
            break;
        }
        case TypeChamp::Drapeau: {
            auto *coche = new QCheckBox(c.libelle, m_formulaire);
            connect(coche, &QCheckBox::clicked, this, [this, e](bool actif) {
                m_paquet.Change(EcranCourant(), e, actif ? QStringLiteral("1") : QStringLiteral("0"));
            });
            editeur = coche;
            break;
        }
        case TypeChamp::Nombre: {
            auto *s = new QSpinBox(m_formulaire);
            s->setRange(c.min, c.max);
            // valueChanged also fires on setValue during a refill, hence the check on
            // `m_remplissage`.
            connect(s, &QSpinBox::valueChanged, this, [this, e](int v) {
                if (!m_remplissage) m_paquet.Change(EcranCourant(), e, QString::number(v));
            });
            editeur = s;
            break;
        }
        case TypeChamp::Fichier: {
            // A line box for the member name, a button that copies a chosen file into the package,
            // and for RTF fields a button that writes the document.
            ligne = new QWidget(m_formulaire);
            auto *l = new QHBoxLayout(ligne);
            l->setContentsMargins(0, 0, 0, 0);
            auto *s = new QLineEdit(ligne);
            s->setMaxLength(1024);
            s->setPlaceholderText(QStringLiteral("aucun"));
            connect(s, &QLineEdit::textEdited, this,
                    [this, e](const QString &t) { m_paquet.Change(EcranCourant(), e, t); });
            l->addWidget(s, 1);
            QPushButton *choisir = bouton(ligne, QStringLiteral("Btn_Choisir_") + e, QStringLiteral("Choisir…"),
                                          QStringLiteral("Prendre un fichier et le copier dans le paquet"));
            connect(choisir, &QPushButton::clicked, this,
                    [this, e, sorte = int(c.sorte)] { choisitFichier(e, sorte); });
            l->addWidget(choisir);
            if (c.sorte == SorteFichier::Rtf) {
                QPushButton *ecrire = bouton(ligne, QStringLiteral("Btn_Ecrire_") + e, QStringLiteral("Écrire…"),
                                             QStringLiteral("Écrire ou modifier ce document"));
                connect(ecrire, &QPushButton::clicked, this, [this, e] { ecritDocument(e); });
                l->addWidget(ecrire);
            }
            editeur = s;
            break;
        }
        }
        // Only the registered editor gets the filter. For file fields that is the line box, not
        // the buttons beside it.
        editeur->installEventFilter(this);
        Nomme(editeur, (c.type == TypeChamp::Drapeau ? QStringLiteral("Coche_") : QStringLiteral("Saisie_")) + e,
              c.libelle);
        if (!c.aide.isEmpty()) editeur->setToolTip(c.aide);
        m_editeurs.insert(e, editeur);
        // A check box carries its own caption, so it takes the whole row with no label.
        if (c.type == TypeChamp::Drapeau) {
            f->addRow(editeur);
        } else {
            auto *etiquette = new QLabel(c.libelle + QStringLiteral(" :"), m_formulaire);
            etiquette->setBuddy(editeur);
            etiquette->setWordWrap(true);
            if (!c.aide.isEmpty()) etiquette->setToolTip(c.aide);
            f->addRow(etiquette, ligne ? ligne : editeur);
        }
        // A hidden row under each field. montreProblemes fills it with that field's problems on
        // the current screen.
        auto *probleme = new QLabel(m_formulaire);
        probleme->setObjectName(QStringLiteral("Probleme_") + e);
        probleme->setWordWrap(true);
        probleme->setVisible(false);
        f->addRow(QString(), probleme);
        m_etiquettesProblemes.insert(e, probleme);
    }
    m_defilement->setWidget(m_formulaire);
    remplitFormulaire();
    montreProblemes();
}

void FenetreAtelier::remplitFormulaire()
{
    const int n = EcranCourant();
    // After a kind change the form is rebuilt instead. The rebuild calls this method again with
    // matching kinds, so there is no loop.
    if (m_genreFormulaire != m_paquet.Genre()) return construitFormulaire();
    if (n < 0) return;
    m_remplissage = true;
    for (const ChampEcran &c : Fn_ChampsEcran(m_genreFormulaire)) {
        QWidget *w = m_editeurs.value(c.element);
        const QString v = m_paquet.Valeur(n, c.element);
        // Values are set only when they differ, so the box being typed in keeps its cursor and
        // selection.
        if (auto *s = qobject_cast<QLineEdit *>(w); s && s->text() != v)
            s->setText(v);
        else if (auto *s = qobject_cast<QPlainTextEdit *>(w); s && s->toPlainText() != v)
            s->setPlainText(v);
        else if (auto *s = qobject_cast<QCheckBox *>(w))
            s->setChecked(Fn_Flag(v));
        else if (auto *s = qobject_cast<QSpinBox *>(w))
            s->setValue(valeurNombre(c.element, v));
        else if (auto *s = qobject_cast<QComboBox *>(w))
            s->setCurrentIndex(v == u"Exercice" ? 0 : 1);
    }
    m_remplissage = false;
}

// One mark is one undo step of its own.
void FenetreAtelier::marque(QPlainTextEdit *edition, const QString &element, const MarqueTexte &m)
{
    QTextCursor c = edition->textCursor();
    // Set so the box's textChanged handler does not record the intermediate text. The single
    // Change call below records the marked result.
    m_remplissage = true;
    c.beginEditBlock();
    if (m.ferme.isEmpty()) {
        // QTextCursor::insertText replaces any selection, so an insertion mark typed over selected
        // text replaces it.
        c.insertText(m.ouvre);
    } else {
        // The selection without the blanks around it, so the marks hug the words.
        QString t = c.selectedText().replace(QChar::ParagraphSeparator, u'\n');
        const qsizetype debut = t.size() - QString(t).remove(QRegularExpression(QStringLiteral("^\\s+"))).size();
        const qsizetype fin = t.size() - QString(t).remove(QRegularExpression(QStringLiteral("\\s+$"))).size();
        // With the selection "  chat ", `debut` is 2 and `fin` is 1, so "  <chat> " is inserted:
        // the leading and trailing blanks stay outside the marks.
        const QString mots = t.mid(debut, t.size() - debut - fin);
        c.insertText(t.left(debut) + m.ouvre + mots + m.ferme + t.right(fin));
        // With nothing selected, "<" and ">" give "<>" and the cursor moves back by 1 plus `fin`,
        // landing between the marks ready for typing.
        if (mots.isEmpty()) c.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, int(m.ferme.size() + fin));
    }
    c.endEditBlock();
    m_remplissage = false;
    m_paquet.Change(EcranCourant(), element, edition->toPlainText(), false);
    // The cursor is restored after the change, and focus goes back to the box, so the teacher can
    // keep typing where the mark was put.
    edition->setTextCursor(c);
    edition->setFocus();
}

void FenetreAtelier::choisitFichier(const QString &element, int sorte)
{
    const QString fichier = QFileDialog::getOpenFileName(this, QStringLiteral("Choisir un fichier"), QString(),
                                                         filtre(SorteFichier(sorte)));
    if (fichier.isEmpty()) return;
    QString erreur;
    // AjouteMedia returns the member name used in the package, or "" with `erreur` filled. Only a
    // name that was really added reaches the field.
    const QString nom = m_paquet.AjouteMedia(fichier, &erreur);
    if (nom.isEmpty()) {
        MessageErreur(kTitre, erreur);
        return;
    }
    m_paquet.Change(EcranCourant(), element, nom);
}

void FenetreAtelier::ecritDocument(const QString &element)
{
    const int n = EcranCourant();
    // Backslashes become slashes so a name written with Windows separators still finds its member.
    QString nom = m_paquet.Valeur(n, element).trimmed().replace(u'\\', u'/');
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Document RTF – ") + (nom.isEmpty() ? QStringLiteral("nouveau") : nom));
    auto *l = new QVBoxLayout(&d);
    auto *boite = new BoiteRTF(&d);
    Nomme(boite, QStringLiteral("Boite_Document"), QStringLiteral("Document"));
    // An existing member is loaded for editing. A name that is not in the package opens an empty
    // document.
    if (!nom.isEmpty() && m_paquet.Medias().contains(nom))
        boite->ChargeTexte(RtfLecteur::Fn_TexteDepuisOctets(m_paquet.OctetsMedia(nom)));
    l->addWidget(boite);
    auto *boutons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, &d);
    boutons->button(QDialogButtonBox::Save)->setText(QStringLiteral("Enregistrer"));
    boutons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(boutons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(boutons);
    d.resize(size() * 0.6);
    if (d.exec() != QDialog::Accepted) return;
    // A new name is made when the field is empty or names a missing member. An help document on
    // screen 3 becomes "aide-ecran3.rtf", then "aide-ecran3-2.rtf" if that name is taken.
    if (nom.isEmpty() || !m_paquet.Medias().contains(nom)) {
        const QString base = element == u"Data.Explication.Fichier" ? QStringLiteral("explication")
                             : element == u"Data.AideRTF.Fichier"   ? QStringLiteral("aide")
                                                                    : QStringLiteral("document");
        nom = QStringLiteral("%1-ecran%2.rtf").arg(base).arg(n + 1);
        for (int i = 2; m_paquet.Medias().contains(nom); ++i)
            nom = QStringLiteral("%1-ecran%2-%3.rtf").arg(base).arg(n + 1).arg(i);
    }
    // The editor's RTF is encoded as Windows-1252 before being stored as the member's bytes.
    m_paquet.EcritMedia(nom, Cp1252::encode(boite->TexteRTF()));
    m_paquet.Change(n, element, nom);
}

QString FenetreAtelier::message(const QString &texte) const
{
    QString t = texte;
    // Each element name in a message is replaced by its caption in guillemets. Names are escaped
    // so dots match literally. The trailing boundary and the digit lookahead keep
    // "Data.ImageFichier" from matching the start of "Data.ImageFichier1".
    for (const ChampEcran &c : Fn_ChampsEcran(m_paquet.Genre()))
        t.replace(QRegularExpression(QStringLiteral("\\b%1\\b(?![0-9])").arg(QRegularExpression::escape(c.element))),
                  QStringLiteral("« ") + c.libelle + QStringLiteral(" »"));
    return t;
}

void FenetreAtelier::verifie()
{
    // With no package open the list is emptied, so stale problems disappear.
    m_problemes = m_paquet.Genre().isEmpty() ? QList<ProblemeAtelier>() : m_paquet.Verifie();
    montreProblemes();
}

QList<ProblemeAtelier> FenetreAtelier::Problemes()
{
    // A pending check is run at once, so callers such as Enregistre see problems for the current
    // edits.
    if (m_verification->isActive()) {
        m_verification->stop();
        verifie();
    }
    return m_problemes;
}

void FenetreAtelier::montreProblemes()
{
    Liste_Problemes->clear();
    for (QLabel *l : std::as_const(m_etiquettesProblemes)) {
        l->clear();
        l->setVisible(false);
    }
    int erreurs = 0;
    QMap<int, bool> ecransEnErreur;
    for (const ProblemeAtelier &p : std::as_const(m_problemes)) {
        const bool erreur = p.constat.gravite == Constat::Erreur;
        erreurs += erreur;
        // Only errors colour a screen. Screen numbers are 1-based, and 0 means a package-wide
        // problem.
        if (erreur && p.ecran > 0) ecransEnErreur[p.ecran - 1] = true;
        const QString texte =
            (erreur ? QStringLiteral("Erreur – ") : QStringLiteral("Attention – ")) + message(p.constat.message);
        auto *i = new QListWidgetItem(texte, Liste_Problemes);
        i->setForeground(erreur ? kRouge : kOrange);
        i->setData(Qt::UserRole, p.ecran);
        i->setData(Qt::UserRole + 1, p.element);
        // Inline labels are shown only for problems of the screen on display whose field is in
        // this form.
        if (p.ecran - 1 == EcranCourant() && m_etiquettesProblemes.contains(p.element)) {
            QLabel *l = m_etiquettesProblemes.value(p.element);
            // beside its field, the message says neither the screen nor the field
            QString reste = p.constat.message.section(QStringLiteral(" : "), 1);
            if (reste.startsWith(p.element + QStringLiteral(" : "))) reste = reste.mid(p.element.size() + 3);
            const QString ligne = QStringLiteral("<span style=\"color:%1\">%2</span>")
                                      .arg((erreur ? kRouge : kOrange).name(), message(reste).toHtmlEscaped());
            // Several problems on one field are stacked with line breaks. The text is HTML-escaped
            // because the label shows rich text.
            l->setText(l->text().isEmpty() ? ligne : l->text() + QStringLiteral("<br>") + ligne);
            l->setVisible(true);
        }
    }
    for (int i = 0; i < Liste_Ecrans->count(); ++i)
        Liste_Ecrans->item(i)->setForeground(ecransEnErreur.value(i) ? kRouge : palette().color(QPalette::Text));
    // The tab caption gives the total count and how many of them are errors, or "aucun" when the
    // list is empty.
    m_onglets->setTabText(0,
                          m_problemes.isEmpty()
                              ? QStringLiteral("&Problèmes (aucun)")
                              : QStringLiteral("&Problèmes (%1 dont %2 erreurs)").arg(m_problemes.size()).arg(erreurs));
}

void FenetreAtelier::actualiseTitre()
{
    QString t = kTitre;
    // The name appears only for a package with a path, and the star marks unsaved changes.
    if (!m_paquet.Chemin().isEmpty())
        t += QStringLiteral(" - ") + QFileInfo(m_paquet.Chemin()).fileName() +
             (m_paquet.Modifie() ? QStringLiteral(" *") : QString());
    setWindowTitle(t);
}

bool FenetreAtelier::Ouvre(const QString &chemin)
{
    if (!confirmeAbandon()) return false;
    bool reprend = false;
    // When an autosave is waiting, the teacher chooses whether to resume it. If so, the kind is
    // read from the autosave copy instead of the package file.
    if (PaquetAtelier::Fn_SauvegardeAutoEnAttente(chemin))
        reprend = Message(IconeMessage::Question, kTitre,
                          QStringLiteral("Des modifications de « %1 » n'avaient pas été enregistrées (sauvegarde "
                                         "automatique). Les reprendre ?")
                              .arg(QFileInfo(chemin).fileName()),
                          QMessageBox::Yes | QMessageBox::No, this) == QMessageBox::Yes;
    QString genre = PaquetAtelier::Fn_GenreDuPaquet(reprend ? PaquetAtelier::Fn_CheminSauvegardeAuto(chemin) : chemin);
    // An existing file whose kind cannot be guessed needs a kind from the DemandeGenre callback if
    // one is set, or otherwise from a list of captions. A cancel leaves the kind empty and stops
    // the open.
    if (genre.isEmpty() && QFileInfo::exists(chemin)) {
        genre = DemandeGenre ? DemandeGenre() : QString();
        if (!DemandeGenre) {
            QStringList libelles;
            for (const QString &g : Fn_GenresAtelier())
                libelles << Fn_LibelleGenre(g);
            bool ok = false;
            const QString l = QInputDialog::getItem(this, kTitre,
                                                    QStringLiteral("Le genre de cet exercice ne se devine "
                                                                   "pas. Quel est-il ?"),
                                                    libelles, 0, false, &ok);
            // The captions were built in Fn_GenresAtelier order, so the chosen caption's index
            // maps back to its module name.
            if (ok) genre = Fn_GenresAtelier().value(libelles.indexOf(l));
        }
        if (genre.isEmpty()) return false;
    }
    const QString erreur = m_paquet.Ouvre(chemin, genre, reprend);
    if (!erreur.isEmpty()) {
        MessageErreur(kTitre, erreur);
        return false;
    }
    // An autosave the teacher declined is discarded once the package opens.
    if (!reprend) m_paquet.AbandonneSauvegardeAuto();
    ChoisitEcran(0);
    Liste_Ecrans->setFocus();
    // Checked at once instead of waiting for the timer, so the problems show as soon as the
    // package opens.
    verifie();
    return true;
}

bool FenetreAtelier::Nouveau(const QString &genre, const QString &chemin)
{
    if (!confirmeAbandon()) return false;
    const QString erreur = m_paquet.Nouveau(genre, chemin);
    if (!erreur.isEmpty()) {
        MessageErreur(kTitre, erreur);
        return false;
    }
    ChoisitEcran(0);
    verifie();
    return true;
}

bool FenetreAtelier::Enregistre()
{
    if (m_paquet.Genre().isEmpty()) return false;
    int erreurs = 0;
    // Problemes() runs any pending check first, so the count reflects the latest edits.
    for (const ProblemeAtelier &p : Problemes())
        erreurs += p.constat.gravite == Constat::Erreur;
    // Saving with errors needs confirmation. A refusal returns false, which also cancels an open
    // or close waiting on confirmeAbandon.
    if (erreurs > 0 &&
        Message(
            IconeMessage::Attention, kTitre,
            QStringLiteral("Ce paquet a %1 erreur(s) (onglet « Problèmes ») : le module le refusera ou ne le jouera "
                           "pas comme prévu. Enregistrer quand même ?")
                .arg(erreurs),
            QMessageBox::Yes | QMessageBox::No, this) != QMessageBox::Yes)
        return false;
    const QString erreur = m_paquet.Enregistre();
    if (!erreur.isEmpty()) {
        MessageErreur(kTitre, erreur);
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Enregistré."), 3000);
    return true;
}

void FenetreAtelier::Essaie()
{
    // With no screen selected the try starts from the first screen.
    const int n = std::max(0, EcranCourant());
    if (m_paquet.Genre().isEmpty()) return;
    m_onglets->setCurrentIndex(1);
    Etiq_Score->setText(QStringLiteral("Essai en cours…"));
    m_essai = Fn_EssaiePaquet(
        m_paquet, n, [this] { setEnabled(false); }, [this] { setEnabled(true); });
    if (!m_essai.erreur.isEmpty()) {
        Etiq_Score->setText(QStringLiteral("Essai impossible."));
        MessageErreur(kTitre, m_essai.erreur);
        return;
    }
    if (!m_essai.termine) {
        Etiq_Score->setText(QStringLiteral("Aucun résultat n'est revenu : l'essai a été abandonné, ou aucune page "
                                           "essayée ne compte dans le bilan (ce module ne rend alors rien)."));
        Boite_Rapport->clear();
        return;
    }
    // The score string is read as a number, so "075" shows as 75. An empty score means no page
    // counted.
    Etiq_Score->setText(
        m_essai.score.isEmpty()
            ? QStringLiteral("Essai terminé à partir de l'écran %1 : pas de note (aucune page comptée).").arg(n + 1)
            : QStringLiteral("Essai terminé à partir de l'écran %1 : score %2 sur 100.")
                  .arg(n + 1)
                  .arg(m_essai.score.toInt()));
    // The report's "¬" line breaks are turned into CRLF before rendering, as in Fn_LignesRapport.
    Boite_Rapport->ChargeTexte(
        Fn_DocumentRapport(QString(m_essai.rapport).replace(QChar(0xAC), QStringLiteral("\r\n"))));
    AnnonceChangement(Etiq_Score);
}

bool FenetreAtelier::confirmeAbandon()
{
    // An unmodified package can be left without asking.
    if (!m_paquet.Modifie()) return true;
    const int r = Message(
        IconeMessage::Question, kTitre,
        QStringLiteral("Enregistrer les modifications de « %1 » ?").arg(QFileInfo(m_paquet.Chemin()).fileName()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    if (r == QMessageBox::Cancel) return false;
    // Returns the result of saving, so a refused or failed save keeps the current package open.
    if (r == QMessageBox::Yes) return Enregistre();
    // Choosing not to save also drops the autosave, so reopening will not offer to resume it.
    m_paquet.AbandonneSauvegardeAuto();
    return true;
}

// Undo and redo are the package's, never a text box's own: the boxes let the
// window's shortcuts through.
bool FenetreAtelier::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo) ||
            (k->key() == Qt::Key_Y && k->modifiers() == Qt::ControlModifier)) {
            // An ignored ShortcutOverride lets the window's shortcut fire instead of the box's own
            // handling, and a matching KeyPress is swallowed. Ctrl+Y is tested by hand because the
            // standard Redo sequence does not include it on every platform.
            e->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(o, e);
}

void FenetreAtelier::closeEvent(QCloseEvent *e)
{
    // Closing the window goes through the same save prompt as opening another package. Cancel
    // keeps the window open.
    if (confirmeAbandon())
        e->accept();
    else
        e->ignore();
}

void FenetreAtelier::ouvreDialogue()
{
    // The dialog starts in the volumes folder and shows only zip files.
    const QString chemin = QFileDialog::getOpenFileName(this, QStringLiteral("Ouvrir un exercice"),
                                                        Chemins().dossierVolumes, QStringLiteral("Exercices (*.zip)"));
    if (!chemin.isEmpty()) Ouvre(chemin);
}

void FenetreAtelier::nouveauDialogue()
{
    QStringList libelles;
    for (const QString &g : Fn_GenresAtelier())
        libelles << Fn_LibelleGenre(g);
    bool ok = false;
    const QString l = QInputDialog::getItem(this, QStringLiteral("Nouvel exercice"),
                                            QStringLiteral("Genre de l'exercice :"), libelles, 0, false, &ok);
    // The kind is chosen first, so cancelling at either step creates nothing.
    if (!ok) return;
    QString chemin = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer le nouvel exercice"),
                                                  Chemins().dossierVolumes, QStringLiteral("Exercices (*.zip)"));
    if (chemin.isEmpty()) return;
    // ".zip" is added unless the name already ends with it in any case: "lecture" becomes
    // "lecture.zip", and "A.ZIP" stays as it is.
    if (!chemin.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) chemin += QStringLiteral(".zip");
    Nouveau(Fn_GenresAtelier().value(libelles.indexOf(l)), chemin);
}

void FenetreAtelier::enregistreSous()
{
    if (m_paquet.Genre().isEmpty()) return;
    QString chemin = QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer sous"), m_paquet.Chemin(),
                                                  QStringLiteral("Exercices (*.zip)"));
    if (chemin.isEmpty()) return;
    if (!chemin.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) chemin += QStringLiteral(".zip");
    // Saves directly to the new path. The title is refreshed afterwards even when saving failed.
    const QString erreur = m_paquet.Enregistre(chemin);
    if (!erreur.isEmpty()) MessageErreur(kTitre, erreur);
    actualiseTitre();
}

#include "moc_FenetreAtelier.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
