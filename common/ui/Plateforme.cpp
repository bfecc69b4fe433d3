/*
 * Keeps the program's scale and text scale as globals (both 1.0 until they are set) and converts
 * design twips to pixels with them. Fonts are built at the scale, and texts are measured in twips
 * through fonts enlarged to a fixed reference size, so their widths do not depend on how the
 * pixels round. Font substitutions and accessible names, descriptions and events for controls are
 * handled here as well.
 */
#include "common/ui/Plateforme.h"
#include "common/core/FicGestion.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace
{
double g_echelle = 1.0;
double g_echelleTexte = 1.0;
// Texts are measured at this many times their design size, so that their
// width in twips does not depend on the scale's pixel rounding.
constexpr double kReferenceMesure = 8.0;

// Points to the toolkit's points: the design counts 96 logical pixels an
// inch (15 twips a pixel) whatever the screen reports.
double pointsEcran(double points)
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    const double dpi = ecran ? ecran->logicalDotsPerInchY() : 96.0;
    // A screen that reports 1 dpi or less counts as 96 dpi; at 120 dpi, 12 points become 9.6
    // toolkit points, the same number of pixels as at 96 dpi.
    return points * 96.0 / (dpi > 1 ? dpi : 96.0);
}

QFont police(const QString &famille, double points, bool gras, double facteur)
{
    QFont f(famille);
    // Never below 0.5 point, even at a very small scale.
    f.setPointSizeF(std::max(0.5, pointsEcran(points) * facteur));
    f.setBold(gras);
    return f;
}

QFont mesure(const QFont &f)
{
    QFont m(f);
    // Removes the scale and enlarges eightfold: a 12-point font at scale 1.5 is measured at 64
    // points.
    m.setPointSizeF(f.pointSizeF() / g_echelle * kReferenceMesure);
    return m;
}
}

// Rounded to the nearest pixel: at scale 1.5, 1440 twips give 1440 × 1.5 / 15 = 144 pixels.
int Tw(double twips) { return int(std::lround(twips * g_echelle / kTwipsParPixel)); }
// The inverse of Tw, not rounded.
double Fn_PixelsEnTwips(int pixels) { return double(pixels) * kTwipsParPixel / g_echelle; }
double Fn_Echelle() { return g_echelle; }
// A scale of 0.05 or less, zero or negative ones included, falls back to 1.0.
void DefinitEchelle(double echelle) { g_echelle = echelle > 0.05 ? echelle : 1.0; }

double Fn_EchelleAjustee(QSize zone, double largeurTw, double hauteurTw)
{
    if (zone.isEmpty() || largeurTw <= 0 || hauteurTw <= 0) return 1.0;
    // The smaller of the two ratios: a 1280×720 zone for a design of 9600×7200 twips gives
    // min(2.0, 1.5) = 1.5.
    return std::min(zone.width() * kTwipsParPixel / largeurTw, zone.height() * kTwipsParPixel / hauteurTw);
}

void PlaceTw(QWidget *w, double gauche, double haut, double largeur, double hauteur)
{
    w->setGeometry(Tw(gauche), Tw(haut), Tw(largeur), Tw(hauteur));
}

QFont Fn_Police(const QString &famille, double points, bool gras, bool italique)
{
    QFont f = police(famille, points, gras, g_echelle);
    f.setItalic(italique);
    return f;
}

QFont Fn_PoliceTexte(const QString &famille, double points, bool gras)
{
    // The text scale multiplies the window scale; DefinitEchelleTexte keeps it within 0.5..2.5.
    return police(famille, points, gras, g_echelle * g_echelleTexte);
}

double Fn_EchelleTexte() { return g_echelleTexte; }
void DefinitEchelleTexte(double facteur) { g_echelleTexte = std::clamp(facteur, 0.5, 2.5); }

double Fn_LargeurTexteTw(const QFont &f, const QString &texte)
{
    // Measured at eight times the unscaled size, then divided back, so the width in twips is the
    // same at every scale.
    return QFontMetricsF(mesure(f)).horizontalAdvance(texte) / kReferenceMesure * kTwipsParPixel;
}

