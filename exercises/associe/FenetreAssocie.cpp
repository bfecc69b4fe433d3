/*
 * Runs one association screen: an item drawn from the pool is shown as a row of word labels in the
 * band under the instruction, and the pupil sends it into one of up to four categories, each a
 * button over a list of the entries placed so far. The sorting state lives in Tri, and the window
 * only mirrors it: Synchronise rebuilds a category list from Tri.Liste, and AfficheElement
 * rebuilds the word labels from Tri.Courant. A click, Space or a drop ends in PlaceElement, which
 * places the item and draws the next one until the pool is empty and "Vérifier" can come; a click
 * or Space on an entry ends in ReprendElement, which puts it back on show. Juge turns Tri's
 * verdict into steps that mark, strike or append entries one by one, then resyncs every list from
 * Tri.
 */
#include "exercises/associe/FenetreAssocie.h"
#include "exercise_shell/ui/Fenetres.h"
#include "common/core/FicGestion.h"
#include "common/ui/Plateforme.h"
#include "exercise_shell/ui/Sons.h"
#include <QApplication>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace
{
// Colours: kPourpre for the category text and borders, kBleuElement for the item's words,
// kFondBouton for a button at rest, kSurvol for the category under a dragged item, kPris for the
// item's background while it is taken or dragged.
const QColor kPourpre(128, 0, 128);
const QColor kBleuElement(0, 0, 192);
const QColor kFondBouton(255, 255, 232);
const QColor kSurvol(192, 255, 255);
const QColor kPris(255, 255, 128);
// Smallest target for a finger (twips at the design scale): about 9 mm.
constexpr int kCibleMinTw = 510;
// Guides of the category area (twips).
constexpr int kGuideGauche = 240, kGuideDroite = 9960, kLigne3 = 6960;
// Margin kept in PoseImage between the picture, the caption and the button's edge.
constexpr int kMargeBoutonTw = 90;
}

// Space emits active so that the window either drops the taken item into this list or takes back
// its current entry; every other key, and a held Space's repeats, get the list's own handling.
void ListeCategorie::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        emit active();
        return;
    }
    QListWidget::keyPressEvent(e);
}

namespace
{
// Entries of a category list drawn as the item is shown: the parts between
// "<" and ">" underlined, the marks left out. The entry's text stays as written.
class DelegueElement : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the standard item with its text cleared, so the background, selection and focus come
    // from the style, then writes the pieces from Fn_MotsEntree one after the other, each
    // underlined or not. The pen is the item's own foreground colour when it has one and the row
    // is not selected, so a struck-out wrong entry stays red; otherwise it is the palette's text
    // or highlighted-text colour.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString texte = o.text;
        // Without clearing, the style would also draw the raw text with its "<" and ">" marks
        // under the pieces.
        o.text.clear();
        const QWidget *w = option.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        const QRect zone = style->subElementRect(QStyle::SE_ItemViewItemText, &o, w);
        const bool choisi = o.state & QStyle::State_Selected;
        const QVariant couleur = index.data(Qt::ForegroundRole);
        p->save();
        p->setPen(couleur.isValid() && !choisi ? couleur.value<QBrush>().color()
                                               : o.palette.color(choisi ? QPalette::HighlightedText : QPalette::Text));
        // The pieces start 60 twips in from the style's text rectangle.
        int x = zone.left() + Tw(60);
        for (const MotElement &m : Fn_MotsEntree(texte)) {
            QFont f = o.font;
            f.setUnderline(m.souligne);
            p->setFont(f);
            const int largeur = QFontMetrics(f).horizontalAdvance(m.texte);
            p->drawText(QRect(x, zone.top(), largeur + 1, zone.height()), Qt::AlignLeft | Qt::AlignVCenter, m.texte);
            // Each piece starts where the previous one's advance ends, so an underline runs on
            // without a gap into the next piece.
            x += largeur;
        }
        p->restore();
    }
};

// The item's focus stop: its first word that is not blank (the frame of the
// focus goes round all its words).
EtiqElement *Fn_ArretFocus(const QList<EtiqElement *> &mots)
{
    for (EtiqElement *m : mots)
        if (!m->text().trimmed().isEmpty()) return m;
    // When every word is blank, the first label is the stop. The list is never empty here, because
    // the window never deletes its first label.
    return mots.first();
}

