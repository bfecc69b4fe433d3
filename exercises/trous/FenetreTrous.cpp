/*
 * Runs a gap-fill exercise: the exercise text is cut into word pieces and gaps, each gap gets an
 * edit box and each word a label, and everything is laid out in twips. In label modes a pool of
 * labels (answers plus intruders) is shown and the read-only boxes are filled only by dragging or
 * clicking labels; otherwise the answers are typed. EffaceGenre deletes the previous page,
 * DisposeGenre builds the new one, CommenceGenre opens the boxes, and Juge returns one deferred
 * action per judged box plus an `apres` step that lays the text out again, condensed. Trou holds
 * the boxes in the order of the gap pieces in m_morceaux, and PlaceTexte walks both lists in step
 * on that order.
 */
#include "exercises/trous/FenetreTrous.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

namespace
{
// Colours used by Peint and PeintEtiquette: an open box is pale cyan, turns cyan under a dragged
// label and yellow when answers are shown; navy text and edges.
const QColor kMarine(0, 0, 128);
const QColor kCyanPale(192, 255, 255);
const QColor kCyan(0, 255, 255);
const QColor kJaune(255, 255, 0);
const QColor kVert(0, 128, 0);
const QColor kRouge(255, 0, 0);
const QColor kBleuClair(128, 128, 255);
// The status line's blue, dark enough to be read on every window colour.
const QColor kBleuConsigne(40, 40, 170);
// A box's inner margins and focus frame beside its text (pixels).
constexpr int kMargeBoitePx = 8;
}

// Qt's own release handling runs first, then clique; CliqueTrou ignores the signal outside label
// modes, so typing boxes are unaffected.
void SaisieTrou::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    emit clique();
}

