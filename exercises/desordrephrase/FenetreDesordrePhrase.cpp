/*
 * Qt window for the word re-ordering exercise. It creates one EtiqMorceau per label of a
 * PhraseDesordre, lays out the shuffle row, the answer line and the picture in twips, and keeps
 * each widget a copy of the model's state through Applique. Clicks, drops and Space all end in
 * Deplace, which changes the model, then redraws every label, resets the tab order and refreshes
 * the check button. Juge runs the model's check and turns each step into a Jugement that replays
 * the state saved in that step, followed by a full redraw. m_bouge records a move since the last
 * check and gates checking.
 */
#include "exercises/desordrephrase/FenetreDesordrePhrase.h"
#include "exercise_shell/ui/Fenetres.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "exercise_shell/ui/Sons.h"
#include <QFrame>
#include <QPushButton>
#include <algorithm>
#include <cmath>

using Couleur = EtiquetteDesordre::Couleur;

namespace
{
const QColor kMarine(0, 0, 128);
const QColor kCyan(0, 255, 255);
const QColor kJaune(255, 255, 0);
const QColor kVert(0, 128, 0);
const QColor kRouge(255, 0, 0);
const QColor kGris(128, 128, 128);
// A label's margins around its text (twips), so that pieces set side by side stay apart.
constexpr int kMargeLargeur = 60;
constexpr int kMargeHauteur = 30;
// The answer line at its design place, unless the shuffle row comes down to it.
constexpr int kTraitDessin = 1800;
constexpr int kEcartTrait = 280;
// The bottom of the picture's space, and the picture frame's size.
constexpr int kBasImage = 6960;
constexpr int kLargeurCadre = 9975;
constexpr int kHauteurCadre = 4000;

// Builds a button image path in the shell's buttons folder.
QString Bouton(const char *nom) { return Chemins().dossierBoutons + QString::fromLatin1(nom); }

// A flat coloured bar with no frame, kept hidden until DisposeGenre places and shows it.
void Ligne(QFrame *f, const QColor &c)
{
    f->setFrameShape(QFrame::NoFrame);
    f->setStyleSheet(QStringLiteral("background: %1").arg(c.name()));
    f->hide();
}
}

// Strong focus lets the keyboard reach each label; with no margin or indent, the text is centred
// in the width that DisposeGenre computed with kMargeLargeur.
EtiqMorceau::EtiqMorceau(int i, const QString &texte, QWidget *parent) : EtiqGlisse(texte, parent), index(i)
{
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    setMargin(0);
    setIndent(0);
}

ReglesGenre Fn_ReglesDesordrePhrase()
{
    ReglesGenre r;
    r.nomProgramme = QStringLiteral("Lx_ExoDesordrePhrase");
    r.clavier = ReglesGenre::Clavier::Fleches;
    // "Vérifier" follows the moves; an unfinished check says what is left.
    r.verifierSelonSaisie = true;
    r.reste = ReglesGenre::Reste::EtiquetteCourte;
    return r;
}

FenetreDesordrePhrase::FenetreDesordrePhrase(QWidget *parent) : Exercice(Fn_ReglesDesordrePhrase(), parent)
{
    Btn_Melanger = new QPushButton(this);
    Nomme(Btn_Melanger, QStringLiteral("Btn_Mélanger"), QStringLiteral("Mélanger les étiquettes"));
    Btn_Melanger->setToolTip(QStringLiteral(" Mélanger les étiquettes"));
    Btn_Melanger->setEnabled(false);
    PlaceTw(Btn_Melanger, kLargeur - 60 - 5 * 420 - 4 * 30 - 570, 60, 420, 435);
    Btn_Melanger->hide();
    connect(Btn_Melanger, &QPushButton::clicked, this, &FenetreDesordrePhrase::Melanger_Click);

    LigneEtiquettes = new QFrame(this);
    Nomme(LigneEtiquettes, QStringLiteral("LigneEtiquettes"), QStringLiteral("Ligne des étiquettes"));
    Ligne(LigneEtiquettes, kGris);
    Trait = new QFrame(this);
    Nomme(Trait, QStringLiteral("Trait"), QStringLiteral("Ligne de la phrase"));
    Ligne(Trait, kGris);
    Trait2 = new QFrame(this);
    Nomme(Trait2, QStringLiteral("Trait2"), QStringLiteral("Ligne"));
    Ligne(Trait2, kGris);
    ConfigureGlissement();
}

