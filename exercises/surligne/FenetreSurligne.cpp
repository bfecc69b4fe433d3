#include "FenetreSurligne.h"
#include "Fenetres.h"
#include "Plateforme.h"
#include <QApplication>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>

void EtiqMot::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) emit clique();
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
    m_groupe = new QButtonGroup(this);
    m_groupe->setExclusive(true);
    for (int c = 0; c < 4; ++c) {
        auto *b = new QPushButton(this);
        Nomme(b, QStringLiteral("OptionCouleur_%1").arg(c), QStringLiteral("Couleur"));
        b->setCheckable(true);
        b->setProperty("Index", c);
        const QColor h = Fn_Couleurs()[c].surligne;
        b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid #606060;color:black}"
                                        "QPushButton:checked{border:3px solid black}").arg(h.name()));
        PlaceTw(b, kGaucheBoutonVert, 60, kLargeurBoutonCouleur, 435);
        b->hide();
        m_groupe->addButton(b, c);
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
    m_groupe->setExclusive(false);
    for (QPushButton *b : OptionCouleur) {
        b->setChecked(false);
        b->setText(QString());
        b->hide();
    }
    m_groupe->setExclusive(true);
    static_cast<EcranSurligne &>(*this) = EcranSurligne{};
}

void FenetreSurligne::PrepareBoutons()
{
    const BoutonsCouleur b = Fn_PrepareBoutons(Noms, Ecran.consigne);
    const QFont f = Fn_Police(QStringLiteral("MS Sans Serif"), b.taillePolice, b.gras);
    for (int c = 0; c < 4; ++c) {
        QPushButton *bouton = OptionCouleur[c];
        bouton->setText(b.legende[c]);
        bouton->setAccessibleName(b.legende[c].isEmpty() ? QStringLiteral("Couleur") : b.legende[c]);
        bouton->setFont(f);
        if (b.visible[c]) {
            PlaceTw(bouton, b.gauche[c], 60, kLargeurBoutonCouleur, 435);
            bouton->show();
        }
    }
    if (b.plume >= 0) OptionCouleur[b.plume]->setChecked(true);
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

void FenetreSurligne::PlaceMots()
{
    const QList<MotTexte> mots = Fn_DecoupeSurligne(TexteExercice);
    const QFont police = Fn_Police(Ecran.police.isEmpty() ? QStringLiteral("Arial") : Ecran.police,
                                   std::max(1, Ecran.taille), Ecran.gras);
    QList<int> largeurs;
    int hauteur = 0;
    for (int i = 0; i < mots.size(); ++i) {
        auto *l = new EtiqMot(mots[i].texte, this);
        Nomme(l, QStringLiteral("EtiqMot_%1").arg(i), mots[i].texte);
        l->setFont(police);
        l->setIndent(0);
        l->setMargin(0);
        l->etat.texte = mots[i].texte;
        l->etat.etiquette = mots[i].etiquette;
        l->setProperty("Tag", mots[i].etiquette);
        Peint(l, false);
        // Sized to its text and its one-pixel border, like an auto-sized label;
        // the words are laid out by their text alone, so that pieces placed
        // without a space touch (the borders stand outside the text).
        const QFontMetrics fm(police);
        const int texte = fm.horizontalAdvance(mots[i].texte);
        l->setFixedSize(texte + 2, fm.height() + 2);
        largeurs << int(std::lround(Fn_PixelsEnTwips(texte)));
        hauteur = std::max(hauteur, int(Fn_PixelsEnTwips(l->height())));
        connect(l, &EtiqMot::clique, this, [this, l] { Clique(l); });
        Mots << l;
    }
    const QFont fenetre = Fn_Police(QStringLiteral("MS Sans Serif"), 12, true);
    MiseEnPage page;
    page.hauteurLigne = int(std::lround(hauteur * 1.125));
    page.hautTexte = Fn_HautLigneConsigne() + 200;
    page.largeurEspace = int(Fn_PixelsEnTwips(QFontMetrics(fenetre).horizontalAdvance(QLatin1Char(' '))));
    page.largeurFenetre = kLargeur;
    page.imageVisible = !aperçu->isHidden() && !aperçu->pixmap().isNull();
    page.image = QRect(int(Fn_PixelsEnTwips(aperçu->x())), int(Fn_PixelsEnTwips(aperçu->y())),
                       int(Fn_PixelsEnTwips(aperçu->width())), int(Fn_PixelsEnTwips(aperçu->height())));
    const QList<QPoint> positions = Fn_PlaceMots(mots, largeurs, page);
    for (int i = 0; i < Mots.size(); ++i) {
        Mots[i]->ensurePolished();   // its border is known from here on
        Mots[i]->move(Tw(positions[i].x()) - Mots[i]->contentsRect().left(), Tw(positions[i].y()));
        Mots[i]->show();
    }
    bilan.NbItemsEcran = Fn_NbItems(mots, Noms[Vert] == kHorsSelection);
    bilan.NbItems += bilan.NbItemsEcran;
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
        v.jugements.append({[this, m] { Peint(m, m->etat.verrouillé); }, son});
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
