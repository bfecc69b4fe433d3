/*
 * Provides the window frame and the small widget builders shared by the viewer's windows, all
 * placed in twips. FenetrePleine owns one frame of fixed design size and recentres it on every
 * resize through PlaceSupport. Ouvre maximises the window before running the modal loop, so the
 * centring is done on the full screen. Grille and Barre draw a chart's ruling and bars from twip
 * coordinates. Message dialogs go through one replaceable responder that defaults to Fn_Dialogue,
 * so DialogueRevue and MessageRevue use whatever DefinitRepondeurRevue last set.
 */
#include "results_viewer/ui/Fenetres.h"

#include "common/ui/Controles.h"
#include "common/ui/Dialogue.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

FenetrePleine::FenetrePleine(const QString &nom, const QString &titre, const QString &nomSupport, double largeurTw,
                             double hauteurTw, double decalageTw, QWidget *parent)
    : QDialog(parent), m_largeur(largeurTw), m_hauteur(hauteurTw), m_decalage(decalageTw)
{
    setObjectName(nom);
    setWindowTitle(titre);
    // borderless, no minimise or maximise box, no taskbar entry
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The frame is a child at 0,0 with the design size, and the window starts at that same size
    // until it is maximised.
    m_support = new QFrame(this);
    m_support->setObjectName(nomSupport);
    m_support->setFrameShape(QFrame::NoFrame);
    PlaceTw(m_support, 0, 0, largeurTw, hauteurTw);
    resize(Tw(largeurTw), Tw(hauteurTw));
}

void FenetrePleine::PlaceSupport(bool coin)
{
    if (coin) {
        m_support->move(0, 0);
        return;
    }
    // The window size is converted to twips to compare with the design sizes: a window 12755 wide
    // with a 10755 frame gives left 1000; with height 9000, frame 7635 and offset 400, top is
    // (9000 − 7635 + 400) / 2 = 882.5. qMax clamps at 0 when the window is smaller than the frame.
    const double l = Fn_PixelsEnTwips(width()), h = Fn_PixelsEnTwips(height());
    m_support->move(Tw(qMax(0.0, (l - m_largeur) / 2)), Tw(qMax(0.0, (h - m_hauteur + m_decalage) / 2)));
}

void FenetrePleine::Blanchit()
{
    // Auto-fill makes each widget paint its white Window colour, so the window and the frame show
    // no background of their own.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_support)}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Qt::white);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    // the check boxes lying on the frame too
    for (QWidget *c : m_support->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->objectName().startsWith(QLatin1String("Coche_"))) {
            QPalette pal = c->palette();
            pal.setColor(QPalette::Window, Qt::white);
            c->setPalette(pal);
        }
}

void FenetrePleine::Maximise()
{
    if (QScreen *ecran = screen()) setGeometry(ecran->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

int FenetrePleine::Ouvre()
{
    Maximise();
    return exec();
}

void FenetrePleine::resizeEvent(QResizeEvent *e)
{
    // The base handler runs first, then the frame is recentred on every resize, the maximise
    // included.
    QDialog::resizeEvent(e);
    PlaceSupport();
}

QPushButton *Fn_BoutonImage(QWidget *parent, const QString &nom, const QString &tag, const QString &bulle, double x,
                            double y, double l, double h)
{
    QPushButton *b = CreeBouton(parent, nom, QString(), tag, bulle);
    PlaceTw(b, x, y, l, h);
    return b;
}

QFrame *Fn_Pastille(QWidget *parent, const QString &nom, const QColor &couleur, double x, double y)
{
    auto *f = new QFrame(parent);
    f->setObjectName(nom);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, couleur);
    f->setPalette(pal);
    PlaceTw(f, x, y, 360, 210);
    return f;
}

QLabel *Fn_Etiquette(QWidget *parent, const QString &nom, const QString &texte, double x, double y, double l, double h,
                     bool gras)
{
    QLabel *e = CreeEtiquette(parent, nom, texte);
    e->setWordWrap(true);
    if (gras) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    PlaceTw(e, x, y, l, h);
    return e;
}

Grille::Grille(QWidget *parent, double x, double largeur, QList<Trait> traits)
    : QWidget(parent), m_x(x), m_largeur(largeur), m_traits(std::move(traits))
{
    // Clicks pass through the ruling to the widgets beneath it, and it covers its parent at its
    // size when built, so lines use the parent's twip coordinates.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, parent->width(), parent->height());
}

void Grille::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const Trait &t : m_traits) {
        QPen stylo(Qt::black);
        stylo.setStyle(t.pointille ? Qt::DotLine : Qt::SolidLine);
        // Dotted lines are drawn in grey (96, 96, 96) and plain lines in black.
        if (t.pointille) stylo.setColor(QColor(96, 96, 96));
        p.setPen(stylo);
        p.drawLine(Tw(m_x), Tw(t.y), Tw(m_x + m_largeur), Tw(t.y));
    }
}

Barre::Barre(QWidget *parent, const QString &nom, const QColor &couleur, double x, double largeur)
    : QFrame(parent), m_x(x), m_largeur(largeur)
{
    setObjectName(nom);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    // A new bar stays hidden until Dresse places it.
    Colore(couleur);
    hide();
}

void Barre::Dresse(double base, double hauteur)
{
    // The top is base − height, so the bar grows up from the baseline; for example, base 4000 and
    // height 1000 put it between 3000 and 4000.
    PlaceTw(this, m_x, base - hauteur, m_largeur, hauteur);
    show();
}

void Barre::Colore(const QColor &couleur)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, couleur);
    setPalette(pal);
}

void Barre::mousePressEvent(QMouseEvent *e)
{
    // Only the left button emits clique; the base handler still runs for every button.
    if (e->button() == Qt::LeftButton) emit clique();
    QFrame::mousePressEvent(e);
}

namespace
{
RepondeurRevue &repondeur()
{
    // A function-local static, set to Fn_Dialogue on first use, is the one responder every caller
    // shares.
    static RepondeurRevue r = [](const QString &script, QWidget *parent) { return Fn_Dialogue(script, parent); };
    return r;
}
}

// The replacement applies to every later DialogueRevue and MessageRevue call.
void DefinitRepondeurRevue(RepondeurRevue r) { repondeur() = std::move(r); }
QString DialogueRevue(const QString &script, QWidget *parent) { return repondeur()(script, parent); }

void MessageRevue(const QString &titre, const QString &texte, QWidget *parent)
{
    // Fills the script's placeholders: an empty logo and left-button picture, and the real path of
    // the close picture for the right button.
    DialogueRevue(Fn_ScriptDialogue({{QStringLiteral("[TITRE]"), titre},
                                     {QStringLiteral("[TEXTE]"), texte},
                                     {QStringLiteral("[CHFICHIER_LOGO]"), QString()},
                                     {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_GAUCHE]"), QString()},
                                     {QStringLiteral("[CHFICHIER_IMAGE_BOUTON_DROIT]"),
                                      Fn_CheminReel(Chemins().dossierBoutons + QStringLiteral("Btnt_Fermer.gif"))}}),
                  parent);
}

#include "moc_Fenetres.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
