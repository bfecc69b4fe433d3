#pragma once
// The keyboard focus drawn as a thick two-colour frame around the focused
// control of a window, whatever the control's own look.
#include <QPointer>
#include <QWidget>

class CadreFocus : public QWidget
{
    Q_OBJECT
public:
    // Follows the focus among the descendants of `fenetre`.
    explicit CadreFocus(QWidget *fenetre);
    QWidget *Cible() const { return m_cible; }
    static constexpr int kEpaisseur = 4; // pixels at scale 1

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Suit(QWidget *w);
    void Place();
    QPointer<QWidget> m_cible;
};
