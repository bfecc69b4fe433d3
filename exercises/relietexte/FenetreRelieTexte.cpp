/*
 * Runs the exercise in which sentence beginnings (left column) are relinked to their endings
 * (right column), one row of two labels per sentence. DisposeGenre builds the labels, PlaceRangees
 * lays them out, and CommenceGenre shuffles the texts through melange. Clicks and drops go through
 * Clique, which uses the one-per-column choices SelectionGauche/SelectionDroite (-1 for none) and
 * swaps texts between rows in m_rangees. Whether a row is hooked is read from its label positions
 * only. Juge returns deferred actions that validate, unhook or correct rows.
 */
#include "exercises/relietexte/FenetreRelieTexte.h"
#include "common/ui/Plateforme.h"
#include <QFontMetrics>
#include <QPushButton>
#include <cmath>

namespace
{
const QColor kBleuFonce(0, 0, 128);
const QColor kBleuClair(0, 0, 255);
const QColor kVert(0, 128, 0);
const QColor kRouge(255, 0, 0);
const QColor kSelection(128, 255, 255);
// Sound family declared in the rules and played by Clique when two halves are linked.
const QString kAccroc = QStringLiteral("accroc");
// Blank between a label's edge and its text (twips).
constexpr int kMargeTexte = 60;
// The halves' width: an unhooked ending, 300 to the right of its hooked
// place, ends 120 before the window's edge, so that it and its focus frame
// stay inside the window.
constexpr int kLargeurEtiquette =
    Exercice::kLargeur - 120 - (FenetreRelieTexte::kDroitAccroche + FenetreRelieTexte::kDecalage);
// Keeps a label no wider than the text area the window allows.
static_assert(kLargeurEtiquette <= FenetreRelieTexte::kLargeurTexte);
}

