/*
 * Runs the highlighting window: four checkable colour buttons act as pens, and the text's words
 * become EtiqMotSurligne labels that the pupil colours by clicking. DisposeGenre places the
 * buttons before the words, so the buttons already have their positions when they are sorted into
 * the reading order. Clique marks a word with the checked pen. Juge runs a VerificationSurligne
 * over the unlocked words and stores a repaint for each one. EffaceGenre empties the words, the
 * buttons and the screen fields before the next screen.
 */
#include "exercises/surligne/FenetreSurligne.h"
#include "exercise_shell/ui/Fenetres.h"
#include "common/ui/Plateforme.h"
#include <QPainter>
#include <cmath>
#include <algorithm>
#include <QPushButton>

EtiqMotSurligne::EtiqMotSurligne(const MotTexte &m, QWidget *parent) : EtiqMot(m, parent)
{
    etat.texte = m.texte;
    etat.etiquette = m.etiquette;
}

BoutonCouleur::BoutonCouleur(const QColor &couleur, QWidget *parent) : QPushButton(parent), m_couleur(couleur)
{
    setCheckable(true);
}

// The frame width scales with the display factor but never drops under 3 pixels, and the relief
// never drops under 1.
int BoutonCouleur::Fn_Cadre() { return std::max(3, int(std::lround(kCadre * Fn_Echelle()))); }
int BoutonCouleur::Fn_Relief() { return std::max(1, int(std::lround(kRelief * Fn_Echelle()))); }

void BoutonCouleur::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, m_couleur);
    const QColor clair(255, 255, 255), sombre(96, 96, 96);
    int decalage = 0;
    if (isChecked()) {
        // thick black frame, a white line inside it, then a shadow along the
        // top and the left: the button is pushed in
        const int e = Fn_Cadre(), ombre = Fn_Relief();
        p.fillRect(r, Qt::black);
        r.adjust(e, e, -e, -e);
        p.fillRect(r, clair);
        r.adjust(ombre, ombre, -ombre, -ombre);
        p.fillRect(r, m_couleur);
        p.fillRect(QRect(r.left(), r.top(), r.width(), ombre), sombre);
        p.fillRect(QRect(r.left(), r.top(), ombre, r.height()), sombre);
        // The caption is shifted by the shadow width, so the text sinks along with the pushed-in
        // face.
        decalage = ombre;
    } else {
        // raised: light top and left, dark bottom and right
        const int e = Fn_Relief();
        p.fillRect(QRect(r.left(), r.top(), r.width(), e), clair);
        p.fillRect(QRect(r.left(), r.top(), e, r.height()), clair);
        // r.bottom() is the last pixel row, so a strip e rows high starts at bottom - e + 1. With
        // e 2 and height 30, it covers rows 28 and 29.
        p.fillRect(QRect(r.left(), r.bottom() - e + 1, r.width(), e), sombre);
        p.fillRect(QRect(r.right() - e + 1, r.top(), e, r.height()), sombre);
    }
    p.setFont(font());
    p.setPen(isEnabled() ? Qt::black : Qt::darkGray);
    p.drawText(rect().translated(decalage, decalage), Qt::AlignCenter | Qt::TextSingleLine, text());
}

ReglesGenre Fn_ReglesSurligne()
{
    ReglesGenre r;
    r.nomProgramme = QStringLiteral("Lx_ExoSurligne");
    r.premierEcranFixe = true;
    r.clavier = ReglesGenre::Clavier::Fleches;
    r.cadreImage = QRect(420, 5100, 2415, 1815);
    return r;
}

FenetreSurligne::FenetreSurligne(QWidget *parent) : Exercice(Fn_ReglesSurligne(), parent), texte(new TexteMots(this))
{
    // Every label handed to the text widget is an EtiqMotSurligne created in PlaceMots, which is
    // what makes the cast hold.
    connect(texte, &TexteMots::clique, this, [this](EtiqMot *m) { Clique(static_cast<EtiqMotSurligne *>(m)); });
    for (int c = 0; c < 4; ++c) {
        auto *b = new BoutonCouleur(Fn_Couleurs()[c].surligne, this);
        Nomme(b, QStringLiteral("OptionCouleur_%1").arg(c), QStringLiteral("Couleur"));
        b->setProperty("Index", c);
        PlaceTw(b, kGaucheBoutonVert, 60, kLargeurBoutonCouleur, 435);
        b->hide();
        // One colour at a time, kept here rather than by a button group, so
        // that Tab reaches every colour button and not the checked one only.
        connect(b, &QPushButton::clicked, this, [this, c] {
            for (int i = 0; i < 4; ++i)
                OptionCouleur[i]->setChecked(i == c);
        });
        OptionCouleur[c] = b;
    }
}

int FenetreSurligne::Fn_Plume() const
{
    for (int c = 0; c < 4; ++c)
        if (OptionCouleur[c]->isChecked()) return c;
    // Returns -1 when no colour is checked, which is the state after EffaceGenre until
    // PrepareBoutons checks b.plume.
    return -1;
}

void FenetreSurligne::LitChampGenre(const QString &nom, const QString &valeur) { LitChamp(nom, valeur); }