// Space on a read-only box is consumed here and never reaches QLineEdit; every other key goes to
// the base class.
void SaisieTrou::keyPressEvent(QKeyEvent *e)
{
    // A locked box (label modes) takes a label or gives it back with Space.
    if (isReadOnly() && e->key() == Qt::Key_Space) {
        emit clique();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

ReglesGenre Fn_ReglesTrous()
{
    ReglesGenre r;
    r.nomProgramme = QStringLiteral("Lx_ExoTrous");
    // Up and Down move between the gaps, Enter as Tab; Left and Right stay in the box.
    r.clavier = ReglesGenre::Clavier::HautBas;
    // "Vérifier" comes once every gap is filled; an unfinished check says nothing.
    r.verifierSelonSaisie = true;
    r.reste = ReglesGenre::Reste::Aucun;
    return r;
}

// The status label and separator line start hidden; PlaceEtiq shows them only in label modes, and
// the glisseur is configured before any label is attached to it.
FenetreTrous::FenetreTrous(QWidget *parent) : Exercice(Fn_ReglesTrous(), parent)
{
    Etiq_Glisser = new QLabel(this);
    Nomme(Etiq_Glisser, QStringLiteral("Etiq_Glisser"), QStringLiteral("Consigne des étiquettes"));
    Etiq_Glisser->setFont(Fn_Police(QStringLiteral("MS Sans Serif"), 13.5));
    Etiq_Glisser->setStyleSheet(QStringLiteral("color: %1").arg(kBleuConsigne.name()));
    PlaceTw(Etiq_Glisser, 1860, 7080, 4700, 400);
    Etiq_Glisser->hide();

    LigneEtiquettes = new QFrame(this);
    Nomme(LigneEtiquettes, QStringLiteral("LigneEtiquettes"), QStringLiteral("Ligne"));
    LigneEtiquettes->setFrameShape(QFrame::NoFrame);
    LigneEtiquettes->setStyleSheet(QStringLiteral("background: %1").arg(kBleuClair.name()));
    LigneEtiquettes->hide();
    ConfigureGlissement();
}

// A label of the pool is dragged onto an empty gap, or picked by a click, a
// tap or Space and dropped by a click on the gap (or Space on it).
void FenetreTrous::ConfigureGlissement()
{
    Glissement::Reglage r;
    // Only labels still in the pool can be dragged; a label placed in a box stays where it is.
    r.mobile = [](EtiqGlisse *e) { return static_cast<EtiqTrou *>(e)->dansPool; };
    auto prend = [this](EtiqGlisse *e) {
        // A click or Space on a placed label does nothing.
        if (static_cast<EtiqTrou *>(e)->dansPool) Glisseur().PrendOuLache(e);
    };
    r.clic = prend;
    r.espace = prend;
    // An empty optional clears the highlight through Survole(nullptr).
    r.survol = [this](std::optional<QPoint> g) { Survole(g ? Fn_TrouSous(*g) : nullptr); };
    r.depot = [this](EtiqGlisse *e, const QPoint &g) {
        // A drop that lands on no visible box calls nothing here.
        if (SaisieTrou *t = Fn_TrouSous(g)) Glisse(e, t);
    };
    r.peint = [this](EtiqGlisse *e) { PeintEtiquette(static_cast<EtiqTrou *>(e)); };
    Glisseur().Configure(std::move(r));
}

// The cast assumes the picked widget is one of the EtiqTrou attached in PlaceEtiq.
EtiqTrou *FenetreTrous::Fn_Prise() const { return static_cast<EtiqTrou *>(Glisseur().Fn_Prise()); }

void FenetreTrous::LitChampGenre(const QString &nom, const QString &valeur) { LitChamp(nom, valeur); }

// The text's pixel advance in the screen font is converted to twips and rounded to the nearest
// twip.
int FenetreTrous::Fn_LargeurTw(const QString &texte) const
{
    return int(std::lround(Fn_PixelsEnTwips(QFontMetrics(Fn_PoliceEcran()).horizontalAdvance(texte))));
}

void FenetreTrous::EffaceGenre()
{
    // Cleared before the boxes are deleted so no pointer to a deleted box is left for Survole.
    m_survol = nullptr;
    m_montrees = false;
    qDeleteAll(EtiqMot);
    qDeleteAll(Trou);
    qDeleteAll(Etiquette);
    EtiqMot.clear();
    Trou.clear();
    Etiquette.clear();
    Liste_AGlisser.clear();
    m_morceaux.clear();
    m_erreursPile.Vide();
    Etiq_Glisser->hide();
    LigneEtiquettes->hide();
    // Puts every EcranTrous field back to its default by assigning a fresh value.
    static_cast<EcranTrous &>(*this) = EcranTrous{};
}

// The order matters: DimensionneTrous needs Liste_AGlisser as filled by PrepareTrous, and
// PlaceEtiq sets m_hautTexte, which PlaceTexte uses in label modes.
void FenetreTrous::DisposeGenre()
{
    m_morceaux = Fn_DecoupeTrous(TexteExercice);
    const QStringList reponses = Fn_ReponsesTrous(m_morceaux);
    if (reponses.isEmpty()) {
        // The page cannot be played: the module ends without a result.
        Message(IconeMessage::Erreur, QStringLiteral("Abandon"),
                QStringLiteral("Il n'y a pas de trou défini dans cette page"), QMessageBox::Ok, this);
        Decharge();
        return;
    }
    DeclareItems(int(reponses.size()));
    const QFontMetrics fm(Fn_PoliceEcran());
    // Box height is the font height plus 4 pixels in twips, never below 180 twips.
    m_hauteurTrou = std::max(180, int(std::lround(Fn_PixelsEnTwips(fm.height() + 4))));
    PrepareTrous(reponses);
    DimensionneTrous();
    if (ModeEtiquettes()) PlaceEtiq();
    PlaceTexte(false);
}

void FenetreTrous::PrepareTrous(const QStringList &reponses)
{
    const QFont police = Fn_PoliceEcran();
    for (int j = 0; j < reponses.size(); ++j) {
        auto *t = new SaisieTrou(this);
        Nomme(t, QStringLiteral("SaisieTrou_%1").arg(j), QStringLiteral("Trou %1").arg(j + 1));
        t->attendu = reponses[j];
        t->setFont(police);
        t->setFrame(false);
        if (ModeEtiquettes()) t->setCursor(Qt::PointingHandCursor);
        Peint(t);
        t->hide();
        // Each edit re-evaluates whether "Vérifier" may be offered.
        connect(t, &QLineEdit::textChanged, this, [this] { ActualiseVerifier(); });
        connect(t, &SaisieTrou::clique, this, [this, t] { CliqueTrou(t); });
        Trou << t;
        // A gap without an answer has no label: it is right when left empty.
        if (!reponses[j].isEmpty()) Liste_AGlisser << reponses[j];
    }
    // Intruders join the list only in label modes; they then also count when DimensionneTrous
    // sizes the boxes.
    if (ModeEtiquettes()) Liste_AGlisser << Fn_Intrus(TexteIntrus);
    // Tab moves through the boxes in text order.
    for (int i = 0; i < Trou.size() - 1; ++i)
        setTabOrder(Trou[i], Trou[i + 1]);
}

// Every box gets one width and one length limit, taken from the longest label, so a box's size
// gives no hint about its answer.
void FenetreTrous::DimensionneTrous()
{
    int longueur = 0, largeur = 0;
    for (const QString &m : Liste_AGlisser) {
        longueur = std::max(longueur, int(m.size()));
        largeur = std::max(largeur, Fn_LargeurTw(m));
    }
    const int marge = int(std::lround(Fn_PixelsEnTwips(kMargeBoitePx)));
    // never a one-letter slit: at least two and a half times as wide as high
    const int minimum = int(std::lround(2.5 * m_hauteurTrou));
    for (SaisieTrou *t : Trou) {
        t->largeurTw = std::max(largeur + marge, minimum);
        // If every answer is empty and there are no intruders, the limit is 1 character and the
        // width is max(marge, minimum).
        t->setMaxLength(std::max(1, longueur));
    }
}

void FenetreTrous::PlaceEtiq()
{
    const QFont police = Fn_PoliceEcran();
    // Labels are created in the order Fn_OrdreEtiquettes gives; Etiquette keeps that order, which
    // Fn_Pile takes as the deck order.
    const QList<int> ordre = Fn_OrdreEtiquettes(int(Liste_AGlisser.size()));
    QStringList mots;
    QList<int> largeurs;
    int hauteur = 0;
    for (int i = 0; i < ordre.size(); ++i) {
        const QString mot = Liste_AGlisser[ordre[i]];
        auto *e = new EtiqTrou(mot, this);
        Nomme(e, QStringLiteral("EtiqTrou_%1").arg(i), mot);
        e->setFont(police);
        e->setCursor(Qt::OpenHandCursor);
        // reached by Tab (a click picks it without framing it)
        e->setFocusPolicy(Qt::TabFocus);
        e->setAlignment(Qt::AlignCenter);
        PeintEtiquette(e);
        e->adjustSize();
        e->hide();
        // Labels start hidden; ActualiseEtiquettes shows them once CommenceGenre sets m_montrees.
        Glisseur().Attache(e);
        Etiquette << e;
        mots << mot;
        largeurs << int(std::lround(Fn_PixelsEnTwips(e->width())));
        hauteur = std::max(hauteur, int(std::lround(Fn_PixelsEnTwips(e->height()))));
    }
    const bool pile = EtiquettesSequentielles;
    const PoolPlace p = Fn_PlaceEtiquettes(mots, largeurs, hauteur, Fn_HautLigneConsigne() + 100, kLargeur, pile);
    for (int i = 0; i < Etiquette.size(); ++i) {
        EtiqTrou *e = Etiquette[i];
        // In deck mode every label gets the same width, p.largeurMax.
        if (pile) e->setFixedWidth(Tw(p.largeurMax));
        e->move(Tw(p.positions[i].x()), Tw(p.positions[i].y()));
        // The home position AnnuleTrou moves a label back to.
        e->place = e->pos();
    }
    for (SaisieTrou *t : Trou)
        t->setReadOnly(true);
    ConsigneEtiquettes();
    Etiq_Glisser->show();
    // Example: labels ending at 1000 twips with height 300 put the line at 1400 and the text top
    // at 1500.
    const int ligne = p.basEtiquettes + hauteur + 100;
    PlaceTw(LigneEtiquettes, 300, ligne, 9600, 15);
    LigneEtiquettes->show();
    m_hautTexte = ligne + 100;
}

// The first pass measures each piece (creating word labels only when not condensed), Fn_PlaceTexte
// computes the positions, and the second pass moves the widgets. A condensed call reuses the
// EtiqMot made by the first call by index, so it needs an uncondensed call first.
void FenetreTrous::PlaceTexte(bool condense)
{
    const QFont police = Fn_PoliceEcran();
    const int marge = int(std::lround(Fn_PixelsEnTwips(kMargeBoitePx)));
    QList<int> largeurs, tests;
    int mot = 0, trou = 0;
    for (const MorceauTrous &m : m_morceaux) {
        if (m.trou) {
            SaisieTrou *t = Trou[trou++];
            tests << t->largeurTw;
            const bool retreci =
                condense && (t->etat == SaisieTrou::Etat::Valide || t->etat == SaisieTrou::Etat::Corrige);
            largeurs << (retreci ? Fn_LargeurTw(t->text()) + marge : t->largeurTw);
            continue;
        }
        if (!condense) {
            auto *l = new QLabel(m.texte, this);
            Nomme(l, QStringLiteral("EtiqMot_%1").arg(mot), m.texte);
            l->setFont(police);
            l->setMargin(0);
            l->setIndent(0);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            l->setAttribute(Qt::WA_TranslucentBackground);
            EtiqMot << l;
        }
        ++mot;
        largeurs << Fn_LargeurTw(m.texte);
        tests << largeurs.last();
    }
    PageTrous page;
    // The text starts under the separator line in label modes, otherwise 200 twips below the top
    // of the status line.
    page.haut = ModeEtiquettes() ? m_hautTexte : Fn_HautLigneConsigne() + 200;
    page.pas = Fn_PasLigne(m_hauteurTrou);
    page.largeurFenetre = kLargeur;
    // The preview's position and size are passed to the layout in twips (truncated), together with
    // whether it is visible with an image.
    page.imageVisible = !apercu->isHidden() && !apercu->pixmap().isNull();
    page.image = QRect(int(Fn_PixelsEnTwips(apercu->x())), int(Fn_PixelsEnTwips(apercu->y())),
                       int(Fn_PixelsEnTwips(apercu->width())), int(Fn_PixelsEnTwips(apercu->height())));
    const QList<QPoint> positions = Fn_PlaceTexte(m_morceaux, largeurs, tests, page);
    mot = trou = 0;
    for (int i = 0; i < m_morceaux.size(); ++i) {
        // A piece below the window cannot be seen nor reached: hidden, it
        // costs nothing to the window's painting (a text may hold tens of
        // thousands of them).
        const QPoint p = positions[i];
        const bool vu = p.y() < kHauteur;
        if (m_morceaux[i].trou) {
            SaisieTrou *t = Trou[trou++];
            t->largeurTw = largeurs[i];
            PlaceTw(t, p.x(), p.y(), largeurs[i], m_hauteurTrou);
            t->setVisible(vu);
        } else {
            QLabel *l = EtiqMot[mot++];
            PlaceTw(l, p.x(), p.y(), largeurs[i], m_hauteurTrou);
            l->setVisible(vu);
        }
    }
}

// Chooses colours from the box state: found boxes are green and underlined, corrected ones red,
// both on the window colour.
void FenetreTrous::Peint(SaisieTrou *t)
{
    QColor fond = kCyanPale, texte = kMarine;
    bool souligne = false;
    switch (t->etat) {
    case SaisieTrou::Etat::Ouvert:
        fond = t->survole ? kCyan : kCyanPale;
        break;
    case SaisieTrou::Etat::Montre:
        fond = kJaune;
        break;
    case SaisieTrou::Etat::Valide:
        fond = CouleurFond;
        texte = kVert;
        souligne = true;
        break;
    case SaisieTrou::Etat::Corrige:
        fond = CouleurFond;
        texte = kRouge;
        break;
    }
    // Indexed by int(etat), so this array follows the order of the Etat values.
    static const char *const etats[] = {"à remplir", "réponse montrée", "trouvé", "corrigé"};
    // Only what changes is set: a text may hold thousands of boxes, and each
    // new style sheet polishes its box again.
    const QString description = QString::fromUtf8(etats[int(t->etat)]);
    if (description != t->accessibleDescription()) t->setAccessibleDescription(description);
    if (t->font().underline() != souligne) {
        QFont f = t->font();
        f.setUnderline(souligne);
        t->setFont(f);
    }
    // an open box has a navy edge, seen on every window colour
    const QString bord =
        t->etat == SaisieTrou::Etat::Ouvert ? QStringLiteral("2px solid ") + kMarine.name() : QStringLiteral("none");
    const QString css = QStringLiteral("QLineEdit{background:%1;color:%2;border:%3;padding:0px}"
                                       "QLineEdit:focus{border:2px solid black}")
                            .arg(fond.name(), texte.name(), bord);
    if (css != t->styleSheet()) t->setStyleSheet(css);
}

void FenetreTrous::PeintEtiquette(EtiqTrou *e)
{
    // Picked for a drop: framed on cyan; dragged: its outline only, so that
    // the box under it shows its colour.
    const bool prise = e == Glisseur().Fn_Prise();
    const bool glissee = Glisseur().Fn_Deplace(e);
    QString fond = QStringLiteral("white"), bord = QStringLiteral("1px solid ") + kBleuClair.name();
    if (prise) {
        fond = kCyan.name();
        bord = QStringLiteral("2px solid black");
    } else if (glissee) {
        fond = QStringLiteral("transparent");
        bord = QStringLiteral("1px dashed ") + kMarine.name();
    }
    e->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border:%3;padding:1px 3px}"
                                    "QLabel:focus{border:2px dashed black}")
                         .arg(kMarine.name(), fond, bord));
    e->setAccessibleDescription(prise ? QStringLiteral("choisie") : QString());
}

