/*
 * Gathers the platform set-up shared by the programs. It converts between twips and pixels at 15
 * twips per pixel and substitutes Liberation or DejaVu families for the old font families. The
 * start-up names the application, sets its default font, records the modules folder and routes
 * notices to Message. Accessible names are filled in from each control's caption.
 */
#include "Plateforme.h"
#include "FicGestion.h"
#include "GlobalLexorama.h"
#include "MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <cmath>

int Tw(double twips) { return int(std::lround(twips / kTwipsParPixel)); }
double Fn_PixelsEnTwips(int pixels) { return double(pixels) * kTwipsParPixel; }

void PlaceTw(QWidget *w, double gauche, double haut, double largeur, double hauteur)
{
    w->setGeometry(Tw(gauche), Tw(haut), Tw(largeur), Tw(hauteur));
}

void InstallePolices()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
}

void DemarreProgramme(QApplication &app, const QString &nomProgramme, bool estPrincipal)
{
    app.setApplicationName(nomProgramme);
    app.setOrganizationName(QStringLiteral("Lexorama"));
    app.setApplicationVersion(QStringLiteral(LX_VERSION));
    InstallePolices();
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    app.setFont(f);
    // Ch_DossierModules gets the program folder with a trailing separator, and the main program
    // adds "Modules" and another separator.
    QString dossier = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + Fn_Separateur();
    if (estPrincipal)
        dossier += QStringLiteral("Modules") + Fn_Separateur();
    Ch_DossierModules = dossier;
    DefinitAfficheurAvis([](IconeMessage icone, const QString &titre, const QString &texte) {
        Message(icone, titre, texte);
    });
}

void NommeAccessibles(QWidget *fenetre)
{
    QList<QWidget *> tous = fenetre->findChildren<QWidget *>();
    // The window itself is named too, not only its children.
    tous.prepend(fenetre);
    for (QWidget *w : tous) {
        if (!w->accessibleName().isEmpty())
            continue;
        QString nom;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            nom = b->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            nom = g->title();
        else if (auto *l = qobject_cast<QLabel *>(w))
            nom = l->text();
        // "&Ouvrir" gives "Ouvrir"; every '&' is removed, so "&&" leaves no ampersand at all.
        nom.remove(QLatin1Char('&'));
        nom = nom.trimmed();
        if (nom.isEmpty())
            nom = w->toolTip().trimmed();
        // A window title is used only when neither a caption nor a tooltip gave a name, and a name
        // already set is never replaced.
        if (nom.isEmpty() && w->isWindow())
            nom = w->windowTitle();
        if (!nom.isEmpty())
            w->setAccessibleName(nom);
    }
}

void Nomme(QWidget *w, const QString &nom, const QString &nomAccessible)
{
    w->setObjectName(nom);
    w->setAccessibleName(nomAccessible);
}

QFont Fn_Police(const QString &famille, double taille, bool gras, bool italique)
{
    QFont f(famille);
    f.setPointSizeF(taille);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}
