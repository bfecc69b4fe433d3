#pragma once
// Window pieces the viewer's windows share: the maximised window holding one
// frame placed in twips, picture buttons, labels, the chart grid and bars,
// and the pupils' message dialog.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <functional>

class QPushButton;

// The largest frame of the viewer's windows with its offset (twips): the
// viewer's scale fits it to the screen.
inline constexpr double kLargeurRevue = 10755, kHauteurRevue = 7575 + 800;

// A maximised borderless window whose frame `Support_*` (design size in twips)
// stays at top (height − frame height + decalage) / 2 and left (width − frame width) / 2.
class FenetrePleine : public QDialog
{
    Q_OBJECT
public:
    FenetrePleine(const QString &nom, const QString &titre, const QString &nomSupport, double largeurTw,
                  double hauteurTw, double decalageTw, QWidget *parent = nullptr);
    QFrame *Support() const { return m_support; }
    // Places the frame by the rule; at the top left corner when `coin` (printing).
    void PlaceSupport(bool coin = false);
    // The window and its frame white (after the dressing, which colours frames).
    void Blanchit();
    // Takes the whole screen (also where no window manager maximises it).
    void Maximise();
    // Shows the window maximised and waits for it to close.
    int Ouvre();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QFrame *m_support;
    double m_largeur, m_hauteur, m_decalage;
};

// A button that shows the picture named by its tag (HabilleFenetre), with a tooltip.
QPushButton *Fn_BoutonImage(QWidget *parent, const QString &nom, const QString &tag, const QString &bulle, double x,
                            double y, double l, double h);
// A legend box of a chart: a framed patch of colour, 360 × 210 twips at (x, y).
QFrame *Fn_Pastille(QWidget *parent, const QString &nom, const QColor &couleur, double x, double y);
QLabel *Fn_Etiquette(QWidget *parent, const QString &nom, const QString &texte, double x, double y, double l, double h,
                     bool gras = false);

// The chart's ruling: horizontal lines at the given y (twips), dotted or plain.
class Grille : public QWidget
{
public:
    struct Trait {
        double y;
        bool pointille;
    };
    Grille(QWidget *parent, double x, double largeur, QList<Trait> traits);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_x, m_largeur;
    QList<Trait> m_traits;
};

// A bar of a chart: a bordered coloured rectangle standing on a baseline (twips).
class Barre : public QFrame
{
    Q_OBJECT
public:
    Barre(QWidget *parent, const QString &nom, const QColor &couleur, double x, double largeur);
    void Dresse(double base, double hauteur); // height in twips
    void Colore(const QColor &couleur);
signals:
    void clique();

protected:
    void mousePressEvent(QMouseEvent *e) override;

private:
    double m_x, m_largeur;
};

// The pupils' dialog (script in, answer out); tests divert it.
using RepondeurRevue = std::function<QString(const QString &script, QWidget *parent)>;
void DefinitRepondeurRevue(RepondeurRevue r);
QString DialogueRevue(const QString &script, QWidget *parent);
// The dialog with one close button and no picture (the limit messages).
void MessageRevue(const QString &titre, const QString &texte, QWidget *parent);

inline const QColor kBleuClair(128, 128, 255), kCyan(0, 255, 255), kRougeClair(255, 128, 128);
