#include "FenetreSurligne.h"
#include "Fenetres.h"
#include "Plateforme.h"
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QKeyEvent>
#include <algorithm>
#include <climits>
#include <QPushButton>
#include <cmath>

EtiqMot::EtiqMot(const QString &texte, QWidget *parent) : QLabel(texte, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void EtiqMot::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        e->accept();
        emit clique();
        return;
    }
    QLabel::mouseReleaseEvent(e);
}

void EtiqMot::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        emit clique();
        return;
    }
    QLabel::keyPressEvent(e);
}

BoutonCouleur::BoutonCouleur(const QColor &couleur, QWidget *parent) : QPushButton(parent), m_couleur(couleur)
{
    setCheckable(true);
}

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
        decalage = ombre;
    } else {
        // raised: light top and left, dark bottom and right
        const int e = Fn_Relief();
        p.fillRect(QRect(r.left(), r.top(), r.width(), e), clair);
        p.fillRect(QRect(r.left(), r.top(), e, r.height()), clair);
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

FenetreSurligne::FenetreSurligne(QWidget *parent) : Exercice(Fn_ReglesSurligne(), parent)
{
    for (int c = 0; c < 4; ++c) {
        auto *b = new BoutonCouleur(Fn_Couleurs()[c].surligne, this);
        Nomme(b, QStringLiteral("OptionCouleur_%1").arg(c), QStringLiteral("Couleur"));
        b->setProperty("Index", c);
        PlaceTw(b, kGaucheBoutonVert, 60, kLargeurBoutonCouleur, 435);
        b->hide();
        // One colour at a time, kept here rather than by a button group, so
        // that Tab reaches every colour button and not the checked one only.
        connect(b, &QPushButton::clicked, this, [this, c] {
            for (int i = 0; i < 4; ++i) OptionCouleur[i]->setChecked(i == c);
        });
        OptionCouleur[c] = b;
    }
}

int FenetreSurligne::Fn_Plume() const
{
    for (int c = 0; c < 4; ++c)
        if (OptionCouleur[c]->isChecked()) return c;
    return -1;
}

void FenetreSurligne::LitChampGenre(const QString &nom, const QString &valeur)
{
    LitChamp(nom, valeur);
}

void FenetreSurligne::EffaceGenre()
{
    qDeleteAll(Mots);
    Mots.clear();
    m_mots.clear();
    for (QPushButton *b : OptionCouleur) {
        b->setChecked(false);
        b->setText(QString());
        b->hide();
    }
    static_cast<EcranSurligne &>(*this) = EcranSurligne{};
}

void FenetreSurligne::PrepareBoutons()
{
    const BoutonsCouleur b = Fn_PrepareBoutons(Noms, Ecran.consigne);
    const QFont f = Fn_Police(QStringLiteral("MS Sans Serif"), b.taillePolice, b.gras);
    for (int c = 0; c < 4; ++c) {
        QPushButton *bouton = OptionCouleur[c];
        bouton->setText(b.legende[c]);
        bouton->setFont(f);
        if (b.visible[c]) {
            PlaceTw(bouton, b.gauche[c], 60, kLargeurBoutonCouleur, 435);
            bouton->show();
        }
    }
    for (int c = 0; c < 4; ++c) OptionCouleur[c]->setChecked(c == b.plume);
}

void FenetreSurligne::Peint(EtiqMot *mot, bool bordure)
{
    const MotSurligne &e = mot->etat;
    QColor fond = CouleurFond;
    if (e.correction >= 0) fond = Fn_Couleurs()[e.correction].correction;
    else if (e.surligne >= 0) fond = Fn_Couleurs()[e.surligne].surligne;
    mot->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border:%3;padding:0px}")
                           .arg(fond.name(), e.rouge ? QStringLiteral("#ff0000") : QStringLiteral("black"),
                                bordure ? QStringLiteral("1px solid black") : QStringLiteral("1px solid transparent")));
}

QFont FenetreSurligne::Fn_PoliceMots() const
{
    return Fn_PoliceTexte(Ecran.police.isEmpty() ? QStringLiteral("Arial") : Ecran.police, std::max(1, Ecran.taille),
                          Ecran.gras);
}