// What a screen reader says of an entry: its text without the marks.
QString Fn_TexteLu(const QString &entree)
{
    // Joins the pieces without their marks and trims the ends: "<un petit> lapin" is read as "un
    // petit lapin".
    QString t;
    for (const MotElement &m : Fn_MotsEntree(entree))
        t += m.texte;
    return t.trimmed();
}
}

// The shell's rules for this kind of exercise; the program name is the one main passes to
// LanceModule.
ReglesGenre Fn_ReglesAssocie()
{
    ReglesGenre r;
    r.nomProgramme = QStringLiteral("Lx_ExoAssocie");
    // Every screen is shuffled, the first one included.
    r.premierEcranFixe = false;
    // No screen picture: nothing to enlarge, and the icons leave the enlarge button alone.
    r.lecture.litImage = false;
    r.zoomDansIcones = false;
    // "Vérifier" comes once every item is sorted; items sent back say it by coming back.
    r.verifierSelonSaisie = true;
    // No remainder rule for this kind.
    r.reste = ReglesGenre::Reste::Aucun;
    return r;
}

// Builds four hidden guide lines, the first word label, and four hidden, disabled button-and-list
// pairs. DisposeCategories shows only as many pairs as the screen has categories.
FenetreAssocie::FenetreAssocie(QWidget *parent) : Exercice(Fn_ReglesAssocie(), parent)
{
    // Makes one plain, hidden line, named for the shell through Nomme.
    auto ligne = [this](const char *nom, QFrame::Shape forme) {
        auto *l = new QFrame(this);
        Nomme(l, QString::fromLatin1(nom), QStringLiteral("Ligne"));
        l->setFrameShape(forme);
        l->setFrameShadow(QFrame::Plain);
        l->hide();
        return l;
    };
    LigneGauche = ligne("LigneGauche", QFrame::VLine);
    LigneDroite = ligne("LigneDroite", QFrame::VLine);
    Ligne2 = ligne("Ligne2", QFrame::HLine);
    Ligne3 = ligne("Ligne3", QFrame::HLine);

    // This first label lives as long as the window; the labels for further words are created and
    // deleted by AfficheElement and InitialiseElement.
    auto *premier = new EtiqElement(this);
    Nomme(premier, QStringLiteral("EtiqMot_0"), QStringLiteral("Elément à ranger"));
    EtiqMot << premier;

    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(this);
        Nomme(b, QStringLiteral("Btn_Ajout_%1").arg(i + 1), QStringLiteral("Catégorie %1").arg(i + 1));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setEnabled(false);
        b->hide();
        // i is captured by value, so each button places into its own category.
        connect(b, &QToolButton::clicked, this, [this, i] { PlaceElement(i); });
        Btn_Ajout[i] = b;

        auto *l = new ListeCategorie(this);
        Nomme(l, QStringLiteral("Liste_items_%1").arg(i + 1), QStringLiteral("Catégorie %1").arg(i + 1));
        l->setFocusPolicy(Qt::StrongFocus);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // The delegate is parented to its list and goes with it.
        l->setItemDelegate(new DelegueElement(l));
        l->hide();
        // A click on an entry asks to take that row back; ReprendElement and Tri decide whether it
        // may.
        connect(l, &QListWidget::itemClicked, this,
                [this, i, l](QListWidgetItem *it) { ReprendElement(i, l->row(it)); });
        // Space on a list drops the taken item there; with nothing taken it asks for the current
        // row, which is -1 when no row is current.
        connect(l, &ListeCategorie::active, this, [this, i, l] {
            if (Fn_Pris())
                PlaceElement(i);
            else
                ReprendElement(i, l->currentRow());
        });
        Liste_items[i] = l;
    }
    // The drag handling is set up before Reinitialise, which makes the dragger forget its state
    // and empties every widget.
    ConfigureGlissement();
    Reinitialise();
}

