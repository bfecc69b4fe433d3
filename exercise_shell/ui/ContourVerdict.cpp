/*
 * Draws a coloured frame over a page, either round one control inside it or round the whole page.
 * The widget lets every click through and never takes the focus. It follows its target through
 * move, resize, show and hide events and disappears with it. It deletes itself when Efface's timer
 * runs out.
 */
#include "exercise_shell/ui/ContourVerdict.h"
#include "common/ui/Plateforme.h"
#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace
{
// The thickness follows the screen scale but is never under 3 pixels.
int epaisseur() { return std::max(3, int(std::lround(ContourVerdict::kEpaisseur * Fn_Echelle()))); }
}

ContourVerdict::ContourVerdict(QWidget *page, QWidget *cible, const QColor &couleur)
    : QWidget(page), m_cible(cible && page->isAncestorOf(cible) ? cible : nullptr), m_page(!m_cible), m_couleur(couleur)
{
    Nomme(this, QStringLiteral("ContourVerdict"), QStringLiteral("Contour"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (m_cible) {
        m_cible->installEventFilter(this);
        // the item gone (next screen, re-layout), its outline goes too
        connect(m_cible, &QObject::destroyed, this, &QObject::deleteLater);
    }
    // The page is watched in both modes; in target mode its events are ignored (see eventFilter).
    page->installEventFilter(this);
    Place();
}

void ContourVerdict::Efface(int ms) { QTimer::singleShot(ms, this, &QObject::deleteLater); }

void ContourVerdict::Place()
{
    QWidget *page = parentWidget();
    if (m_page) {
        setGeometry(page->rect());
    } else {
        // When the target is gone or not visible within the page, the frame hides without being
        // deleted.
        if (!m_cible || !m_cible->isVisibleTo(page)) {
            hide();
            return;
        }
        const int e = epaisseur();
        // The frame grows outward by the thickness on each side, so its inner edge sits on the
        // target's border.
        setGeometry(QRect(m_cible->mapTo(page, QPoint(0, 0)), m_cible->size()).adjusted(-e, -e, e, e));
    }
    show();
    raise();
    update();
}

bool ContourVerdict::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_cible || o == parentWidget()) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // A page event re-places the frame only in page mode; a target event always does.
            if (o == m_cible || m_page) Place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(o, e);
}

void ContourVerdict::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int e = epaisseur();
    const QRect r = rect();
    // Only four edge bands are painted: top, bottom, left and right. The inside stays unpainted,
    // so the target shows through.
    p.fillRect(QRect(r.left(), r.top(), r.width(), e), m_couleur);
    p.fillRect(QRect(r.left(), r.bottom() - e + 1, r.width(), e), m_couleur);
    p.fillRect(QRect(r.left(), r.top(), e, r.height()), m_couleur);
    p.fillRect(QRect(r.right() - e + 1, r.top(), e, r.height()), m_couleur);
}

#include "moc_ContourVerdict.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