void FenetreSurligne::PlaceMots()
{
    m_mots = Fn_DecoupeSurligne(TexteExercice);
    for (int i = 0; i < m_mots.size(); ++i) {
        auto *l = new EtiqMot(m_mots[i].texte, this);
        Nomme(l, QStringLiteral("EtiqMot_%1").arg(i), m_mots[i].texte);
        l->setIndent(0);
        l->setMargin(0);
        l->etat.texte = m_mots[i].texte;
        l->etat.etiquette = m_mots[i].etiquette;
        l->setProperty("Tag", m_mots[i].etiquette);
        Peint(l, false);
        connect(l, &EtiqMot::clique, this, [this, l] { Clique(l); });
        Mots << l;
    }
    PositionneMots();
    for (EtiqMot *m : Mots) m->show();
    // Reading order for the keyboard: colours from left to right, the words,
    // then the buttons that check and go on.
    QList<QPushButton *> couleurs(OptionCouleur.begin(), OptionCouleur.end());
    std::sort(couleurs.begin(), couleurs.end(), [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    QList<QWidget *> ordre;
    for (QPushButton *b : couleurs) ordre << b;
    for (EtiqMot *m : Mots) ordre << m;
    ordre << Btn_Commencer << Btn_Vérifier << Btn_Suite;
    for (int i = 1; i < ordre.size(); ++i) QWidget::setTabOrder(ordre[i - 1], ordre[i]);
    bilan.NbItemsEcran = Fn_NbItems(m_mots, Noms[Vert] == kHorsSelection);
    bilan.NbItems += bilan.NbItemsEcran;
}

void FenetreSurligne::PositionneMots()
{
    // Widths in twips do not depend on the scale: the words keep their places
    // relative to the window at every screen size.
    const QFont police = Fn_PoliceMots();
    const QFontMetricsF fm(police);
    QList<int> largeurs;
    const int hauteur = int(std::lround(Fn_HauteurTexteTw(police))) + 2 * kTwipsParPixel;
    for (EtiqMot *l : Mots) {
        l->setFont(police);
        // Sized to its text and its one-pixel border, like an auto-sized label;
        // the words are laid out by their text alone, so that pieces placed
        // without a space touch (the borders stand outside the text).
        const int largeur = int(std::lround(Fn_LargeurTexteTw(police, l->text())));
        l->setFixedSize(std::max(Tw(largeur), int(std::ceil(fm.horizontalAdvance(l->text())))) + 2,
                        std::max(Tw(hauteur), int(std::ceil(fm.height())) + 2));
        largeurs << largeur;
    }
    MiseEnPage page;
    page.hauteurLigne = int(std::lround(hauteur * 1.125));
    page.hautTexte = Fn_HautLigneConsigne() + 200;
    page.largeurEspace = int(std::lround(Fn_LargeurTexteTw(Fn_PoliceTexte(QStringLiteral("MS Sans Serif"), 12, true),
                                                           QStringLiteral(" "))));
    page.largeurFenetre = kLargeur;
    page.imageVisible = !aperçu->isHidden() && !aperçu->pixmap().isNull();
    page.image = Fn_BoiteImageTw();
    const QList<QPoint> positions = Fn_PlaceMots(m_mots, largeurs, page);
    for (int i = 0; i < Mots.size(); ++i) {
        Mots[i]->ensurePolished();   // its border is known from here on
        Mots[i]->move(Tw(positions[i].x()) - Mots[i]->contentsRect().left(), Tw(positions[i].y()));
    }
}

void FenetreSurligne::TailleTexteGenre()
{
    if (!Mots.isEmpty()) PositionneMots();
}

void FenetreSurligne::DisposeGenre()
{
    PrepareBoutons();
    PlaceMots();
}

void FenetreSurligne::MontreReponses()
{
    const bool horsSelection = Noms[Vert] == kHorsSelection;
    for (EtiqMot *m : Mots) {
        const int c = Fn_CouleurEtiquette(m->etat.etiquette);
        if (c < 0 || (c == Vert && horsSelection)) continue;
        m->etat.surligne = c;
        Peint(m, true);
    }
}

void FenetreSurligne::CommenceGenre()
{
    for (EtiqMot *m : Mots) {
        m->etat.surligne = -1;
        m->etat.correction = -1;
        m->etat.verrouillé = false;
        Peint(m, false);
    }
}

EtiqMot *FenetreSurligne::Fn_MotProche(const QPoint &p) const
{
    const int cible = Tw(kCibleMinTw);
    EtiqMot *proche = nullptr;
    int distance = INT_MAX;
    for (EtiqMot *m : Mots) {
        if (!m->isVisible()) continue;
        const QRect g = m->geometry();
        const int dx = std::max(0, (cible - g.width() + 1) / 2), dy = std::max(0, (cible - g.height() + 1) / 2);
        if (!g.adjusted(-dx, -dy, dx, dy).contains(p)) continue;
        const QPoint d = p - g.center();
        if (d.manhattanLength() < distance) {
            distance = d.manhattanLength();
            proche = m;
        }
    }
    return proche;
}

void FenetreSurligne::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && Fn_MotProche(e->position().toPoint())) {
        e->accept();
        return;
    }
    Exercice::mousePressEvent(e);
}

void FenetreSurligne::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        if (EtiqMot *m = Fn_MotProche(e->position().toPoint())) {
            e->accept();
            Clique(m);
            return;
        }
    }
    Exercice::mouseReleaseEvent(e);
}

void FenetreSurligne::Clique(EtiqMot *mot)
{
    Etiq_Commentaire->hide();
    if (!ExerciceEnCours || mot->etat.verrouillé) return;
    const bool surligné = Fn_Marque(mot->etat, Fn_Plume());
    Peint(mot, false);
    JoueJingle(Fn_Son(surligné ? Jingle::Pointé : Jingle::Annule));
}

Verdict FenetreSurligne::Juge(bool final)
{
    Verdict v;
    VerificationSurligne verification(Noms, TexteCommentaires, final);
    for (EtiqMot *m : Mots) {
        if (m->etat.verrouillé) continue;
        const Jingle son = verification.Juge(m->etat, v.justes, v.faux);
        v.jugements.append({[this, m] { Peint(m, m->etat.verrouillé); }, son, true, m});
    }
    v.listes = verification.Listes();
    v.commentaire = verification.Commentaire();
    v.fini = bilan.NbJustesEcran + v.justes == bilan.NbItemsEcran;
    return v;
}

void FenetreSurligne::AbandonGenre()
{
    for (EtiqMot *m : Mots) m->hide();
    for (QPushButton *b : OptionCouleur) b->hide();
}