double Fn_HauteurTexteEnveloppeTw(const QFont &f, const QString &texte, double largeurTw)
{
    const double largeur = largeurTw / kTwipsParPixel * kReferenceMesure;
    // The height of 1e7 leaves the text room to wrap to its full height.
    const QRectF r = QFontMetricsF(mesure(f)).boundingRect(QRectF(0, 0, largeur, 1e7), Qt::TextWordWrap, texte);
    return r.height() / kReferenceMesure * kTwipsParPixel;
}

double Fn_HauteurTexteTw(const QFont &f)
{
    return QFontMetricsF(mesure(f)).height() / kReferenceMesure * kTwipsParPixel;
}

void InstallePolices()
{
    // When the Windows font names are missing, they resolve to the Liberation fonts or, failing
    // those, to the DejaVu fonts.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

void Nomme(QWidget *w, const QString &nom, const QString &mot)
{
    w->setObjectName(nom);
    w->setProperty("MotAccessible", mot);
    ActualiseNomAccessible(w);
}

// Buttons get a name only when their caption has no letter or digit; labels only when they show a
// picture (the tool tip, else the word); group boxes only when untitled. A control of any other
// kind with no word is left untouched.
void ActualiseNomAccessible(QWidget *w)
{
    if (!w || w->isWindow()) return; // a window's title speaks
    const QString mot = w->property("MotAccessible").toString();
    QString nom;
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        // a caption of symbols only (☑) does not say what the button does
        const QString texte = b->text();
        const bool ditQuelqueChose =
            std::any_of(texte.begin(), texte.end(), [](QChar c) { return c.isLetterOrNumber(); });
        if (!ditQuelqueChose) nom = w->toolTip().trimmed().isEmpty() ? mot : w->toolTip().trimmed();
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        if (!l->pixmap().isNull()) nom = w->toolTip().trimmed().isEmpty() ? mot : w->toolTip().trimmed();
    } else if (qobject_cast<QGroupBox *>(w)) {
        if (static_cast<QGroupBox *>(w)->title().isEmpty()) nom = mot;
    } else {
        // boxes, lists, lines: no text of their own
        if (mot.isEmpty()) return;
        nom = mot;
    }
    // An empty name is set as well, which clears an earlier one; it is set only when it differs.
    if (w->accessibleName() != nom) w->setAccessibleName(nom);
    // a control that speaks its own text still says what it is
    if (nom.isEmpty() && !mot.isEmpty() && w->accessibleDescription() != mot) w->setAccessibleDescription(mot);
}

void NommeAccessibles(QWidget *fenetre)
{
    const QList<QWidget *> tous = fenetre->findChildren<QWidget *>();
    for (QWidget *w : tous) {
        if (w->property("MotAccessible").isValid()) {
            ActualiseNomAccessible(w);
        } else if (w->accessibleName().isEmpty()) {
            // not named by the suite: a picture button or picture speaks its tool tip
            auto *b = qobject_cast<QAbstractButton *>(w);
            auto *l = qobject_cast<QLabel *>(w);
            // The caption is checked with its "&" mnemonic markers removed, so "&" alone counts as
            // a picture button.
            const bool image =
                (b && b->text().remove(QLatin1Char('&')).trimmed().isEmpty()) || (l && !l->pixmap().isNull());
            if (image && !w->toolTip().trimmed().isEmpty()) w->setAccessibleName(w->toolTip().trimmed());
        }
    }
}

void AnnonceChangement(QWidget *w)
{
    if (!w) return;
    // The name change is always announced; a label also reports its whole text as inserted at
    // position 0.
    QAccessibleEvent nom(w, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nom);
    if (auto *l = qobject_cast<QLabel *>(w)) {
        QAccessibleTextUpdateEvent texte(w, 0, QString(), l->text());
        QAccessible::updateAccessibility(&texte);
    }
    // The alert is raised only for a visible control.
    if (w->isVisible()) {
        QAccessibleEvent alerte(w, QAccessible::Alert);
        QAccessible::updateAccessibility(&alerte);
    }
}