void FenetreSurligne::EffaceGenre()
{
    texte->Vide();
    Mots.clear();
    for (QPushButton *b : OptionCouleur) {
        b->setChecked(false);
        b->setText(QString());
        b->hide();
    }
    // Resets the screen fields by assigning a default EcranSurligne to this window's base part.
    static_cast<EcranSurligne &>(*this) = EcranSurligne{};
}

void FenetreSurligne::PrepareBoutons()
{
    const BoutonsCouleur b = Fn_PrepareBoutons(Noms, Ecran.consigne);
    const QFont f = Fn_Police(QStringLiteral("MS Sans Serif"), b.taillePolice, b.gras);
    for (int c = 0; c < 4; ++c) {
        QPushButton *bouton = OptionCouleur[c];
        // a long name is wrapped or made smaller, never cut
        QFont ajustee = f;
        bouton->setText(
            Fn_LegendeAjustee(b.legende[c], ajustee, QSize(Tw(kLargeurBoutonCouleur), Tw(435)) - QSize(8, 4)));
        bouton->setFont(ajustee);
        // Buttons not shown keep their old position and stay hidden from the constructor or from
        // EffaceGenre.
        if (b.visible[c]) {
            PlaceTw(bouton, b.gauche[c], 60, kLargeurBoutonCouleur, 435);
            bouton->show();
        }
    }
    // Checked only after every caption is set, so exactly the button b.plume is checked, or none
    // when b.plume is no index from 0 to 3.
    for (int c = 0; c < 4; ++c)
        OptionCouleur[c]->setChecked(c == b.plume);
}

void FenetreSurligne::Peint(EtiqMotSurligne *mot, bool bordure)
{
    const MotSurligne &e = mot->etat;
    QColor fond = CouleurFond;
    // A correction colour wins over the pupil's highlight, and with neither the window background
    // shows.
    if (e.correction >= 0)
        fond = Fn_Couleurs()[e.correction].correction;
    else if (e.surligne >= 0)
        fond = Fn_Couleurs()[e.surligne].surligne;
    mot->PoseAspect({fond, e.rouge ? QColor(255, 0, 0) : QColor(0, 0, 0), bordure});
}

void FenetreSurligne::PlaceMots()
{
    const QList<MotTexte> mots = Fn_DecoupeSurligne(TexteExercice);
    QList<EtiqMot *> etiquettes;
    for (const MotTexte &m : mots) {
        auto *l = new EtiqMotSurligne(m, this);
        Peint(l, false);
        Mots << l;
        etiquettes << l;
    }
    // The colours come first in the reading order, from left to right.
    QList<QWidget *> couleurs(OptionCouleur.begin(), OptionCouleur.end());
    std::sort(couleurs.begin(), couleurs.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    texte->Pose(etiquettes, couleurs);
    // Items are counted with the same kHorsSelection test that MontreReponses uses to leave green
    // words out.
    DeclareItems(Fn_NbItems(mots, Noms[Vert] == kHorsSelection));
}

void FenetreSurligne::TailleTexteGenre() { texte->Place(); }

void FenetreSurligne::DisposeGenre()
{
    PrepareBoutons();
    PlaceMots();
}

void FenetreSurligne::MontreReponses()
{
    const bool horsSelection = Noms[Vert] == kHorsSelection;
    for (EtiqMotSurligne *m : Mots) {
        const int c = Fn_CouleurEtiquette(m->etat.etiquette);
        // Words with no colour tag are left alone, and so are green ones when green means outside
        // the selection.
        if (c < 0 || (c == Vert && horsSelection)) continue;
        m->etat.surligne = c;
        Peint(m, true);
    }
}

void FenetreSurligne::CommenceGenre()
{
    for (EtiqMotSurligne *m : Mots) {
        m->etat.surligne = -1;
        m->etat.correction = -1;
        m->etat.verrouille = false;
        Peint(m, false);
    }
}

void FenetreSurligne::Clique(EtiqMotSurligne *mot)
{
    Etiq_Commentaire->hide();
    // The comment is hidden on every click, even one ignored because no exercise is running or the
    // word is locked.
    if (!ExerciceEnCours() || mot->etat.verrouille) return;
    const bool surligne = Fn_Marque(mot->etat, Fn_Plume());
    Peint(mot, false);
    JoueJingle(Fn_Son(surligne ? Jingle::Pointe : Jingle::Annule));
}

Verdict FenetreSurligne::Juge(bool final)
{
    Verdict v;
    VerificationSurligne verification(Noms, TexteCommentaires, final);
    for (EtiqMotSurligne *m : Mots) {
        // Words locked by an earlier check get no judgement and no repaint in this verdict.
        if (m->etat.verrouille) continue;
        const Jingle son = verification.Juge(m->etat, v.justes, v.faux);
        // The repaint is stored with the sound rather than done now, and the border it draws
        // depends on whether judging locked the word.
        v.jugements.append({[this, m] { Peint(m, m->etat.verrouille); }, son, true, m});
    }
    v.listes = verification.Listes();
    v.commentaire = verification.Commentaire();
    v.fini = Fn_ToutTrouve(v);
    return v;
}

void FenetreSurligne::AbandonGenre()
{
    texte->Cache();
    for (QPushButton *b : OptionCouleur)
        b->hide();
}

#include "moc_FenetreSurligne.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