// A click or a tap moves a piece; a drag moves it when dropped on the other
// zone; Space takes it, then drops it (see Espace).
void FenetreDesordrePhrase::ConfigureGlissement()
{
    // The cast holds for the labels attached in DisposeGenre, which are all EtiqMorceau.
    auto index = [](EtiqGlisse *e) { return static_cast<EtiqMorceau *>(e)->index; };
    Glissement::Reglage r;
    r.mobile = [this, index](EtiqGlisse *e) { return Phrase.Fn_Mobile(index(e)); };
    r.clic = [this, index](EtiqGlisse *e) { Deplace(index(e)); };
    r.espace = [this, index](EtiqGlisse *e) { Espace(index(e)); };
    r.depot = [this, index](EtiqGlisse *e, const QPoint &g) {
        const int i = index(e);
        // A drop moves the label only when the drop point lies in the other zone; with a null
        // target, Fn_DansReponse decides from the point's height.
        if (Fn_DansReponse(nullptr, g) != Phrase.etiquettes[i].surLigne) Deplace(i);
    };
    r.peint = [this, index](EtiqGlisse *e) {
        const int i = index(e);
        // Indices the model does not hold are skipped.
        if (i < Phrase.Fn_Nombre()) Applique(i, Phrase.etiquettes[i]);
    };
    Glisseur().Configure(std::move(r));
}

int FenetreDesordrePhrase::Fn_Prise() const
{
    const auto *l = static_cast<const EtiqMorceau *>(Glisseur().Fn_Prise());
    // -1 when no label is taken.
    return l ? l->index : -1;
}

// A negative index releases the taken label.
void FenetreDesordrePhrase::Prend(int i) { Glisseur().Prend(i >= 0 ? EtiqMot.value(i) : nullptr); }

void FenetreDesordrePhrase::InitialiseGenre()
{
    ImageBouton(Btn_Melanger, Bouton("Btn_Defaire.gif"), Bouton("Btn_Desactive.gif"));
}

void FenetreDesordrePhrase::LitChampGenre(const QString &nom, const QString &valeur) { LitChamp(nom, valeur); }

void FenetreDesordrePhrase::EffaceGenre()
{
    // Deletes the label widgets and resets the model and the fields inherited from
    // EcranDesordrePhrase to their defaults, so the next screen starts from nothing.
    m_bouge = false;
    qDeleteAll(EtiqMot);
    EtiqMot.clear();
    Phrase = PhraseDesordre{};
    for (QWidget *w : {static_cast<QWidget *>(LigneEtiquettes), static_cast<QWidget *>(Trait),
                       static_cast<QWidget *>(Trait2), static_cast<QWidget *>(Btn_Melanger)})
        w->hide();
    static_cast<EcranDesordrePhrase &>(*this) = EcranDesordrePhrase{};
}

int FenetreDesordrePhrase::Fn_HautMelange() const { return Fn_HautLigneConsigne() + 45; }

// Answer labels sit just under the 45-twip answer line bar.
int FenetreDesordrePhrase::Fn_HautReponse() const { return m_trait + 45; }

