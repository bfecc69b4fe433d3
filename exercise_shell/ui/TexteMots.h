#pragma once
// A text shown as word labels that the pupil clicks, taps or marks with Space:
// the labels of a screen, laid out in twips below the instruction (beside the
// picture), laid out again when the text size changes, and found by a finger
// pressing near them. Shared by the kinds that mark words of a text.
#include "exercise_shell/core/Mots.h"
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QObject>

class Exercice;

// How a word looks: its background, the colour of its text, and a thin
// black frame round it. The frame's place (one pixel round the text) is kept
// whether it is drawn or not.
struct AspectMot {
    QColor fond; // invalid: transparent
    QColor texte = QColor(0, 0, 0);
    bool cadre = false;
    bool operator==(const AspectMot &) const = default;
};

// One word or marked group of the text, shown as plain text. A text may hold
// tens of thousands of words: a word paints its own look (no style sheet of
// its own, no rich-text document), and a word placed below the window is
// hidden, as nobody can see, click or reach it.
class EtiqMot : public QLabel
{
    Q_OBJECT
public:
    EtiqMot(const MotTexte &mot, QWidget *parent);
    const MotTexte mot;
    const AspectMot &Aspect() const { return m_aspect; }
    // Repaints the word when its look changes.
    void PoseAspect(const AspectMot &aspect);
    // Underlined or struck through (its font follows the text size otherwise).
    void PoseTrait(bool souligne, bool barre);
signals:
    void clique();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    // A focusable label would build a rich-text document (tens of kilobytes)
    // when polished or focused; a word needs none.
    bool event(QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    AspectMot m_aspect;
};

class TexteMots : public QObject
{
    Q_OBJECT
public:
    // Smallest target (twips): 9 mm at the scale of a 1280 x 1024 screen.
    static constexpr int kCibleMinTw = 271;

    explicit TexteMots(Exercice *fenetre);

    // The labels of a screen (made by the kind, in the order of the text): named
    // EtiqMot_0.., laid out, shown, and put in the focus order between `avant`
    // (the kind's choice buttons) and the buttons that start, check and go on.
    void Pose(const QList<EtiqMot *> &etiquettes, const QList<QWidget *> &avant = {});
    // Deletes the labels.
    void Vide();
    // Hides every label until the next screen (the exercise was abandoned).
    void Cache();
    // Lays the labels out again (text size changed, picture shown or hidden).
    void Place();
    const QList<EtiqMot *> &Etiquettes() const { return m_etiquettes; }
    // The screen's word font (its size follows the pupil's text size).
    QFont Fn_PoliceMots() const;
    // The visible label whose target (at least kCibleMinTw around it) holds
    // the point of the window, the nearest one when several do.
    EtiqMot *Fn_MotProche(const QPoint &p) const;

signals:
    // A label was clicked, tapped or marked with Space.
    void clique(EtiqMot *mot);

protected:
    // A press beside a small word takes the word.
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Exercice *m_fenetre;
    QList<EtiqMot *> m_etiquettes;
    bool m_montres = false; // shown (from Pose to Cache)
};
