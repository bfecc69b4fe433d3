/*
 * Sizes the program to the screen and provides the shared window services. AppliqueEchelleEcran
 * works out the scale from the free screen area and the layout's size in twips. It then sets the
 * application font and, above 1.2, a proxy style that enlarges a few fixed-size pieces.
 * AttenteOccupee shows a wait cursor and swallows user input for as long as it exists. The rest
 * names and writes PDF files, prints through the system dialog and offers a PDF when printing
 * fails, and puts both choices in a button's menu.
 */
#include "common/ui/Ergonomie.h"
#include "common/core/FicGestion.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <cmath>

double Fn_EchelleFenetre(QSize disponible, double largeurTw, double hauteurTw)
{
    // frame and title bar of a usual desktop
    const QSize cadre(16, 48);
    // A screen no larger than the window decoration gives scale 1; otherwise 1280 by 800 is passed
    // on as 1264 by 752.
    if (disponible.width() <= cadre.width() || disponible.height() <= cadre.height()) return 1.0;
    return Fn_EchelleAjustee(disponible - cadre, largeurTw, hauteurTw);
}

namespace
{
// The desktop style with its fixed-size pieces at the program's scale.
class StyleALEchelle : public QProxyStyle
{
public:
    explicit StyleALEchelle(double echelle) : m_echelle(echelle) {}
    int pixelMetric(PixelMetric m, const QStyleOption *o, const QWidget *w) const override
    {
        const int v = QProxyStyle::pixelMetric(m, o, w);
        switch (m) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin:
            // Only the metrics listed are scaled, rounded to the nearest pixel: 13 at scale 1.5
            // gives 20.
            return int(std::lround(v * m_echelle));
        default:
            return v;
        }
    }

private:
    double m_echelle;
};
}

double AppliqueEchelleEcran(double largeurTw, double hauteurTw, QSize disponible)
{
    // An empty size means "use the primary screen", and with no screen at all the scale falls back
    // to 1.
    if (disponible.isEmpty())
        if (const QScreen *ecran = QGuiApplication::primaryScreen()) disponible = ecran->availableGeometry().size();
    DefinitEchelle(disponible.isEmpty() ? 1.0 : Fn_EchelleFenetre(disponible, largeurTw, hauteurTw));
    QApplication::setFont(Fn_Police(QStringLiteral("MS Sans Serif"), 8.25));
    // the style's own pieces (boxes of check boxes and options, scroll bars) follow too
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()); app && Fn_Echelle() > 1.2)
        app->setStyle(new StyleALEchelle(Fn_Echelle()));
    return Fn_Echelle();
}

class AttenteOccupee::Filtre : public QObject
{
protected:
    // Input events are swallowed by returning true; all others, painting included, go on as usual.
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
        }
    }
};

AttenteOccupee::AttenteOccupee() : m_filtre(new Filtre)
{
    // The wait cursor exists only in a graphical application, and the flag lets the destructor
    // restore it only in that case.
    m_pointeur = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (m_pointeur) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Installed on the whole application, so input to every window is held back while this object
    // lives.
    if (QCoreApplication *app = QCoreApplication::instance()) app->installEventFilter(m_filtre);
}

AttenteOccupee::~AttenteOccupee()
{
    delete m_filtre; // which leaves the application's filters
    if (m_pointeur) QGuiApplication::restoreOverrideCursor();
}

void SignaleFenetreMontree()
{
    // The variable names a file to create once a window has been shown; without it nothing
    // happens.
    const QString signal = qEnvironmentVariable(kVariableFenetreMontree);
    if (signal.isEmpty()) return;
    QFile f(signal);
    // NewOnly fails when the file already exists, so an existing file is never truncated.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) f.close();
}

bool ChargeTraductionsQt()
{
    static QTranslator *traducteur = nullptr; // one for the whole program
    // Once a load has worked, later calls do nothing; a failed load is deleted and can be retried.
    if (traducteur) return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducteur = t;
    return true;
}

QString Fn_CheminPdfPropose(const QString &titre)
{
    QString nom = titre.simplified();
    for (QChar &c : nom)
        if (c < QChar(32) || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    nom = nom.left(120).trimmed();
    // An empty name, or one that would be hidden, gets a prefix: ".cache" becomes
    // "Document.cache".
    if (nom.isEmpty() || nom.startsWith(QLatin1Char('.'))) nom.prepend(QStringLiteral("Document"));
    return Fn_DossierSpecial(5) + Fn_Separateur() + nom + QStringLiteral(".pdf");
}

bool EcritPdf(const QString &chemin, const DessinImpression &dessine)
{
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(chemin);
        pdf.setDocName(QFileInfo(chemin).completeBaseName());
        dessine(&pdf);
        // A printer error stops here; otherwise the closing brace ends the printer, which
        // completes the file.
        if (pdf.printerState() == QPrinter::Error) return false;
    } // the file is complete once the printer is gone
    // The file must also exist and not be empty to count as written.
    return QFileInfo(chemin).isFile() && QFileInfo(chemin).size() > 0;
}