// The status line of the label modes (deck mode: `conseil` after a second
// identical wrong deal).
void FenetreTrous::ConsigneEtiquettes(const QString &conseil)
{
    const QString t = !conseil.isEmpty()        ? conseil
                      : EtiquettesSequentielles ? QStringLiteral("Cliquez sur la destination")
                                                : QStringLiteral("Faites glisser les étiquettes");
    // Returning on an unchanged text keeps the accessible name stable and avoids announcing again.
    if (t == Etiq_Glisser->text()) return;
    Etiq_Glisser->setText(t);
    Etiq_Glisser->setAccessibleName(t);
    // Only advice is announced; the default instructions are just set.
    if (!conseil.isEmpty()) AnnonceChangement(Etiq_Glisser);
}

// The first pool label in creation order is the top of the deck; nullptr once every label has been
// placed.
EtiqTrou *FenetreTrous::Fn_Pile() const
{
    for (EtiqTrou *e : Etiquette)
        if (e->dansPool) return e;
    return nullptr;
}

void FenetreTrous::ActualiseEtiquettes()
{
    const EtiqTrou *pile = EtiquettesSequentielles ? Fn_Pile() : nullptr;
    for (EtiqTrou *e : Etiquette) {
        // Labels are shown only while m_montrees is set and they are in the pool; in deck mode
        // only the top label shows.
        const bool vue = m_montrees && e->dansPool && (!EtiquettesSequentielles || e == pile);
        e->setVisible(vue);
        // Raised so a shown label sits above boxes and word labels.
        if (vue) e->raise();
    }
}