// The words of the item move together; a click, a tap or Space takes the
// item (again lets it go), a drop on a category's button or list places it.
void FenetreAssocie::ConfigureGlissement()
{
    Glissement::Reglage r;
    // Only an item on show can move; after the last placement or during a check nothing can be
    // dragged.
    r.mobile = [this](EtiqGlisse *) { return Tri.Courant().has_value(); };
    // Every word label moves as one group, whichever word is pressed.
    r.groupe = [this](EtiqGlisse *) { return QList<EtiqGlisse *>(EtiqMot.begin(), EtiqMot.end()); };
    auto prend = [this](EtiqGlisse *) {
        // Taking always goes through the first label, the one PeintElement asks Fn_Deplace about,
        // whichever word got the click or Space.
        if (Tri.Courant()) Glisseur().PrendOuLache(EtiqMot.first());
    };
    r.clic = prend;
    r.espace = prend;
    // A position lights the category under it; no position (the drag ended) lights none.
    r.survol = [this](std::optional<QPoint> g) { Survole(g ? Fn_CibleSous(*g) : -1); };
    r.depot = [this](EtiqGlisse *, const QPoint &g) {
        const int i = Fn_CibleSous(g);
        // A drop on a list or on a button is handed to Glisse with that category's button as
        // target; a drop outside every category does nothing.
        if (i >= 0) Glisse(EtiqMot.first(), Btn_Ajout[i]);
    };
    // The labels are repainted whenever the drag state changes, so their taken background comes
    // and goes with it.
    r.peint = [this](EtiqGlisse *) { PeintElement(); };
    Glisseur().Configure(std::move(r));
}

// The field goes to EcranAssocie::LitChamp; whether it was taken is not used here.
void FenetreAssocie::LitChampGenre(const QString &nom, const QString &valeur) { LitChamp(nom, valeur); }

// The screen as before any exercise: no item, no category, nothing in the pool.
void FenetreAssocie::Reinitialise()
{
    InitialiseElement();
    for (int i = 0; i < 4; ++i) {
        QToolButton *b = Btn_Ajout[i];
        b->setText(QString());
        b->setIcon(QIcon());
        // With an empty "Image" property PoseImage reads no file.
        b->setProperty("Image", QString());
        b->setEnabled(false);
        b->hide();
        ActualiseNomAccessible(b);
        Liste_items[i]->clear();
        Liste_items[i]->hide();
    }
    for (QFrame *l : {LigneGauche, LigneDroite, Ligne2, Ligne3})
        l->hide();
    Tri.Vide();
    m_survol = -1;
    // Resets the EcranAssocie part of this window to its defaults: empty tables, captions and
    // pictures, four categories, layout in rows.
    static_cast<EcranAssocie &>(*this) = EcranAssocie{};
}

void FenetreAssocie::EffaceGenre() { Reinitialise(); }

void FenetreAssocie::AbandonGenre()
{
    Reinitialise();
    // Unlike EffaceGenre, also hides the start button.
    Btn_Commencer->hide();
}

void FenetreAssocie::DisposeGenre()
{
    // The categories to show are counted from this screen's fields, and Tri.Prepare builds the
    // items the shell is told about.
    const int n = Fn_NbCategories(*this);
    const QFont police = Fn_PoliceEcran();
    DeclareItems(Tri.Prepare(*this));
    for (int i = 0; i < n; ++i) {
        QToolButton *b = Btn_Ajout[i];
        b->setFont(police);
        b->setText(Libelles[i]);
        const QString image = Fn_Membre(Images[i]);
        // The picture is kept only when its package member is present; otherwise the button shows
        // its caption alone.
        b->setProperty("Image", Fn_FichierPresent(image) ? image : QString());
        ActualiseNomAccessible(b);
        QListWidget *l = Liste_items[i];
        l->setFont(police);
        // A blank caption gives the list the name "Catégorie" and its number, counted from 1.
        l->setAccessibleName(Libelles[i].trimmed().isEmpty() ? QStringLiteral("Catégorie %1").arg(i + 1)
                                                             : Libelles[i].trimmed());
        // The colours are set here; the geometry and pictures come from DisposeCategories, once
        // the buttons have their sizes.
        Peint(i);
    }
    DisposeCategories();
}