QString EnregistrePdf(QWidget *parent, const QString &titre, const DessinImpression &dessine)
{
    const QFileInfo propose(Fn_CheminPdfPropose(titre));
    // The folder is created so that the dialog can open in it.
    QDir().mkpath(propose.path());
    QFileDialog choix(parent, QStringLiteral("Enregistrer en PDF"), propose.path(),
                      QStringLiteral("Documents PDF (*.pdf)"));
    choix.setObjectName(QStringLiteral("DialoguePdf"));
    choix.setAcceptMode(QFileDialog::AcceptSave);
    choix.setFileMode(QFileDialog::AnyFile);
    choix.setDefaultSuffix(QStringLiteral("pdf"));
    choix.selectFile(propose.fileName());
    // Cancelling gives an empty path and writes nothing.
    if (choix.exec() != QDialog::Accepted || choix.selectedFiles().isEmpty()) return QString();
    QString chemin = choix.selectedFiles().constFirst();
    if (EcritPdf(chemin, dessine)) return chemin;
    MessageErreur(QStringLiteral("Enregistrer en PDF"),
                  QStringLiteral("Le document n'a pas pu être enregistré :\r\n") + QDir::toNativeSeparators(chemin));
    return QString();
}

namespace
{
// Says why nothing was printed and offers the PDF instead.
void proposePdf(QWidget *parent, const QString &raison, const QString &titre, const DessinImpression &dessine)
{
    const int r = Message(IconeMessage::Question, QStringLiteral("Impression"),
                          raison + QStringLiteral("\r\nVoulez-vous enregistrer le document en PDF ?"),
                          QMessageBox::Yes | QMessageBox::No, parent);
    // Yes opens the PDF save dialog with the same drawing; No ends with nothing done.
    if (r == QMessageBox::Yes) EnregistrePdf(parent, titre, dessine);
}
}

bool ImprimeSurImprimante(QWidget *parent, const QString &titre,
                          const std::function<void(QPrinter *, bool selection)> &dessine, bool selection)
{
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setDocName(titre);
    QPrintDialog dialogue(&imprimante, parent);
    dialogue.setObjectName(QStringLiteral("DialogueImpression"));
    // no page range, no current page: the whole document or the selection;
    // a file (PDF) is one of the printers offered
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    // Selection is offered only when the caller has one, and is then preselected.
    if (selection) options |= QAbstractPrintDialog::PrintSelection;
    dialogue.setOptions(options);
    if (selection) dialogue.setPrintRange(QAbstractPrintDialog::Selection);
    if (dialogue.exec() != QDialog::Accepted) return false;
    // The selection is drawn only when the user kept that choice.
    const bool garde = selection && dialogue.printRange() == QAbstractPrintDialog::Selection;
    if (imprimante.isValid()) dessine(&imprimante, garde);
    // True only when the printer took the drawing without error.
    if (imprimante.isValid() && imprimante.printerState() != QPrinter::Error) return true;
    const QString nom = imprimante.printerName().isEmpty()
                            ? QString()
                            : QStringLiteral(" « ") + imprimante.printerName() + QStringLiteral(" »");
    // The PDF offer draws with the same choice of selection; the return stays false even if a PDF
    // is then saved.
    proposePdf(parent, QStringLiteral("L'impression n'a pas pu se faire sur l'imprimante") + nom + QLatin1Char('.'),
               titre, [&](QPrinter *p) { dessine(p, garde); });
    return false;
}

void OffreImpression(QPushButton *bouton, const std::function<QString()> &titre,
                     const std::function<void(QPrinter *, bool selection)> &dessine,
                     const std::function<bool()> &aSelection)
{
    // The button owns the menu, which is deleted with it.
    auto *menu = new QMenu(bouton);
    menu->setObjectName(QStringLiteral("Menu_Impression"));
    QAction *imprimer = menu->addAction(QStringLiteral("&Imprimer..."));
    imprimer->setObjectName(QStringLiteral("Action_Imprimer"));
    QAction *pdf = menu->addAction(QStringLiteral("&Enregistrer en PDF..."));
    pdf->setObjectName(QStringLiteral("Action_EnregistrerPdf"));
    // The lambda keeps copies of the three functions, so it stays usable after this call returns;
    // the inner lambdas run before their caller ends.
    QObject::connect(imprimer, &QAction::triggered, bouton, [=] {
        // With no aSelection function there is never a selection.
        const bool selection = aSelection && aSelection();
        // Without any printer the user goes straight to the PDF offer.
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            proposePdf(bouton->window(), QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur."),
                       titre(), [&](QPrinter *p) { dessine(p, selection); });
            return;
        }
        ImprimeSurImprimante(bouton->window(), titre(), dessine, selection);
    });
    QObject::connect(pdf, &QAction::triggered, bouton, [=] {
        const bool selection = aSelection && aSelection();
        EnregistrePdf(bouton->window(), titre(), [&](QPrinter *p) { dessine(p, selection); });
    });
    // With a menu set, pressing the button opens the menu instead of firing a click.
    bouton->setMenu(menu);
}