void FenetreDesordrePhrase::DisposeGenre()
{
    const QStringList textes = PhraseDesordre::Fn_Textes(TexteExercice, TexteIntrus);
    // Stops here, unloading the page, before any label is created.
    if (textes.size() > kEtiquettesMax) {
        // The shuffle numbers the labels on two digits: the page cannot be played.
        Message(IconeMessage::Erreur, QStringLiteral("Abandon"),
                QStringLiteral("Cette page a %1 étiquettes : elle ne peut en avoir que %2.")
                    .arg(textes.size())
                    .arg(kEtiquettesMax),
                QMessageBox::Ok, this);
        Decharge();
        return;
    }
    const QFont police = Fn_PoliceEcran();
    // Label height is the text height plus both margins; the width is at least the height. With
    // height 300, a text 100 wide gives 100 + 120 = 220, raised to 300.
    const int hauteur = int(std::lround(Fn_HauteurTexteTw(police))) + 2 * kMargeHauteur;
    QList<int> largeurs;
    for (const QString &t : textes)
        largeurs << std::max(hauteur, int(std::lround(Fn_LargeurTexteTw(police, t))) + 2 * kMargeLargeur);
    Phrase.Cree(TexteExercice, TexteIntrus, largeurs, hauteur);
    DeclareItems(Phrase.n);

    for (int i = 0; i < textes.size(); ++i) {
        auto *l = new EtiqMorceau(i, textes[i], this);
        Nomme(l, QStringLiteral("EtiqMot_%1").arg(i), QStringLiteral("Etiquette vide"));
        l->setFont(police);
        l->hide();
        Glisseur().Attache(l);
        EtiqMot << l;
    }

    // The shuffle row's line lies 70 twips under its labels. The answer line stays at 1800 unless
    // pushed down: a row line at 1700 gives max(1800, 1980) = 1980.
    m_ligneEtiquettes = Fn_HautLigneConsigne() + hauteur + 70;
    m_trait = std::max(kTraitDessin, m_ligneEtiquettes + kEcartTrait);
    const int trait2 = m_trait + hauteur + 70;
    PlaceTw(LigneEtiquettes, 300, m_ligneEtiquettes, kLargeur - 600, 15);
    PlaceTw(Trait, 300, m_trait, kLargeur - 600, 45);
    PlaceTw(Trait2, 300, trait2, kLargeur - 600, 45);
    for (QFrame *f : {LigneEtiquettes, Trait, Trait2})
        f->show();
    Btn_Melanger->show();

    // The picture below the answer line, centred in the space left.
    const int haut = trait2 + 45 + 60;
    const int hauteurCadre = std::clamp(kBasImage - haut, 600, kHauteurCadre);
    PlaceCadreImage(QRect((kLargeur - kLargeurCadre) / 2, haut + std::max(0, kBasImage - haut - hauteurCadre) / 2,
                          kLargeurCadre, hauteurCadre));
    if (!Ecran.imageFichier.isEmpty()) AfficheImage(Ecran.imageFichier);
}

void FenetreDesordrePhrase::MontreReponses()
{
    // Shows the sentence in order, frozen, with the intruders hidden.
    Phrase.MontreAvant();
    AppliqueTout();
    OrdreTabulation();
}

void FenetreDesordrePhrase::CommenceGenre()
{
    Glisseur().Oublie();
    m_bouge = false;
    // Every label, 0 to the last, is shuffled into the row.
    Phrase.Commence(Fn_OrdreMelange(Phrase.Fn_Nombre() - 1));
    AppliqueTout();
    OrdreTabulation();
    FocusSuivant();
}

void FenetreDesordrePhrase::Applique(int i, const EtiquetteDesordre &e)
{
    EtiqMorceau *l = EtiqMot.value(i);
    if (!l) return;
    // The vertical place depends only on the row.
    PlaceTw(l, e.x, e.surLigne ? Fn_HautReponse() : Fn_HautMelange(), e.largeur, Phrase.hauteur);
    // Off the free colours a label shows the window's own background (and
    // never hides the lines it touches).
    QColor texte = kMarine, fond = kCyan;
    QString etat = e.surLigne ? QStringLiteral("dans la phrase") : QStringLiteral("à placer");
    switch (e.couleur) {
    case Couleur::Libre:
        break;
    case Couleur::Montree:
        texte = Qt::black;
        fond = kJaune;
        etat = QStringLiteral("montrée");
        break;
    case Couleur::Validee:
        texte = kVert;
        fond = Qt::transparent;
        etat = QStringLiteral("bien placée");
        break;
    case Couleur::Intrus:
        texte = kRouge;
        fond = Qt::transparent;
        etat = QStringLiteral("intrus");
        break;
    case Couleur::Corrigee:
        texte = kRouge;
        fond = Qt::transparent;
        etat = QStringLiteral("corrigée");
        break;
    }
    // The taken label gets a black border and ", prise" in its accessible description.
    const bool prise = i == Fn_Prise();
    if (prise) etat += QStringLiteral(", prise");
    l->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border:%3}")
                         .arg(texte.name(), fond.alpha() ? fond.name() : QStringLiteral("transparent"),
                              prise ? QStringLiteral("3px solid black") : QStringLiteral("none")));
    QFont f = l->font();
    f.setStrikeOut(e.barree);
    l->setFont(f);
    // Computed from e rather than the model, since e may be the state saved in a check step.
    const bool mobile = e.etat == EtiquetteDesordre::Etat::Libre && e.visible;
    // Focus is cleared before being refused, so the keyboard does not stay on a label that no
    // longer reacts.
    if (!mobile && l->hasFocus()) l->clearFocus();
    l->setFocusPolicy(mobile ? Qt::StrongFocus : Qt::NoFocus);
    if (mobile)
        l->setCursor(Qt::PointingHandCursor);
    else
        l->unsetCursor();
    l->setAccessibleDescription(etat);
    l->setVisible(e.visible);
    // Raised so that visible labels are drawn above the lines they touch.
    if (e.visible) l->raise();
}