EtiqRelie::EtiqRelie(bool g, int r, QWidget *parent) : EtiqGlisse(parent), gauche(g), rangee(r)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Beginnings are right-aligned and endings left-aligned, so a hooked pair reads as one line
    // across the gap; plain text keeps sentences from being read as markup.
    setAlignment((g ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
}

// Rules for this exercise type, handed to the Exercice base in the constructor.
ReglesGenre Fn_ReglesRelieTexte()
{
    ReglesGenre r;
    r.nomProgramme = QStringLiteral("Lx_ExoRelieTexte");
    r.famillesSons = {kAccroc};
    // "Vérifier" comes once every row is hooked; an unfinished check says nothing.
    r.verifierSelonSaisie = true;
    r.reste = ReglesGenre::Reste::Aucun;
    r.recompense = ReglesGenre::Recompense::Attendue;
    return r;
}

FenetreRelieTexte::FenetreRelieTexte(QWidget *parent) : Exercice(Fn_ReglesRelieTexte(), parent)
{
    ConfigureGlissement();
}

// A click, a tap or Space is the half's click; a half dragged onto a half of
// the other column is dropped there (it links them, as the second click would).
void FenetreRelieTexte::ConfigureGlissement()
{
    Glissement::Reglage r;
    r.suitPointeur = false;
    auto clique = [this](EtiqGlisse *e) {
        // Only EtiqRelie labels are attached to the glider in DisposeGenre, which is why this cast
        // is made without a check.
        const auto *h = static_cast<EtiqRelie *>(e);
        Clique(h->gauche, h->rangee);
    };
    r.clic = clique;
    r.espace = clique;
    r.depot = [this](EtiqGlisse *e, const QPoint &g) {
        // A drop outside every visible label does nothing.
        if (EtiqRelie *sous = Fn_EtiquetteSous(g)) Glisse(e, sous);
    };
    Glisseur().Configure(std::move(r));
}

void FenetreRelieTexte::LitChampGenre(const QString &nom, const QString &valeur) { LitChamp(nom, valeur); }

void FenetreRelieTexte::EffaceGenre()
{
    SelectionGauche = SelectionDroite = -1;
    qDeleteAll(texte_gauche);
    qDeleteAll(texte_droit);
    texte_gauche.clear();
    texte_droit.clear();
    m_rangees.clear();
    liste_phrases.clear();
    // Also resets the screen fields read for the previous screen, so none of them carry over to
    // the next one.
    static_cast<EcranRelieTexte &>(*this) = EcranRelieTexte{};
}

void FenetreRelieTexte::DisposeGenre()
{
    // Two labels per sentence, hidden until melange or MontreReponses shows them.
    liste_phrases = Fn_PhrasesRelieTexte(TexteExercice);
    const int n = int(liste_phrases.size());
    DeclareItems(n);
    m_rangees = QList<Rangee>(n);
    for (int i = 0; i < n; ++i) {
        for (bool gauche : {true, false}) {
            auto *e = new EtiqRelie(gauche, i, this);
            Nomme(e,
                  QStringLiteral("%1_%2")
                      .arg(gauche ? QStringLiteral("texte_gauche") : QStringLiteral("texte_droit"))
                      .arg(i),
                  gauche ? QStringLiteral("Début de phrase") : QStringLiteral("Fin de phrase"));
            e->hide();
            Glisseur().Attache(e);
            (gauche ? texte_gauche : texte_droit) << e;
        }
    }
    // reading order: each row's beginning, then its ending
    QWidget *avant = nullptr;
    for (int i = 0; i < n; ++i)
        for (QWidget *w : {static_cast<QWidget *>(texte_gauche[i]), static_cast<QWidget *>(texte_droit[i])}) {
            if (avant) setTabOrder(avant, w);
            avant = w;
        }
    // With no rows the buttons' tab order is left as it was.
    if (avant) {
        setTabOrder(avant, Btn_Commencer);
        setTabOrder(Btn_Commencer, Btn_Verifier);
        setTabOrder(Btn_Verifier, Btn_Suite);
    }
    PlaceRangees();
}

// Row 0 under the instruction's rule; a row's height is that of "gP" in the
// window's font or in the screen's font, whichever is taller, and rows are
// one seventh of it apart.
void FenetreRelieTexte::PlaceRangees()
{
    // Falls back to Arial 12 when the screen gives no font or a size of zero or less.
    const QFont police = Fn_PoliceTexte(Ecran.police.isEmpty() ? QStringLiteral("Arial") : Ecran.police,
                                        Ecran.taille > 0 ? Ecran.taille : 12, Ecran.gras);
    const QFont fenetre = Fn_PoliceTexte(QStringLiteral("MS Sans Serif"), 12, true);
    // Example: if both heights are 270 twips, m_hauteur is 290 and rows start 290 + 41.43 apart.
    m_hauteur = int(std::lround(std::max(Fn_HauteurTexteTw(fenetre), Fn_HauteurTexteTw(police)))) + 20;
    // The sum is kept as a double and rounded per row, so the seventh-of-a-row gaps do not drift
    // through repeated rounding.
    double haut = Fn_HautLigneConsigne() + 100;
    for (int i = 0; i < m_rangees.size(); ++i) {
        m_rangees[i].haut = int(std::lround(haut));
        texte_gauche[i]->setFont(police);
        texte_droit[i]->setFont(police);
        PoseTextes(i, m_rangees[i].gauche, m_rangees[i].droite);
        Place(i);
        haut += m_hauteur + m_hauteur / 7.0;
    }
}

void FenetreRelieTexte::TailleTexteGenre() { PlaceRangees(); }

void FenetreRelieTexte::Place(int r)
{
    const Rangee &g = m_rangees[r];
    PlaceTw(texte_gauche[r], g.xGauche, g.haut, kLargeurEtiquette, m_hauteur);
    PlaceTw(texte_droit[r], g.xDroite, g.haut, kLargeurEtiquette, m_hauteur);
}

// A text wider than its label is shortened on screen; its whole text stays
// in the tool tip and for screen readers.
void FenetreRelieTexte::PoseTextes(int r, const QString &gauche, const QString &droite)
{
    m_rangees[r].gauche = gauche;
    m_rangees[r].droite = droite;
    for (EtiqRelie *e : {texte_gauche[r], texte_droit[r]}) {
        const QString &texte = e->gauche ? gauche : droite;
        // Available width is the label width less its text margin, converted from twips by Tw.
        const int place = Tw(kLargeurEtiquette - kMargeTexte);
        const QString vu = QFontMetrics(e->font()).elidedText(texte, Qt::ElideMiddle, place);
        e->setText(vu);
        // A tool tip is shown only when the text had to be shortened.
        e->setToolTip(vu == texte ? QString() : texte);
    }
    Peint(r);
}

void FenetreRelieTexte::Peint(int r)
{
    // Out-of-range rows are ignored, so callers can pass a selection of -1.
    if (r < 0 || r >= m_rangees.size()) return;
    const Rangee &g = m_rangees[r];
    QColor texte = kBleuFonce, fond = Qt::white;
    static const char *const etats[] = {"à relier", "accrochée", "trouvée", "corrigée"};
    switch (g.couleur) {
    case Couleur::Decroche:
        break;
    case Couleur::Accroche:
        texte = kBleuClair;
        fond = CouleurFond;
        break;
    case Couleur::Valide:
        texte = kVert;
        fond = CouleurFond;
        break;
    case Couleur::Corrige:
        texte = kRouge;
        fond = CouleurFond;
        break;
    }
    for (EtiqRelie *e : {texte_gauche[r], texte_droit[r]}) {
        const bool choisie = (e->gauche ? SelectionGauche : SelectionDroite) == r;
        const QColor f = choisie ? kSelection : fond;
        e->setStyleSheet(
            QStringLiteral("QLabel{color:%1;background:%2;border:none;padding:0px 2px}").arg(texte.name(), f.name()));
        // The state word is the entry of etats at the colour's index.
        QString description = QString::fromUtf8(etats[int(g.couleur)]);
        if (choisie) description += QStringLiteral(", choisie");
        // A shortened text's full wording goes first, so screen readers get the whole sentence.
        if (!e->toolTip().isEmpty()) description = e->toolTip() + QStringLiteral(", ") + description;
        e->setAccessibleDescription(description);
    }
}

void FenetreRelieTexte::MontreReponses()
{
    // Shows each sentence's true beginning and ending in its own row, marked as hooked, with any
    // choice cleared.
    SelectionGauche = SelectionDroite = -1;
    for (int i = 0; i < m_rangees.size(); ++i) {
        Rangee &g = m_rangees[i];
        g.xGauche = kGaucheDecroche;
        g.xDroite = kDroitAccroche;
        g.couleur = Couleur::Accroche;
        PoseTextes(i, liste_phrases[i].debut, liste_phrases[i].fin);
        Place(i);
        texte_gauche[i]->show();
        texte_droit[i]->show();
    }
}

void FenetreRelieTexte::CommenceGenre()
{
    // melange repaints with the old choices still set, so they are cleared and every row is
    // painted again.
    melange();
    SelectionGauche = SelectionDroite = -1;
    for (int i = 0; i < m_rangees.size(); ++i)
        Peint(i);
    if (!texte_gauche.isEmpty()) texte_gauche.first()->setFocus();
}

void FenetreRelieTexte::melange()
{
    const int n = int(m_rangees.size());
    // Rows start from the texts of a fresh deal, unhooked and not found.
    const DonneRelie d = Fn_DonneRelie(n);
    const QStringList gauches = Fn_GauchesDonne(liste_phrases, d), droites = Fn_DroitesDonne(liste_phrases, d);
    for (int i = 0; i < n; ++i) {
        m_rangees[i].trouve = false;
        Decroche(i);
        PoseTextes(i, gauches[i], droites[i]);
        texte_gauche[i]->show();
        texte_droit[i]->show();
    }
}

bool FenetreRelieTexte::fn_EstAccroche(int r) const
{
    if (r < 0 || r >= m_rangees.size()) return false;
    // Accroche sets xGauche to xDroite − width − 10, so here xGauche + width + 100 = xDroite + 90,
    // which counts as hooked.
    return m_rangees[r].xGauche + kLargeurEtiquette + 100 > m_rangees[r].xDroite;
}

bool FenetreRelieTexte::fn_TesteFin() const
{
    // A screen with no rows never allows checking.
    if (m_rangees.isEmpty()) return false;
    for (int i = 0; i < m_rangees.size(); ++i)
        if (!fn_EstAccroche(i)) return false;
    return true;
}

bool FenetreRelieTexte::Fn_VerificationPossible() const { return fn_TesteFin(); }

void FenetreRelieTexte::Decroche(int r)
{
    Rangee &g = m_rangees[r];
    // The ending is pushed kDecalage right of its hooked place, away from its beginning.
    g.xDroite = kDroitAccroche + kDecalage;
    g.xGauche = kGaucheDecroche;
    g.couleur = Couleur::Decroche;
    Place(r);
    Peint(r);
}

void FenetreRelieTexte::Accroche(int r)
{
    Rangee &g = m_rangees[r];
    g.xDroite = kDroitAccroche;
    // the beginning ends 10 twips before the ending: one line to read
    g.xGauche = g.xDroite - kLargeurEtiquette - 10;
    g.couleur = Couleur::Accroche;
    // The former choices are kept so that their highlighted labels can be repainted plainly once
    // they are cleared.
    const int avantG = SelectionGauche, avantD = SelectionDroite;
    SelectionGauche = SelectionDroite = -1;
    Place(r);
    Peint(r);
    Peint(avantG);
    Peint(avantD);
}

void FenetreRelieTexte::Clique(bool gauche, int r)
{
    // Ignored while no exercise runs, before it is started (Commencer still shown), or for a row
    // out of range.
    if (!ExerciceEnCours() || Btn_Commencer->isVisible() || r < 0 || r >= m_rangees.size()) return;
    int &meme = gauche ? SelectionGauche : SelectionDroite;
    const int autre = gauche ? SelectionDroite : SelectionGauche;
    // A click on a hooked row unhooks it even if a half is chosen elsewhere; found rows do not
    // react.
    if (fn_EstAccroche(r)) {
        // a validated row stays; another is undone
        if (!m_rangees[r].trouve) {
            JoueJingle(Sons.annule);
            Decroche(r);
        }
    } else if (autre < 0) {
        // Choosing again in the same column moves the choice, and both the old and the new label
        // are repainted.
        const int avant = meme;
        meme = r;
        Peint(avant);
        Peint(r);
        repaint();
        JoueJingle(Sons.pointe);
    } else {
        // the clicked half joins the other column's chosen one, in its row
        Rangee &ici = m_rangees[r], &la = m_rangees[autre];
        if (gauche) {
            const QString t = ici.gauche;
            PoseTextes(r, la.gauche, ici.droite);
            PoseTextes(autre, t, la.droite);
        } else {
            const QString t = ici.droite;
            PoseTextes(r, ici.gauche, la.droite);
            PoseTextes(autre, la.gauche, t);
        }
        repaint();
        JoueJingle(Sons.autres.value(kAccroc));
        Accroche(autre);
        (gauche ? texte_gauche : texte_droit)[autre]->setFocus();
    }
    ActualiseVerifier();
}

bool FenetreRelieTexte::LacheGenre()
{
    // Returns whether a pending choice was cancelled.
    if (SelectionGauche < 0 && SelectionDroite < 0) return false;
    const int g = SelectionGauche, d = SelectionDroite;
    SelectionGauche = SelectionDroite = -1;
    Peint(g);
    Peint(d);
    JoueJingle(Sons.annule);
    return true;
}

bool FenetreRelieTexte::DeposeGenre(QWidget *source, QWidget *cible)
{
    auto *s = qobject_cast<EtiqRelie *>(source);
    auto *c = qobject_cast<EtiqRelie *>(cible);
    // Refused when either label is not an EtiqRelie, both are in one column, the source is not one
    // of this window's labels, or a row is already hooked.
    if (!s || !c || s->gauche == c->gauche || (!texte_gauche.contains(s) && !texte_droit.contains(s))) return false;
    if (fn_EstAccroche(s->rangee) || fn_EstAccroche(c->rangee)) return false;
    // the dragged half is chosen, then the one it is dropped on links them
    if ((s->gauche ? SelectionGauche : SelectionDroite) != s->rangee) {
        int &autre = s->gauche ? SelectionDroite : SelectionGauche;
        const int avant = autre;
        autre = -1;
        Peint(avant);
        Clique(s->gauche, s->rangee);
    }
    Clique(c->gauche, c->rangee);
    return true;
}

EtiqRelie *FenetreRelieTexte::Fn_EtiquetteSous(const QPoint &global) const
{
    // The first visible label under the point wins, with the left column searched first.
    for (const QList<EtiqRelie *> *colonne : {&texte_gauche, &texte_droit})
        for (EtiqRelie *e : *colonne)
            if (e->isVisible() && e->rect().contains(e->mapFromGlobal(global))) return e;
    return nullptr;
}

QList<RangeeRelie> FenetreRelieTexte::Fn_Rangees() const
{
    QList<RangeeRelie> rangees;
    for (int i = 0; i < m_rangees.size(); ++i)
        rangees.append({m_rangees[i].gauche, m_rangees[i].droite, fn_EstAccroche(i), m_rangees[i].trouve});
    return rangees;
}

Verdict FenetreRelieTexte::Juge(bool final)
{
    const JugementRelie j = Fn_JugeRelie(liste_phrases, Fn_Rangees(), final);
    Verdict v = Fn_VerdictRelie(j, final, Fn_Bilan().NbJustesEcran, Fn_Bilan().NbItemsEcran);
    // first the hooked rows, judged (their beginning outlined); then, at the
    // end, the corrections
    for (int i = 0; i < j.issues.size(); ++i) {
        switch (j.issues[i]) {
        case IssueRangee::Juste:
            // Only built here; the action runs when the verdict plays it.
            v.jugements.append({[this, i] {
                                    m_rangees[i].trouve = true;
                                    m_rangees[i].couleur = Couleur::Valide;
                                    Peint(i);
                                },
                                Jingle::Reussi, true, texte_gauche[i]});
            break;
        case IssueRangee::Faux:
        case IssueRangee::FauxCorrigee:
            // Wrong rows are unhooked, and those with a correction are hooked again by the second
            // loop.
            v.jugements.append({[this, i] { Decroche(i); }, Jingle::Echec, true, texte_gauche[i]});
            break;
        default:
            break;
        }
    }
    // Corrections come after all first-loop actions, so a FauxCorrigee row is unhooked before it
    // receives its ending.
    for (int i = 0; i < j.issues.size(); ++i) {
        if (j.issues[i] != IssueRangee::Corrigee && j.issues[i] != IssueRangee::FauxCorrigee) continue;
        // The ending is copied into the action now, because it runs later.
        const QString fin = j.corrections[i];
        v.jugements.append({[this, i, fin] {
                                PoseTextes(i, m_rangees[i].gauche, fin);
                                Accroche(i);
                                m_rangees[i].trouve = true;
                                m_rangees[i].couleur = Couleur::Corrige;
                                Peint(i);
                            },
                            // the ending it was given
                            Jingle::Echec, true, texte_droit[i]});
    }
    return v;
}

void FenetreRelieTexte::AbandonGenre()
{
    // Hides every label and clears the choices; the rows keep their texts.
    SelectionGauche = SelectionDroite = -1;
    for (EtiqRelie *e : texte_gauche)
        e->hide();
    for (EtiqRelie *e : texte_droit)
        e->hide();
}

#include "moc_FenetreRelieTexte.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
