#include "exercise_shell/ui/CadreFocus.h"
#include "common/ui/Plateforme.h"
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>

CadreFocus::CadreFocus(QWidget *fenetre) : QWidget(fenetre)
{
    Nomme(this, QStringLiteral("CadreFocus"), QStringLiteral("Cadre du focus"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *maintenant) { Suit(maintenant); });
}

void CadreFocus::Suit(QWidget *w)
{
    if (m_cible) m_cible->removeEventFilter(this);
    m_cible = (w && w != parentWidget() && parentWidget()->isAncestorOf(w)) ? w : nullptr;
    if (m_cible) m_cible->installEventFilter(this);
    Place();
}

namespace
{
// The control as the frame goes round it: with the controls it names in its
// property "CadreFocusAvec" (the words of one item framed together).
QRect Fn_ZoneCible(QWidget *cible, QWidget *fenetre)
{
    QRect r(cible->mapTo(fenetre, QPoint(0, 0)), cible->size());
    for (QObject *o : cible->property("CadreFocusAvec").value<QObjectList>())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisible() && fenetre->isAncestorOf(w))
            r |= QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size());
    return r;
}

// How far the frame may stand out of `r` on each side (left, top, right,
// bottom), at most `e`: up to the window's edge and to any other visible
// control beside it, so that it never covers them nor is cut; the rest of
// its thickness goes inside.
QMargins Fn_Place(const QRect &r, int e, QWidget *fenetre, const QWidget *cadre, const QList<QWidget *> &groupe)
{
    const QRect bord = fenetre->rect();
    int g = std::min(e, r.left() - bord.left()), h = std::min(e, r.top() - bord.top());
    int d = std::min(e, bord.right() - r.right()), b = std::min(e, bord.bottom() - r.bottom());
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        if (w == cadre || groupe.contains(w) || !w->isVisible() || w->isAncestorOf(groupe.first())) continue;
        // text-less plain labels (a blank word) have nothing to hide
        if (auto *l = qobject_cast<QLabel *>(w); l && l->pixmap().isNull() && l->text().trimmed().isEmpty()) continue;
        const QRect v(w->mapTo(fenetre, QPoint(0, 0)), w->size());
        if (v.contains(r) || r.contains(v)) continue;
        const bool memeLigne = v.top() <= r.bottom() && v.bottom() >= r.top();
        const bool memeColonne = v.left() <= r.right() && v.right() >= r.left();
        if (memeLigne && v.right() < r.left() + e) g = std::min(g, std::max(0, r.left() - v.right() - 1));
        if (memeLigne && v.left() > r.right() - e) d = std::min(d, std::max(0, v.left() - r.right() - 1));
        if (memeColonne && v.bottom() < r.top() + e) h = std::min(h, std::max(0, r.top() - v.bottom() - 1));
        if (memeColonne && v.top() > r.bottom() - e) b = std::min(b, std::max(0, v.top() - r.bottom() - 1));
    }
    return QMargins(std::max(0, g), std::max(0, h), std::max(0, d), std::max(0, b));
}
}

void CadreFocus::Place()
{
    if (!m_cible || !m_cible->isVisible()) {
        hide();
        return;
    }
    const int e = std::max(2, int(std::lround(kEpaisseur * Fn_Echelle())));
    QList<QWidget *> groupe{m_cible};
    for (QObject *o : m_cible->property("CadreFocusAvec").value<QObjectList>())
        if (auto *w = qobject_cast<QWidget *>(o)) groupe << w;
    const QRect r = Fn_ZoneCible(m_cible, parentWidget());
    setGeometry(r.marginsAdded(Fn_Place(r, e, parentWidget(), this, groupe)));
    show();
    raise();
    update();
}

bool CadreFocus::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_cible) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(o, e);
}

void CadreFocus::paintEvent(QPaintEvent *)
{
    // dark outside, bright inside: seen on light and dark controls alike
    QPainter p(this);
    const int e = std::max(2, int(std::lround(kEpaisseur * Fn_Echelle())));
    const int demi = std::max(1, e / 2);
    QRect r = rect();
    p.fillRect(QRect(r.left(), r.top(), r.width(), demi), Qt::black);
    p.fillRect(QRect(r.left(), r.bottom() - demi + 1, r.width(), demi), Qt::black);
    p.fillRect(QRect(r.left(), r.top(), demi, r.height()), Qt::black);
    p.fillRect(QRect(r.right() - demi + 1, r.top(), demi, r.height()), Qt::black);
    r.adjust(demi, demi, -demi, -demi);
    const int interieur = e - demi;
    const QColor jaune(255, 214, 0);
    p.fillRect(QRect(r.left(), r.top(), r.width(), interieur), jaune);
    p.fillRect(QRect(r.left(), r.bottom() - interieur + 1, r.width(), interieur), jaune);
    p.fillRect(QRect(r.left(), r.top(), interieur, r.height()), jaune);
    p.fillRect(QRect(r.right() - interieur + 1, r.top(), interieur, r.height()), jaune);
}

#include "moc_CadreFocus.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