// Every box is filled with its answer and locked, and the pool is hidden.
void FenetreTrous::MontreReponses()
{
    for (SaisieTrou *t : Trou) {
        t->setText(t->attendu);
        t->etat = SaisieTrou::Etat::Montre;
        t->setReadOnly(true);
        Peint(t);
    }
    m_montrees = false;
    ActualiseEtiquettes();
}

void FenetreTrous::CommenceGenre()
{
    for (SaisieTrou *t : Trou) {
        t->clear();
        t->etat = SaisieTrou::Etat::Ouvert;
        // In label modes the boxes stay read-only; otherwise they are open for typing and the
        // first one gets focus.
        t->setReadOnly(ModeEtiquettes());
        Peint(t);
    }
    m_montrees = ModeEtiquettes();
    ActualiseEtiquettes();
    if (!ModeEtiquettes() && !Trou.isEmpty()) Trou.first()->setFocus();
}

// Acts only during play, in a label mode, on an open box.
void FenetreTrous::CliqueTrou(SaisieTrou *t)
{
    if (!ExerciceEnCours() || !ModeEtiquettes() || t->etat != SaisieTrou::Etat::Ouvert) return;
    // A click on a filled box sends its label back to the pool.
    if (!t->text().trimmed().isEmpty()) {
        AnnuleTrou(t);
        return;
    }
    // An empty box takes the picked label or, in deck mode, the top of the deck; with neither
    // nothing happens.
    EtiqTrou *e = Fn_Prise() ? Fn_Prise() : (EtiquettesSequentielles ? Fn_Pile() : nullptr);
    if (e) Glisse(e, t);
}

