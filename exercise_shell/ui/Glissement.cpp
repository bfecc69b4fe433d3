/*
 * Turns a label's mouse and Space events into signals that one Glissement helper turns into a
 * click, a keyboard action or a drag with a drop. The helper keeps at most one label taken, plus
 * the state of the drag in progress. It moves the dragged group with the pointer, puts it back on
 * release, and lets the Reglage callbacks decide what each gesture means.
 */
#include "exercise_shell/ui/Glissement.h"
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

void EtiqGlisse::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) emit presse(e->globalPosition().toPoint());
}

// Sent for every move Qt delivers; the helper ignores moves of labels it is not dragging.
void EtiqGlisse::mouseMoveEvent(QMouseEvent *e) { emit bouge(e->globalPosition().toPoint()); }

void EtiqGlisse::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) emit lache(e->globalPosition().toPoint());
}

void EtiqGlisse::keyPressEvent(QKeyEvent *e)
{
    // Auto-repeat is ignored so that holding Space acts once. Other keys keep the label's usual
    // handling.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        emit active();
        return;
    }
    QLabel::keyPressEvent(e);
}

void Glissement::Attache(EtiqGlisse *e)
{
    // A label shown again (the kind reuses it) is attached once.
    if (e->property("attacheGlissement").toBool()) return;
    e->setProperty("attacheGlissement", true);
    // The label is the context object, so the connections go when it does. Without the property
    // check, a second call would run each handler twice per event.
    QObject::connect(e, &EtiqGlisse::presse, e, [this, e](const QPoint &g) { Presse(e, g); });
    QObject::connect(e, &EtiqGlisse::bouge, e, [this, e](const QPoint &g) { Bouge(e, g); });
    QObject::connect(e, &EtiqGlisse::lache, e, [this, e](const QPoint &g) { Lache(e, g); });
    QObject::connect(e, &EtiqGlisse::active, e, [this, e] {
        if (m_saisie() && m_reglage.espace) m_reglage.espace(e);
    });
}

void Glissement::Peint(EtiqGlisse *e) const
{
    if (e && m_reglage.peint) m_reglage.peint(e);
}

// The old label is repainted only when it changes; Peint ignores null.
void Glissement::Prend(EtiqGlisse *e)
{
    EtiqGlisse *avant = m_prise;
    m_prise = e;
    if (avant != e) Peint(avant);
    Peint(e);
}

bool Glissement::LachePrise()
{
    if (!m_prise) return false;
    Prend(nullptr);
    return true;
}

bool Glissement::Fn_Deplace(const EtiqGlisse *e) const { return m_glissee && m_deplace && m_groupe.contains(e); }

// Lache passes false so that a label taken by the keyboard or a click outlives the drag.
void Glissement::Oublie(bool prise)
{
    if (prise) m_prise = nullptr;
    m_glissee = nullptr;
    m_groupe.clear();
    m_places.clear();
    m_curseurs.clear();
    m_deplace = false;
}

void Glissement::Presse(EtiqGlisse *e, const QPoint &global)
{
    // Each new press resets the previous drag state before recording the group's places and
    // cursors.
    if (!m_saisie() || (m_reglage.mobile && !m_reglage.mobile(e))) return;
    m_glissee = e;
    m_depart = global;
    m_deplace = false;
    m_groupe.clear();
    m_places.clear();
    m_curseurs.clear();
    const QList<EtiqGlisse *> groupe = m_reglage.groupe ? m_reglage.groupe(e) : QList<EtiqGlisse *>{e};
    for (EtiqGlisse *l : groupe) {
        m_groupe << l;
        m_places << l->pos();
        m_curseurs << l->cursor();
    }
}

void Glissement::Bouge(EtiqGlisse *e, const QPoint &global)
{
    if (!e || e != m_glissee) return;
    // Example: a press at (100,100) and a move to (102,101) give a length of 3; below the system
    // drag distance, that stays a possible click.
    if (!m_deplace && (global - m_depart).manhattanLength() < QApplication::startDragDistance()) return;
    if (!m_deplace) {
        m_deplace = true;
        for (EtiqGlisse *l : m_groupe) {
            if (!l) continue;
            if (m_reglage.suitPointeur) l->setCursor(Qt::ClosedHandCursor);
            // Repainted after m_deplace is set, so peint sees Fn_Deplace true.
            Peint(l);
        }
    }
    if (m_reglage.suitPointeur) {
        const QPoint d = global - m_depart;
        for (int k = 0; k < m_groupe.size(); ++k) {
            if (!m_groupe[k]) continue;
            // Each label moves by the pointer's offset from its own starting place, keeping the
            // group's layout.
            m_groupe[k]->move(m_places[k] + d);
            m_groupe[k]->raise();
        }
    }
    if (m_reglage.survol) m_reglage.survol(global);
}

void Glissement::Lache(EtiqGlisse *e, const QPoint &global)
{
    if (!e || e != m_glissee) return;
    const bool deplace = m_deplace;
    const QList<QPointer<EtiqGlisse>> groupe = m_groupe;
    const QList<QPoint> places = m_places;
    const QList<QCursor> curseurs = m_curseurs;
    // The state is copied and cleared first, so the callbacks see no drag in progress and may
    // start a new one.
    Oublie(false);
    if (!deplace) {
        if (m_reglage.clic) m_reglage.clic(e);
        return;
    }
    if (m_reglage.survol) m_reglage.survol(std::nullopt);
    for (int k = 0; k < groupe.size(); ++k) {
        if (!groupe[k]) continue;
        groupe[k]->move(places[k]);
        groupe[k]->setCursor(curseurs[k]);
        Peint(groupe[k]);
    }
    // Called last, with the labels already back in place.
    if (m_reglage.depot) m_reglage.depot(e, global);
}

#include "moc_Glissement.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
