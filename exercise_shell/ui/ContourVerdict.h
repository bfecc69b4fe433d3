#pragma once
// What the pupil sees of a check's sounds: a brief coloured outline round the
// judged item (red wrong, green right, amber acceptable), or round the whole
// page for a screen finished or an item the kind did not point to. It is
// only drawn: it takes no click, no focus and changes nothing of the check.
#include <QColor>
#include <QPointer>
#include <QWidget>

class ContourVerdict : public QWidget
{
    Q_OBJECT
public:
    // Drawn over `page` round `cible` (a control inside the page), or round
    // the page itself when `cible` is null or elsewhere.
    ContourVerdict(QWidget *page, QWidget *cible, const QColor &couleur);
    QColor Couleur() const { return m_couleur; }
    QWidget *Cible() const { return m_cible; }
    // Goes away after `ms` milliseconds.
    void Efface(int ms = kDureeMs);

    static constexpr int kEpaisseur = 5; // pixels at scale 1
    static constexpr int kDureeMs = 900; // after the sound it goes with

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Place();
    QPointer<QWidget> m_cible;
    bool m_page;
    QColor m_couleur;
};