void FenetreTrous::AnnuleTrou(SaisieTrou *t)
{
    // The first placed label with the same trimmed text goes back; if none matches, the box keeps
    // its text and nothing plays.
    const QString mot = t->text().trimmed();
    for (EtiqTrou *e : Etiquette) {
        if (e->dansPool || e->text().trimmed() != mot) continue;
        e->dansPool = true;
        e->move(e->place);
        t->clear();
        Peint(t);
        ActualiseEtiquettes();
        JoueJingle(Fn_Son(Jingle::Annule));
        return;
    }
}

// Returns false, changing nothing, unless a pool label is dropped on an open, empty box in a label
// mode.
bool FenetreTrous::DeposeGenre(QWidget *source, QWidget *cible)
{
    auto *e = qobject_cast<EtiqTrou *>(source);
    auto *t = qobject_cast<SaisieTrou *>(cible);
    if (!e || !t || !ModeEtiquettes() || !e->dansPool || t->etat != SaisieTrou::Etat::Ouvert ||
        !t->text().trimmed().isEmpty())
        return false;
    e->dansPool = false;
    // Dropping the picked label also ends the pick.
    if (Fn_Prise() == e) Glisseur().Prend(nullptr);
    PeintEtiquette(e);
    // Cleared before painting so the filled box loses its hover colour.
    t->survole = false;
    t->setText(e->text().trimmed());
    Peint(t);
    ActualiseEtiquettes();
    // Restores the default status line, which removes any deck advice.
    ConsigneEtiquettes();
    return true;
}

