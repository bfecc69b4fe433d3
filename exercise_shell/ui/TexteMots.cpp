#include "exercise_shell/ui/TexteMots.h"
#include "exercise_shell/ui/Exercice.h"
#include "common/ui/Plateforme.h"
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <climits>
#include <cmath>

EtiqMot::EtiqMot(const MotTexte &m, QWidget *parent) : QLabel(parent), mot(m)
{
    setTextFormat(Qt::PlainText);
    setText(m.texte);
    setFocusPolicy(Qt::StrongFocus);
    setIndent(0);
    setMargin(0);
    setContentsMargins(1, 1, 1, 1); // the frame's place
    setProperty("Tag", m.etiquette);
}

void EtiqMot::PoseAspect(const AspectMot &aspect)
{
    if (aspect == m_aspect) return;
    m_aspect = aspect;
    update();
}

void EtiqMot::PoseTrait(bool souligne, bool barre)
{
    if (font().underline() == souligne && font().strikeOut() == barre) return;
    QFont f = font();
    f.setUnderline(souligne);
    f.setStrikeOut(barre);
    setFont(f);
}

bool EtiqMot::event(QEvent *e)
{
    // QLabel skipped on purpose (see the header): NOLINTNEXTLINE(bugprone-parent-virtual-call)
    if (e->type() == QEvent::Polish) return QFrame::event(e);
    return QLabel::event(e);
}

// QLabel skipped on purpose (see the header).
void EtiqMot::focusInEvent(QFocusEvent *e) { QFrame::focusInEvent(e); } // NOLINT(bugprone-parent-virtual-call)

void EtiqMot::focusOutEvent(QFocusEvent *e) { QFrame::focusOutEvent(e); } // NOLINT(bugprone-parent-virtual-call)

void EtiqMot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_aspect.fond.isValid()) p.fillRect(rect(), m_aspect.fond);
    if (m_aspect.cadre) {
        p.setPen(QColor(0, 0, 0));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    p.setFont(font());
    p.setPen(m_aspect.texte);
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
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

TexteMots::TexteMots(Exercice *fenetre) : QObject(fenetre), m_fenetre(fenetre) { fenetre->installEventFilter(this); }

void TexteMots::Pose(const QList<EtiqMot *> &etiquettes, const QList<QWidget *> &avant)
{
    Vide();
    m_etiquettes = etiquettes;
    for (int i = 0; i < m_etiquettes.size(); ++i) {
        EtiqMot *l = m_etiquettes[i];
        Nomme(l, QStringLiteral("EtiqMot_%1").arg(i), l->mot.texte);
        connect(l, &EtiqMot::clique, this, [this, l] { emit clique(l); });
    }
    m_montres = true;
    Place();
    // Reading order for the keyboard: the kind's choices, the words, then the
    // buttons that start, check and go on.
    QList<QWidget *> ordre = avant;
    for (EtiqMot *l : m_etiquettes)
        ordre << l;
    ordre << m_fenetre->Btn_Commencer << m_fenetre->Btn_Verifier << m_fenetre->Btn_Suite;
    for (int i = 1; i < ordre.size(); ++i)
        QWidget::setTabOrder(ordre[i - 1], ordre[i]);
}

void TexteMots::Vide()
{
    qDeleteAll(m_etiquettes);
    m_etiquettes.clear();
}

void TexteMots::Cache()
{
    m_montres = false;
    for (EtiqMot *l : m_etiquettes)
        l->hide();
}

QFont TexteMots::Fn_PoliceMots() const
{
    // With no font named, Arial; a size of 0 or less is the usual size.
    const EcranCommun &e = m_fenetre->Fn_Ecran();
    const EcranCommun defaut;
    return Fn_PoliceTexte(e.police.isEmpty() ? QStringLiteral("Arial") : e.police,
                          e.taille > 0 ? e.taille : defaut.taille, e.gras);
}

void TexteMots::Place()
{
    if (m_etiquettes.isEmpty()) return;
    // Widths in twips do not depend on the scale: the words keep their places
    // relative to the window at every screen size.
    const QFont police = Fn_PoliceMots();
    const QFontMetricsF fm(police);
    QList<MotTexte> mots;
    QList<int> largeurs;
    mots.reserve(m_etiquettes.size());
    largeurs.reserve(m_etiquettes.size());
    const int hauteur = int(std::lround(Fn_HauteurTexteTw(police))) + 2 * kTwipsParPixel;
    const int hauteurPx = std::max(Tw(hauteur), int(std::ceil(fm.height())) + 2);
    // A text repeats its words: each one is measured once.
    QHash<QString, QPair<int, int>> mesures; // width in twips, width in pixels
    for (EtiqMot *l : m_etiquettes) {
        // A word keeps its own line (underlined or struck through).
        QFont f = police;
        f.setUnderline(l->font().underline());
        f.setStrikeOut(l->font().strikeOut());
        if (l->font() != f) l->setFont(f);
        // Sized to its text and a one-pixel border, like an auto-sized label;
        // the words are laid out by their text alone, so that pieces placed
        // without a space touch (a border stands outside the text).
        auto m = mesures.constFind(l->text());
        if (m == mesures.constEnd()) {
            const int largeur = int(std::lround(Fn_LargeurTexteTw(police, l->text())));
            m = mesures.insert(l->text(),
                               {largeur, std::max(Tw(largeur), int(std::ceil(fm.horizontalAdvance(l->text())))) + 2});
        }
        l->setFixedSize(m->second, hauteurPx);
        mots << l->mot;
        largeurs << m->first;
    }
    MiseEnPage page;
    page.hauteurLigne = int(std::lround(hauteur * 1.125));
    page.hautTexte = m_fenetre->Fn_HautLigneConsigne() + 200;
    page.largeurEspace = int(
        std::lround(Fn_LargeurTexteTw(Fn_PoliceTexte(QStringLiteral("MS Sans Serif"), 12, true), QStringLiteral(" "))));
    page.largeurFenetre = Exercice::kLargeur;
    page.imageVisible = !m_fenetre->apercu->isHidden() && !m_fenetre->apercu->pixmap().isNull();
    page.image = m_fenetre->Fn_BoiteImageTw();
    const QList<QPoint> positions = Fn_PlaceMots(mots, largeurs, page);
    for (int i = 0; i < m_etiquettes.size(); ++i) {
        EtiqMot *l = m_etiquettes[i];
        l->move(Tw(positions[i].x()) - l->contentsRect().left(), Tw(positions[i].y()));
        // Below the window the word cannot be seen: hidden, it costs nothing
        // to the window's painting nor to the keyboard's tour.
        l->setVisible(m_montres && positions[i].y() < Exercice::kHauteur);
    }
}

EtiqMot *TexteMots::Fn_MotProche(const QPoint &p) const
{
    const int cible = Tw(kCibleMinTw);
    EtiqMot *proche = nullptr;
    int distance = INT_MAX;
    for (EtiqMot *m : m_etiquettes) {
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

bool TexteMots::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_fenetre && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
        auto *souris = static_cast<QMouseEvent *>(e);
        if (souris->button() == Qt::LeftButton) {
            if (EtiqMot *m = Fn_MotProche(souris->position().toPoint())) {
                souris->accept();
                if (e->type() == QEvent::MouseButtonRelease) emit clique(m);
                return true;
            }
        }
    }
    return QObject::eventFilter(o, e);
}

#include "moc_TexteMots.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