void FenetreAssocie::TailleTexteGenre()
{
    // Before a screen is laid out there is nothing to resize.
    if (Tri.NbCategories() == 0) return;
    DisposeCategories();
    // The item's words are measured in the current font, so they are rebuilt too.
    if (Tri.Courant()) AfficheElement();
}

// The band of the item under the instruction, then the categories down to Ligne3.
void FenetreAssocie::DisposeCategories()
{
    const int n = Tri.NbCategories();
    // The band starts 30 twips under the instruction's rule and is at least one finger target
    // high.
    const int haut = Fn_HautLigneConsigne() + 30;
    const int hauteur = std::max(kCibleMinTw, int(std::lround(Fn_HauteurTexteTw(Fn_PoliceEcran()))));
    // Worked example: with the rule at 600 twips and text 300 twips high, haut is 630 and hauteur
    // is max(510, 300) = 510, so Ligne2 is max(1140, 630 + 510 + 120) = 1260.
    m_ligne2 = std::max(1140, haut + hauteur + 120);
    GuidesAssocie g;
    g.gauche = kGuideGauche;
    g.droite = kGuideDroite;
    g.haut = m_ligne2;
    g.bas = kLigne3;
    const QList<PlaceCategorie> places = Fn_DisposeCategories(n, DispositionVerticale, g);
    // The side guides are 15 twips wide and run from Ligne2 down to Ligne3.
    PlaceTw(LigneGauche, kGuideGauche, m_ligne2, 15, kLigne3 - m_ligne2);
    PlaceTw(LigneDroite, kGuideDroite, m_ligne2, 15, kLigne3 - m_ligne2);
    // The horizontal guides are 15 twips longer than the gap between the guides, so they reach the
    // far edge of the right-hand line.
    PlaceTw(Ligne2, kGuideGauche, m_ligne2, kGuideDroite - kGuideGauche + 15, 15);
    PlaceTw(Ligne3, kGuideGauche, kLigne3, kGuideDroite - kGuideGauche + 15, 15);
    for (QFrame *l : {LigneGauche, LigneDroite, Ligne2, Ligne3})
        l->show();
    for (int i = 0; i < n; ++i) {
        const PlaceCategorie &p = places[i];
        PlaceTw(Btn_Ajout[i], p.bouton.x(), p.bouton.y(), p.bouton.width(), p.bouton.height());
        PlaceTw(Liste_items[i], p.liste.x(), p.liste.y(), p.liste.width(), p.liste.height());
        // PoseImage reads the button's size, so it must come after PlaceTw.
        PoseImage(i);
        Btn_Ajout[i]->show();
        Liste_items[i]->setEnabled(true);
        Liste_items[i]->show();
    }
    // The tab chain is rebuilt because which categories are shown may have changed.
    OrdreFocus();
}