void FenetreDesordrePhrase::AppliqueTout()
{
    for (int i = 0; i < Phrase.Fn_Nombre(); ++i)
        Applique(i, Phrase.etiquettes[i]);
}

// Shuffle row, then the answer line, each from the left; then the buttons.
void FenetreDesordrePhrase::OrdreTabulation()
{
    QList<int> ordre;
    for (int i = 0; i < Phrase.Fn_Nombre(); ++i)
        ordre << i;
    // Shuffle-row labels come before those on the line, each group ordered by left end; ties keep
    // index order.
    std::stable_sort(ordre.begin(), ordre.end(), [this](int a, int b) {
        const EtiquetteDesordre &x = Phrase.etiquettes[a], &y = Phrase.etiquettes[b];
        if (x.surLigne != y.surLigne) return !x.surLigne;
        return x.x < y.x;
    });
    QWidget *avant = nullptr;
    for (int i : ordre) {
        if (avant) setTabOrder(avant, EtiqMot[i]);
        avant = EtiqMot[i];
    }
    for (QWidget *b : {static_cast<QWidget *>(Btn_Melanger), static_cast<QWidget *>(Btn_Verifier),
                       static_cast<QWidget *>(Btn_Suite)}) {
        if (avant) setTabOrder(avant, b);
        avant = b;
    }
}

// The keyboard goes on with the leftmost label still to place.
void FenetreDesordrePhrase::FocusSuivant()
{
    int choix = -1;
    for (int i = 0; i < Phrase.Fn_Nombre(); ++i) {
        const EtiquetteDesordre &e = Phrase.etiquettes[i];
        // The free label in the shuffle row with the smallest left end; when none is left, focus
        // goes to the check button if it is shown.
        if (!e.surLigne && Phrase.Fn_Mobile(i) && (choix < 0 || e.x < Phrase.etiquettes[choix].x)) choix = i;
    }
    if (choix >= 0)
        EtiqMot[choix]->setFocus();
    else if (Btn_Verifier->isVisible())
        Btn_Verifier->setFocus();
}

bool FenetreDesordrePhrase::Deplace(int i)
{
    if (!ExerciceEnCours() || i < 0 || i >= Phrase.Fn_Nombre()) return false;
    // Read before the move, since Phrase.Deplace flips surLigne; it picks the cancel sound for a
    // return and the point sound for a move onto the line.
    const bool retour = Phrase.etiquettes[i].surLigne;
    if (!Phrase.Deplace(i)) return false;
    Glisseur().Oublie();
    m_bouge = true;
    // The previous check's comment is cleared at the first move after it.
    Etiq_Commentaire->clear();
    Etiq_Commentaire->hide();
    JoueJingle(Fn_Son(retour ? Jingle::Annule : Jingle::Pointe));
    AppliqueTout();
    OrdreTabulation();
    ActualiseVerifier();
    return true;
}

void FenetreDesordrePhrase::Melanger_Click()
{
    if (!ExerciceEnCours()) return;
    Glisseur().Oublie();
    m_bouge = true;
    // Labels on the line that are not validated are sent back into the row too, since Melange
    // clears surLigne.
    Phrase.Melange(Fn_OrdreMelange(Phrase.Fn_Nombre() - 1));
    AppliqueTout();
    OrdreTabulation();
    ActualiseVerifier();
}

