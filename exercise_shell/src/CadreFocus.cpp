/*
 * Draws a two-colour frame around whichever widget inside its window holds the keyboard focus. The
 * frame is a child of the window laid over the controls: the application's focusChanged signal
 * calls Suit, which moves an event filter onto the new target, and Place sizes the frame around it
 * whenever the target moves, resizes, shows or hides. The frame takes no mouse events and no
 * focus, so clicks reach the controls under it.
 */
#include "CadreFocus.h"
#include "Plateforme.h"
#include <QApplication>
#include <QEvent>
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
    // Only a strict descendant of the window is followed; focus leaving the window, or on the
    // window itself, clears the target and Place hides the frame.
    m_cible = (w && w != parentWidget() && parentWidget()->isAncestorOf(w)) ? w : nullptr;
    if (m_cible) m_cible->installEventFilter(this);
    Place();
}

void CadreFocus::Place()
{
    if (!m_cible || !m_cible->isVisible()) {
        hide();
        return;
    }
    // At least 2 pixels at any scale; the frame grows by that band on every side so it surrounds
    // the target instead of covering its edges.
    const int e = std::max(2, int(std::lround(kEpaisseur * Fn_Echelle())));
    // mapTo needs the parent to be an ancestor of the target, which Suit has checked.
    const QRect r(m_cible->mapTo(parentWidget(), QPoint(0, 0)), m_cible->size());
    setGeometry(r.adjusted(-e, -e, e, e));
    show();
    // raise keeps the frame above sibling controls.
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
    // The event is not eaten: the target still receives it.
    return QWidget::eventFilter(o, e);
}

void CadreFocus::paintEvent(QPaintEvent *)
{
    // dark outside, bright inside: seen on light and dark controls alike
    QPainter p(this);
    const int e = std::max(2, int(std::lround(kEpaisseur * Fn_Echelle())));
    // e splits into an outer black half and an inner yellow rest: e = 5 gives 2 pixels of black
    // and 3 of yellow, e = 2 one of each.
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