// The category's picture, fitted into its button beside or above the caption,
// never larger than the picture itself.
void FenetreAssocie::PoseImage(int i)
{
    QToolButton *b = Btn_Ajout[i];
    // The font and the full caption are set first, so that the caption's emptiness, tested below,
    // is that of Libelles[i].
    b->setFont(Fn_PoliceEcran());
    b->setText(Libelles[i]);
    const QString fichier = b->property("Image").toString();
    QImage image;
    if (!fichier.isEmpty()) {
        QImageReader lecteur(Fn_CheminReel(fichier));
        image = lecteur.read();
    }
    // the caption, whole, in the room the picture leaves
    const QString libelle = Libelles[i];
    // Sets the caption as Fn_LegendeAjustee makes it for the given zone, then the font f as it
    // stands after that call.
    auto legende = [b, &libelle](const QSize &zone) {
        QFont f = b->font();
        b->setText(Fn_LegendeAjustee(libelle, f, zone));
        b->setFont(f);
    };
    // Pixels kept free around the caption for the button's border.
    const QSize bordure(16, 8);
    // No file, or a file that cannot be read as an image: a text-only button whose caption gets
    // the whole inside.
    if (image.isNull()) {
        b->setIcon(QIcon());
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        legende(b->size() - bordure);
        return;
    }
    const QSize bouton = b->size();
    const int marge = Tw(kMargeBoutonTw);
    // Room kept under the picture for one caption line plus a margin; none when there is no
    // caption.
    const int texte = b->text().isEmpty() ? 0 : QFontMetrics(b->font()).height() + marge;
    // A button more than twice as wide as it is high puts the picture in its left half with the
    // caption beside it: at 400 × 150 pixels it is wide, at 300 × 150 it is not.
    const bool large = bouton.width() > bouton.height() * 2;
    QSize boite = large ? QSize(bouton.width() / 2 - 2 * marge, bouton.height() - 2 * marge)
                        : QSize(bouton.width() - 2 * marge, bouton.height() - texte - 2 * marge);
    // the picture at its own size at this scale, smaller when it does not fit
    const QSize naturelle(Tw(image.width() * kTwipsParPixel), Tw(image.height() * kTwipsParPixel));
    // The box is first cut to the picture's natural size, so a picture is never enlarged, and kept
    // at least 1 × 1 so the fit never gets an empty size. A natural 40 × 20 in a 300 × 100 box
    // stays 40 × 20; a natural 4000 × 2000 in the same box becomes 200 × 100.
    boite = naturelle.scaled(boite.boundedTo(naturelle).expandedTo(QSize(1, 1)), Qt::KeepAspectRatio);
    b->setIcon(QIcon(QPixmap::fromImage(image.scaled(boite, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
    b->setIconSize(boite);
    b->setToolButtonStyle(b->text().isEmpty() ? Qt::ToolButtonIconOnly
                                              : (large ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon));
    // The caption gets what the picture leaves: beside it, the width minus the picture and three
    // margins; under it, the height minus the picture and three margins, in both cases less the
    // border.
    if (!b->text().isEmpty())
        legende(large ? QSize(bouton.width() - boite.width() - 3 * marge, bouton.height()) - bordure
                      : QSize(bouton.width(), bouton.height() - boite.height() - 3 * marge) - bordure);
}

void FenetreAssocie::Peint(int i)
{
    // Only the category under a dragged item is lit, on its button and its list alike.
    const bool survol = i == m_survol;
    Btn_Ajout[i]->setStyleSheet(
        QStringLiteral("QToolButton{background:%1;color:black;border:2px solid %2;border-radius:6px}"
                       "QToolButton:disabled{color:#505050;border:2px solid #a0a0a0}")
            .arg((survol ? kSurvol : kFondBouton).name(), kPourpre.name()));
    Liste_items[i]->setStyleSheet(
        QStringLiteral("QListWidget{color:%1;background:%2;border:1px solid %3}")
            .arg(kPourpre.name(), (survol ? kSurvol : CouleurFond).name(), QColor(160, 160, 160).name()));
}

void FenetreAssocie::OrdreFocus()
{
    // The tab order is the item's labels, then each shown category's button and list in turn, then
    // Commencer, Vérifier and Suite. Labels set to NoFocus are passed over, so Tab goes from the
    // item to the first category.
    QList<QWidget *> ordre;
    for (EtiqElement *e : EtiqMot)
        ordre << e;
    for (int i = 0; i < Tri.NbCategories(); ++i)
        ordre << Btn_Ajout[i] << Liste_items[i];
    ordre << Btn_Commencer << Btn_Verifier << Btn_Suite;
    for (int i = 0; i + 1 < ordre.size(); ++i)
        setTabOrder(ordre[i], ordre[i + 1]);
}

void FenetreAssocie::Synchronise(int i)
{
    QListWidget *l = Liste_items[i];
    // The list is rebuilt in full from Tri each time rather than edited, so it cannot drift from
    // the sorting state.
    l->clear();
    for (const QString &e : Tri.Liste(i))
        Ajoute(l, e);
    l->clearSelection();
    // The newest entry is at the bottom and is scrolled into view.
    if (l->count() > 0) l->scrollToBottom();
}

void FenetreAssocie::Ajoute(QListWidget *l, const QString &entree)
{
    auto *it = new QListWidgetItem(entree, l);
    // The entry keeps its marks for DelegueElement to draw; a screen reader gets the text without
    // them.
    it->setData(Qt::AccessibleTextRole, Fn_TexteLu(entree));
}

void FenetreAssocie::ActiveBoutons(bool actif)
{
    for (int i = 0; i < 4; ++i)
        Btn_Ajout[i]->setEnabled(actif && i < Tri.NbCategories());
}

void FenetreAssocie::MontreReponses()
{
    // Tri fills in the solution, the lists show it, and nothing can be placed until the start.
    Tri.MontreSolution();
    for (int i = 0; i < Tri.NbCategories(); ++i)
        Synchronise(i);
    ActiveBoutons(false);
    // the pupil starts from the keyboard as well
    Btn_Commencer->show();
    Btn_Commencer->setFocus();
}

void FenetreAssocie::CommenceGenre()
{
    // All four lists are resynced, so the lists of categories this screen does not use are emptied
    // too.
    Tri.Commence();
    for (int i = 0; i < 4; ++i)
        Synchronise(i);
    InitialiseElement();
    TireItem();
}

void FenetreAssocie::TireItem()
{
    // When Tri draws nothing, the band, the buttons and the focus are left as they are.
    if (!Tri.Tire(Fn_Rnd())) return;
    AfficheElement();
    ActiveBoutons(true);
    // The focus goes to the item's single stop.
    Fn_ArretFocus(EtiqMot)->setFocus();
}

// The item on show as word labels in the band above the categories.
void FenetreAssocie::AfficheElement()
{
    // Every label but the first is deleted, and the labels are rebuilt for the new item.
    for (int k = int(EtiqMot.size()) - 1; k > 0; --k)
        delete EtiqMot.takeAt(k);
    EtiqElement *premier = EtiqMot.first();
    const QString element = Tri.Courant().value_or(QString());
    // The first label's "Tag" holds the whole item, marks included.
    premier->setProperty("Tag", element);
    const QFont police = Fn_PoliceEcran();
    const QList<MotElement> mots = Fn_MotsElement(element);
    QList<int> largeurs;
    for (const MotElement &m : mots) {
        QFont f = police;
        f.setUnderline(m.souligne);
        // Widths are rounded up to whole twips, so neighbouring words do not overlap.
        largeurs << int(std::ceil(Fn_LargeurTexteTw(f, m.texte)));
    }
    const int hautBande = Fn_HautLigneConsigne() + 30;
    const int hauteurTexte = int(std::lround(Fn_HauteurTexteTw(police)));
    const int hauteur = std::max(kCibleMinTw, hauteurTexte);
    // The words are centred in the band: with the band top at 630, Ligne2 at 1260 and a height of
    // 510, y = 630 + (1260 − 630 − 510) / 2 = 690.
    const int y = hautBande + (m_ligne2 - hautBande - hauteur) / 2;
    // The line step is the height plus an eighth of it: 510 gives 510 + 64 = 574.
    const int pas = hauteur + int(std::lround(hauteur / 8.0));
    const int x = kGuideGauche + 60;
    const QList<QPoint> places = Fn_PlaceMotsElement(mots, largeurs, x, y, pas, kLargeur - 200);
    for (int k = 0; k < mots.size(); ++k) {
        EtiqElement *l = premier;
        if (k > 0) {
            l = new EtiqElement(this);
            Nomme(l, QStringLiteral("EtiqMot_%1").arg(k), QStringLiteral("Elément à ranger"));
            EtiqMot << l;
        }
        QFont f = police;
        f.setUnderline(mots[k].souligne);
        l->setFont(f);
        l->setText(mots[k].texte);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setCursor(Qt::OpenHandCursor);
        l->setToolTip(QStringLiteral("Faites glisser vers une catégorie, ou cliquez sur la catégorie"));
        // Each label is attached to the dragger, so any word starts a drag of the whole group.
        Glisseur().Attache(l);
        PlaceTw(l, places[k].x(), places[k].y(), largeurs[k], hauteur);
        l->show();
        l->raise();
    }
    // The item is one focus stop, framed whole: its words sit edge to edge.
    EtiqElement *arret = Fn_ArretFocus(EtiqMot);
    QObjectList autres;
    for (EtiqElement *l : EtiqMot) {
        // Only the stop takes the focus; the other labels are listed in its "CadreFocusAvec"
        // property, which the test shows is what draws one frame round all the words.
        l->setFocusPolicy(l == arret ? Qt::StrongFocus : Qt::NoFocus);
        if (l != arret) autres << l;
    }
    arret->setProperty("CadreFocusAvec", QVariant::fromValue(autres));
    premier->setAccessibleDescription(QStringLiteral("Elément à ranger : ") + element);
    PeintElement();
    // The first label's description names the item before the change is announced through it.
    AnnonceChangement(premier);
    // New labels were created, so the tab chain is rebuilt.
    OrdreFocus();
}

void FenetreAssocie::PeintElement()
{
    // taken or dragged: on a background of its own, readable over the categories
    const QString fond =
        Fn_Pris() || Glisseur().Fn_Deplace(EtiqMot.first()) ? kPris.name() : QStringLiteral("transparent");
    for (EtiqElement *l : EtiqMot)
        l->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2}").arg(kBleuElement.name(), fond));
}

void FenetreAssocie::InitialiseElement()
{
    // The dragger forgets its state before the extra labels, which were attached to it, are
    // deleted.
    Glisseur().Oublie();
    for (int k = int(EtiqMot.size()) - 1; k > 0; --k)
        delete EtiqMot.takeAt(k);
    EtiqElement *premier = EtiqMot.first();
    premier->setProperty("Tag", QString());
    premier->clear();
    premier->setAccessibleDescription(QString());
    // The first label is emptied and hidden rather than deleted, because EtiqMot must keep at
    // least one label.
    premier->hide();
}

bool FenetreAssocie::PlaceElement(int i)
{
    // Refused while no exercise is running, for a category this screen does not show
    // (Fn_Categorie's -1 included), or when nothing is on show.
    if (!ExerciceEnCours() || i < 0 || i >= Tri.NbCategories() || !Tri.Courant()) return false;
    // The buttons stay off until TireItem draws the next item, so a second click cannot place the
    // same item twice.
    ActiveBoutons(false);
    Tri.Place(i);
    Synchronise(i);
    InitialiseElement();
    // The emptied band and the new entry are painted at once, before the jingle plays.
    repaint();
    JoueJingleAttendu(Fn_Son(Jingle::Pointe));
    if (!Tri.Pool().isEmpty()) {
        TireItem();
    } else {
        // The last item is placed: ActualiseVerifier decides whether "Vérifier" appears, and it
        // takes the focus if it does.
        ActualiseVerifier();
        if (Btn_Verifier->isVisible()) Btn_Verifier->setFocus();
    }
    return true;
}

bool FenetreAssocie::ReprendElement(int i, int ligne)
{
    // Only the four lists exist; any other index is refused before Tri is asked.
    if (i < 0 || i >= 4) return false;
    // Tri decides whether the row can come back; the test shows that a validated entry is refused.
    const bool repris = ExerciceEnCours() && Tri.Reprend(i, ligne);
    if (repris) {
        Synchronise(i);
        InitialiseElement();
        // The band shows whatever Tri now has on show, which is the entry taken back; the item
        // that was on show goes back into the pool.
        AfficheElement();
        repaint();
        JoueJingleAttendu(Fn_Son(Jingle::Annule));
        // Not everything is sorted any more, so ActualiseVerifier runs again.
        ActualiseVerifier();
        ActiveBoutons(true);
    }
    // Every selection is cleared even when the take-back is refused, so a click on a validated
    // entry leaves no row selected.
    for (QListWidget *l : Liste_items)
        l->clearSelection();
    return repris;
}

// Checking is possible only once Tri reports every item placed.
bool FenetreAssocie::Fn_VerificationPossible() const { return Tri.Fn_ToutPlace(); }

Verdict FenetreAssocie::Juge(bool final)
{
    // Nothing can be placed or dragged while the verdict plays.
    ActiveBoutons(false);
    InitialiseElement();
    const ResultatVerification r = Tri.Verifie(final, final && !EnEvaluation());
    Verdict v = Fn_VerdictAssocie(r);
    for (int k = 0; k < r.etapes.size(); ++k) {
        // Each step is copied into its lambda, so the lambda still holds it after r is gone.
        const EtapeVerification e = r.etapes[k];
        QListWidget *l = Liste_items[e.categorie];
        // the entry's list is outlined while its sound plays
        if (e.genre != EtapeVerification::Corrige) v.jugements[k].cible = l;
        v.jugements[k].montre = [l, e] {
            switch (e.genre) {
            case EtapeVerification::Juste:
                // A right entry is selected and takes the text Tri gives it, as in "=> a", with
                // its spoken form to match.
                l->setCurrentRow(e.ligne);
                if (QListWidgetItem *it = l->item(e.ligne)) {
                    it->setText(e.texte);
                    it->setData(Qt::AccessibleTextRole, Fn_TexteLu(e.texte));
                }
                break;
            case EtapeVerification::Faux:
                // shown struck through while its sound plays; it leaves the list afterwards
                l->setCurrentRow(e.ligne);
                if (QListWidgetItem *it = l->item(e.ligne)) {
                    QFont f = it->font();
                    f.setStrikeOut(true);
                    it->setFont(f);
                    it->setForeground(QColor(255, 0, 0));
                }
                break;
            // A correction step carries every missing entry in one text, split on kSeparateur and
            // appended in turn.
            case EtapeVerification::Corrige:
                l->clearSelection();
                for (const QString &t : e.texte.split(kSeparateur))
                    Ajoute(l, t);
                l->scrollToBottom();
                break;
            }
        };
    }
    // Once every step has played, all lists are rebuilt from Tri, which takes the struck entries
    // out.
    v.apres = [this] {
        for (int i = 0; i < Tri.NbCategories(); ++i)
            Synchronise(i);
    };
    return v;
}

// After a check sends items back, the next one is drawn.
void FenetreAssocie::ReprendSaisie() { TireItem(); }

int FenetreAssocie::Fn_Categorie(const QWidget *w) const
{
    for (int i = 0; i < Tri.NbCategories(); ++i)
        if (w == Btn_Ajout[i] || w == Liste_items[i] || (w && Liste_items[i]->isAncestorOf(w))) return i;
    return -1;
}

bool FenetreAssocie::DeposeGenre(QWidget *source, QWidget *cible)
{
    // qobject_cast gives null for anything that is not a word label, and EtiqMot holds no null, so
    // only the item's own words are accepted.
    if (!EtiqMot.contains(qobject_cast<EtiqElement *>(source))) return false;
    // A target outside every category gives -1, which PlaceElement refuses.
    return PlaceElement(Fn_Categorie(cible));
}

int FenetreAssocie::Fn_CibleSous(const QPoint &global) const
{
    for (int i = 0; i < Tri.NbCategories(); ++i)
        for (QWidget *w : {static_cast<QWidget *>(Btn_Ajout[i]), static_cast<QWidget *>(Liste_items[i])})
            if (w->isVisible() && w->rect().contains(w->mapFromGlobal(global))) return i;
    return -1;
}

void FenetreAssocie::Survole(int i)
{
    // Nothing is repainted while the pointer stays over the same category.
    if (i == m_survol) return;
    const int avant = m_survol;
    m_survol = i;
    // The category left is painted plain, then the new one is lit; -1 on either side means none.
    if (avant >= 0) Peint(avant);
    if (i >= 0) Peint(i);
}

bool FenetreAssocie::GardeFleche(QWidget *w, int touche) const
{
    // Up and Down move inside a category list, and out of it at its ends.
    const int i = Fn_Categorie(w);
    // Only Up and Down, and only on a list, are considered; a category's button never keeps them.
    if (i < 0 || w == Btn_Ajout[i] || (touche != Qt::Key_Up && touche != Qt::Key_Down)) return false;
    const QListWidget *l = Liste_items[i];
    const int r = l->currentRow();
    // Up is kept while above the first row; Down while a row is current and not the last. With two
    // entries and row 1 current, Down gives 1 + 1 < 2, false, so the focus leaves the list.
    return touche == Qt::Key_Up ? r > 0 : r >= 0 && r + 1 < l->count();
}

#include "moc_FenetreAssocie.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