SaisieTrou *FenetreTrous::Fn_TrouSous(const QPoint &global) const
{
    // Only visible boxes are tested, so the hidden boxes below the window never receive a drop.
    for (SaisieTrou *t : Trou)
        if (t->isVisible() && t->rect().contains(t->mapFromGlobal(global))) return t;
    return nullptr;
}

void FenetreTrous::Survole(SaisieTrou *t)
{
    // Only an open, empty box reacts to a label dragged over it.
    if (t && (t->etat != SaisieTrou::Etat::Ouvert || !t->text().trimmed().isEmpty())) t = nullptr;
    // Only the boxes leaving or entering the hover state are repainted.
    if (t == m_survol) return;
    if (m_survol) {
        m_survol->survole = false;
        Peint(m_survol);
    }
    m_survol = t;
    if (t) {
        t->survole = true;
        Peint(t);
    }
}

QList<TrouSaisi> FenetreTrous::Fn_Saisies() const
{
    QList<TrouSaisi> saisies;
    for (const SaisieTrou *t : Trou)
        saisies.append(
            {t->attendu, t->text(), t->etat == SaisieTrou::Etat::Valide || t->etat == SaisieTrou::Etat::Corrige});
    return saisies;
}

bool FenetreTrous::Fn_VerificationPossible() const { return Fn_TrousRemplis(Fn_Saisies()); }

