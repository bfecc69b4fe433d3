/*
 * Builds the fixed-size start-up dialog in twips. It fills the labels with the executable's name,
 * version and modification date, and with a legal mention chosen by variant. It then starts a
 * single-shot timer that closes the dialog, and with WA_DeleteOnClose any close also deletes it.
 * An event filter catches clicks on the logo and opens the maker's web address. AfficheSplash
 * creates, centres and shows the dialog without waiting.
 */
#include "common/ui/Splash.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/ImageEcran.h"
#include "common/ui/Plateforme.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVersionNumber>

namespace
{
const char *kSociete = "Lexorama";
const char *kMentionLegale = "© 2026 Lexorama. Tous droits réservés.";
const char *kCommentaire = "Exercices de français pour l'école primaire.";

// Makes a word-wrapped, named label in Arial at the given point size, scaled by Fn_Police.
QLabel *etiquette(QWidget *parent, const char *nom, const QString &texte, double taille, bool gras = false)
{
    auto *l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setFont(Fn_Police(QStringLiteral("Arial"), taille, gras));
    l->setWordWrap(true);
    return l;
}
}

frmSplash::frmSplash(QWidget *owner, VarianteSplash variante) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Lexorama"));
    // The title bar offers no close or minimise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // The size is 7500 × 4200 twips, which is 500 × 280 logical pixels at scale 1 (15 twips a
    // pixel).
    setFixedSize(Tw(7500), Tw(4200));

    Support_splash = new QFrame(this);
    Support_splash->setObjectName(QStringLiteral("Support_splash"));
    Support_splash->setFrameShape(QFrame::Box);
    // The frame is inset by 120 twips on each side: 120 + 7260 + 120 = 7500 and 120 + 3960 + 120 =
    // 4200.
    PlaceTw(Support_splash, 120, 120, 7260, 3960);

    imgLogo = new QLabel(Support_splash);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setToolTip(QStringLiteral("Lexorama"));
    PlaceTw(imgLogo, 240, 360, 2400, 2400);
    lblProductName = etiquette(Support_splash, "lblProductName", QStringLiteral("Lexorama"), 24, true);
    PlaceTw(lblProductName, 2880, 300, 4200, 720);
    lblVersion = etiquette(Support_splash, "lblVersion", QStringLiteral(" Version"), 10);
    PlaceTw(lblVersion, 2880, 1080, 4200, 360);
    Lbl_Module = etiquette(Support_splash, "Lbl_Module", QString(), 10, true);
    PlaceTw(Lbl_Module, 2880, 1500, 4200, 360);
    etiq_copyright = etiquette(Support_splash, "etiq_copyright", QString(), 8.25);
    PlaceTw(etiq_copyright, 2880, 2040, 4200, 720);
    // The comment label exists only outside the Module variant. Elsewhere it stays null, which the
    // text fill further down checks.
    Etiq_Commentaire = nullptr;
    if (variante != VarianteSplash::Module) {
        Etiq_Commentaire = etiquette(Support_splash, "Etiq_Commentaire", QString(), 8.25);
        PlaceTw(Etiq_Commentaire, 240, 3000, 6840, 720);
    }
    timUnload = new QTimer(this);
    timUnload->setObjectName(QStringLiteral("timUnload"));
    timUnload->setSingleShot(true);
    connect(timUnload, &QTimer::timeout, this, &QWidget::close);

    // Opening
    QString dossier = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + Fn_Separateur();
    HabilleFenetre(this);
    imgLogo->setCursor(Qt::PointingHandCursor);
    // This lets eventFilter see clicks on the logo label, which has no click signal of its own.
    imgLogo->installEventFilter(this);
    QPalette pal = Support_splash->palette();
    pal.setColor(QPalette::Window, Fn_CouleurAssombrie(palette().color(QPalette::Window), 24));
    Support_splash->setPalette(pal);
    // Without auto-fill a QFrame does not paint its palette's Window colour, and the shade set
    // just above would not show.
    Support_splash->setAutoFillBackground(true);

    const QString fichier = Fn_NomSansExtension(Fn_NomFichier(QCoreApplication::applicationFilePath()));
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    const QFileInfo programme(dossier + Fn_NomFichier(QCoreApplication::applicationFilePath()));
    // The version line is filled only when the application version parses and the executable is
    // found; otherwise the label keeps " Version". A version of "3.2" shows as 3.2.0, the missing
    // part being 0.
    if (!v.isNull() && programme.exists())
        lblVersion->setText(QStringLiteral(" Version %1.%2.%3 du %4")
                                .arg(v.majorVersion())
                                .arg(v.minorVersion())
                                .arg(v.microVersion())
                                .arg(programme.lastModified().toString(QStringLiteral("dd-MM-yyyy"))));
    if (!fichier.isEmpty()) Lbl_Module->setText(fichier);
    const QString societe = QString::fromUtf8(kSociete), mention = QString::fromUtf8(kMentionLegale);
    switch (variante) {
    case VarianteSplash::Principal:
        etiq_copyright->setText(societe + QLatin1Char('\n') + mention);
        break;
    case VarianteSplash::Module:
        etiq_copyright->setText(mention);
        break;
    case VarianteSplash::Visionneuse:
        etiq_copyright->setText(societe + QLatin1Char(' ') + mention);
        break;
    }
    if (Etiq_Commentaire) Etiq_Commentaire->setText(QString::fromUtf8(kCommentaire));

    QPixmap logo;
    // The logo is shown only if its file exists and loads, and it is scaled to the label's size;
    // otherwise the label stays empty.
    const QString image = Fn_CheminReel(Chemins().dossierBoutons + QStringLiteral("logokestrova.gif"));
    if (Fn_FichierExiste(image) && logo.load(image))
        imgLogo->setPixmap(Fn_ImageALaTaille(logo, imgLogo->size(), imgLogo));

    // This runs after every text is set, since whether a control gets an accessible name depends
    // on whether it has a text of its own.
    NommeAccessibles(this);
    timUnload->setInterval(2000);
    timUnload->start();
}

// Any key closes the dialog, not only Escape.
void frmSplash::keyPressEvent(QKeyEvent *) { close(); }

bool frmSplash::eventFilter(QObject *o, QEvent *e)
{
    if (o == imgLogo && e->type() == QEvent::MouseButtonRelease) {
        OuvreAdresseWeb(QString::fromLatin1(kAdresseEditeur), Chemins().dossierAides + QStringLiteral("index.htm"));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

frmSplash *AfficheSplash(QWidget *owner, VarianteSplash variante)
{
    auto *s = new frmSplash(owner, variante);
    // The dialog is centred over the owner's frame. With no owner it is centred over the primary
    // screen's available area, or over a 1024 × 768 rectangle when there is no screen.
    const QRect zone = owner ? owner->frameGeometry()
                             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                 : QRect(0, 0, 1024, 768));
    s->move(zone.center() - QPoint(s->width() / 2, s->height() / 2));
    s->show();
    return s;
}

#include "moc_Splash.cpp" // NOLINT(bugprone-suspicious-include): the header's moc output
