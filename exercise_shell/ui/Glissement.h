#pragma once
// The draggable label of the kinds and the one way it is dragged, clicked or
// taken with the keyboard. A kind makes its labels (or a subclass holding its
// own data), attaches them to the shell's helper and says what a click, Space,
// a hover and a drop do; the helper does the pointer work the same way for all.
#include <QCursor>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

// A label the pupil moves: pressed, moved and released with the left button
// (a finger arrives as the left button), or acted on with Space.
class EtiqGlisse : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void presse(const QPoint &global);
    void bouge(const QPoint &global);
    void lache(const QPoint &global);
    void active(); // Space (not its auto-repeat)
protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

// One drag at a time, and at most one label taken for a drop by the keyboard
// or a click. A press and release without a move past the system's drag
// distance is a click (a tap); after a move the labels go back to their places
// and the drop is the kind's.
class Glissement
{
public:
    struct Reglage {
        // A press on this label may start a drag (input must also be accepted).
        std::function<bool(EtiqGlisse *)> mobile;
        // The labels that move with it (the words of one item); by default itself.
        std::function<QList<EtiqGlisse *>(EtiqGlisse *)> groupe;
        // The labels follow the pointer; off, they stay and only the drop counts.
        bool suitPointeur = true;
        // Press and release without a move.
        std::function<void(EtiqGlisse *)> clic;
        // Space on the label.
        std::function<void(EtiqGlisse *)> espace;
        // The pointer's place during a drag; nullopt when the drag ends.
        std::function<void(std::optional<QPoint> global)> survol;
        // Released after a move, the labels back at their places.
        std::function<void(EtiqGlisse *, const QPoint &global)> depot;
        // The look of a label changed (taken, dragged, or neither again).
        std::function<void(EtiqGlisse *)> peint;
    };

    // `saisie` says whether the pupil's input is accepted at all.
    explicit Glissement(std::function<bool()> saisie) : m_saisie(std::move(saisie)) {}
    void Configure(Reglage r) { m_reglage = std::move(r); }
    // Connects a label's pointer and Space to this helper.
    void Attache(EtiqGlisse *e);

    // The label taken for a drop (null when none).
    EtiqGlisse *Fn_Prise() const { return m_prise; }
    // Takes a label (null: none); the labels whose look changes are repainted.
    void Prend(EtiqGlisse *e);
    // Takes a label, or lets it go when it was the one taken.
    void PrendOuLache(EtiqGlisse *e) { Prend(m_prise == e ? nullptr : e); }
    // Lets go of the label taken; false when none was.
    bool LachePrise();
    // The label is being dragged (moved past the drag distance).
    bool Fn_Deplace(const EtiqGlisse *e) const;
    // Forgets the drag (and the label taken), without repainting: the labels go.
    void Oublie(bool prise = true);

private:
    void Presse(EtiqGlisse *e, const QPoint &global);
    void Bouge(EtiqGlisse *e, const QPoint &global);
    void Lache(EtiqGlisse *e, const QPoint &global);
    void Peint(EtiqGlisse *e) const;

    std::function<bool()> m_saisie;
    Reglage m_reglage;
    QPointer<EtiqGlisse> m_prise;
    // the drag in progress
    QPointer<EtiqGlisse> m_glissee;
    QList<QPointer<EtiqGlisse>> m_groupe;
    QList<QPoint> m_places;
    QList<QCursor> m_curseurs;
    QPoint m_depart;
    bool m_deplace = false;
};