// Judges every box, then attaches a deferred action and jingle to each box that has an outcome;
// boxes judged Rien get nothing. The caller runs the actions, then `apres` lays out the text
// condensed so closed boxes shrink.
Verdict FenetreTrous::Juge(bool final)
{
    const JugementTrous j = Fn_JugeTrous(Fn_Saisies(), final, ToleranceAccents, ToleranceMajuscules);
    Verdict v = Fn_VerdictTrous(j, final, Fn_Bilan().NbJustesEcran, Fn_Bilan().NbItemsEcran);
    if (final) {
        // A final check hides whatever labels are still in the pool.
        m_montrees = false;
        ActualiseEtiquettes();
    }
    auto ferme = [this](SaisieTrou *t, SaisieTrou::Etat etat) {
        t->setText(t->attendu);
        t->etat = etat;
        t->setReadOnly(true);
        // Focus is dropped before NoFocus so no locked box keeps the keyboard.
        if (t->hasFocus()) t->clearFocus();
        t->setFocusPolicy(Qt::NoFocus);
        Peint(t);
    };
    bool repete = false;
    for (int i = 0; i < Trou.size(); ++i) {
        SaisieTrou *t = Trou[i];
        switch (j.issues[i]) {
        case IssueTrou::Rien:
            break;
        case IssueTrou::Juste:
            v.jugements.append({[ferme, t] { ferme(t, SaisieTrou::Etat::Valide); }, Jingle::Reussi, true, t});
            break;
        case IssueTrou::Faux:
            // the deck will deal this word to this gap again if clicked in the same order
            if (!final && EtiquettesSequentielles && m_erreursPile.Note(i, t->text().trimmed())) repete = true;
            if (!final) {
                v.jugements.append({[this, t] {
                                        if (ModeEtiquettes()) {
                                            // A wrong label goes back to the pool; a wrong typed
                                            // answer is erased.
                                            AnnuleTrou(t);
                                        } else {
                                            t->clear();
                                            Peint(t);
                                        }
                                    },
                                    Jingle::Echec, true, t});
                break;
            }
            // On a final check a wrong answer is closed like a forgotten one: the expected text is
            // shown in red.
            [[fallthrough]];
        case IssueTrou::Oubli:
            v.jugements.append({[ferme, t] { ferme(t, SaisieTrou::Etat::Corrige); }, Jingle::Echec, true, t});
            break;
        }
    }
    v.apres = [this, repete] {
        PlaceTexte(true);
        if (repete) ConsigneEtiquettes(kConseilPile);
    };
    return v;
}

// Typing mode only: focuses the first open, empty box; if there is none, focus stays where it is.
void FenetreTrous::ReprendSaisie()
{
    if (ModeEtiquettes()) return;
    for (SaisieTrou *t : Trou)
        if (t->etat == SaisieTrou::Etat::Ouvert && t->text().trimmed().isEmpty()) {
            t->setFocus();
            return;
        }
}

// Hides the page's widgets without deleting them; EffaceGenre deletes them.
void FenetreTrous::AbandonGenre()
{
    m_montrees = false;
    Btn_Commencer->hide();
    Etiq_Glisser->hide();
    LigneEtiquettes->hide();
    for (SaisieTrou *t : Trou)
        t->hide();
    for (EtiqTrou *e : Etiquette)
        e->hide();
    for (QLabel *l : EtiqMot)
        l->hide();
}

#include "moc_FenetreTrous.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