void FenetreDesordrePhrase::Espace(int i)
{
    if (!ExerciceEnCours() || i < 0 || i >= Phrase.Fn_Nombre()) return;
    const int prise = Fn_Prise();
    // With nothing taken, Space takes the label if it can move.
    if (prise < 0) {
        if (Phrase.Fn_Mobile(i)) Prend(i);
        return;
    }
    // Space on the label taken, or on a label of the other zone: dropped there.
    if (prise == i || Phrase.etiquettes[i].surLigne != Phrase.etiquettes[prise].surLigne) {
        const bool versLigne = !Phrase.etiquettes[prise].surLigne;
        // Focus moves on only when the label went onto the line.
        if (Deplace(prise) && versLigne) FocusSuivant();
        return;
    }
    // Space on another label of the same zone takes that label instead, or drops the hold if it
    // cannot move.
    Prend(Phrase.Fn_Mobile(i) ? i : -1);
}

bool FenetreDesordrePhrase::Fn_DansReponse(QWidget *cible, const QPoint &global) const
{
    if (cible == Trait || cible == Trait2) return true;
    if (cible == LigneEtiquettes) return false;
    if (auto *l = qobject_cast<EtiqMorceau *>(cible)) return Phrase.etiquettes.value(l->index).surLigne;
    // A point: below the middle of the gap between the two rows is the answer line.
    const double y = Fn_PixelsEnTwips(mapFromGlobal(global).y());
    // With the row's line at 1700 and the answer line at 1980, points from 1840 twips down count
    // as the answer line.
    return y >= (m_ligneEtiquettes + m_trait) / 2.0;
}

bool FenetreDesordrePhrase::DeposeGenre(QWidget *source, QWidget *cible)
{
    auto *l = qobject_cast<EtiqMorceau *>(source);
    if (!l || l->index >= Phrase.Fn_Nombre()) return false;
    // Onto a line or a label; anything else is not a place for a label.
    if (cible != Trait && cible != Trait2 && cible != LigneEtiquettes && !qobject_cast<EtiqMorceau *>(cible))
        return false;
    // The point is not used here, since every target left is a line or a label.
    if (Fn_DansReponse(cible, QPoint()) == Phrase.etiquettes[l->index].surLigne) return false;
    return Deplace(l->index);
}

bool FenetreDesordrePhrase::Fn_VerificationPossible() const
{
    // With intruders, a check is allowed after any move, even before every piece is on the line.
    return m_bouge && (Phrase.Fn_Fini() || Phrase.Fn_AIntrus());
}

Verdict FenetreDesordrePhrase::Juge(bool final)
{
    // Cleared so another check needs a new move.
    m_bouge = false;
    const VerificationDesordre r = Phrase.Verifie(final);
    Verdict v = Fn_VerdictDesordre(r);
    using S = PasVerification::Sorte;
    for (const PasVerification &p : r.pas) {
        Jugement j;
        // p is copied, so each step shows the label as it stood at that step; the final state
        // comes from v.apres.
        j.montre = [this, p] { Applique(p.etiquette, p.apres); };
        j.cible = EtiqMot.value(p.etiquette); // the outline goes round the judged piece
        switch (p.sorte) {
        case S::Validee:
            j.son = Jingle::Reussi;
            break;
        case S::Fausse:
            j.son = Jingle::Echec;
            break;
        case S::Echangee:
        // Steps other than a validation or an error play no jingle.
        case S::Renvoyee:
        case S::Corrigee:
            j.attendu = false;
            break;
        }
        v.jugements << j;
    }
    v.apres = [this] {
        AppliqueTout();
        OrdreTabulation();
    };
    return v;
}

void FenetreDesordrePhrase::ReprendSaisie() { FocusSuivant(); }

// The shuffle button works only while the screen is an exercise and the shell allows input.
void FenetreDesordrePhrase::IconesGenre(bool actif) { Btn_Melanger->setEnabled(actif && Ecran.estExercice()); }

void FenetreDesordrePhrase::AbandonGenre()
{
    for (EtiqMorceau *l : EtiqMot)
        l->hide();
    for (QFrame *f : {LigneEtiquettes, Trait, Trait2})
        f->hide();
    cadre_image->hide();
}

#include "moc_FenetreDesordrePhrase.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
