#include "exercise_shell/ui/Module.h"
#include "common/ui/Ergonomie.h"
#include "exercise_shell/ui/Exercice.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/ui/Fond.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"
#include "common/ui/Splash.h"
#include "exercise_shell/core/TailleTexte.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <QTimer>

namespace
{
// Lets the window be painted before work that holds the event loop (300 ms at most).
void attendPeinture(const QPointer<QWidget> &fenetre)
{
    QElapsedTimer attente;
    attente.start();
    while (fenetre && fenetre->windowHandle() && !fenetre->windowHandle()->isExposed() && attente.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
}

QString Fn_CheminLancement(const QStringList &arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

Fond *DemarreModule(const QString &cheminLancement, const FabriqueExercice &fabrique, double echelle)
{
    // The frame takes the whole screen and the exercise window the largest
    // size of its design's proportions that fits in it: every twips
    // conversion of the module follows from this one scale.
    QRect zone(0, 0, Tw(Exercice::kLargeur), Tw(Exercice::kHauteur));
    if (QScreen *ecran = QGuiApplication::primaryScreen()) zone = ecran->geometry();
    DefinitEchelle(echelle > 0 ? echelle : Fn_EchelleAjustee(zone.size(), Exercice::kLargeur, Exercice::kHauteur));
    // The frame, of one colour, shows first: the pupil sees the module come
    // up before the fonts are read and the exercise window loads its pictures
    // (a short wait for its first paint at most).
    auto *fond = new Fond;
    fond->setAttribute(Qt::WA_DeleteOnClose);
    fond->setGeometry(zone);
    fond->showFullScreen();
    attendPeinture(fond);
    QApplication::setFont(Fn_Police(QStringLiteral("MS Sans Serif"), 8.25));
    DefinitEchelleTexte(Fn_LitEchelleTexte());
    Exercice *exercice = fabrique();
    fond->PlaceExercice(exercice);
    // The splash names the program while it starts, closes by itself after a
    // moment, and goes with the frame at the latest.
    QPointer<frmSplash> splash = AfficheSplash(nullptr, VarianteSplash::Module);
    if (QWindow *cadre = fond->windowHandle())
        QObject::connect(cadre, &QWindow::visibleChanged, splash.data(), [splash](bool visible) {
            if (!visible && splash) splash->close();
        });
    // Painted before the start-up work holds the event loop.
    attendPeinture(splash.data());
    QCoreApplication::processEvents();
    SignaleFenetreMontree(); // the main program may hide its own now
    // Also when the kind ended the module during the first layout: the caller
    // must not enter an event loop with no window left.
    if (!exercice->Demarre(cheminLancement) || exercice->Dechargee()) {
        exercice->Decharge();
        return nullptr;
    }
    return fond;
}

int LanceModule(int argc, char **argv, const QString &nomProgramme, const FabriqueExercice &fabrique)
{
    QApplication app(argc, argv);
    DemarreProgramme(app, nomProgramme, false);
    InitialiseEnvironnement();
    const QString chemin = Fn_CheminLancement(app.arguments());
    // Without an argument the module ends at once, showing nothing.
    if (chemin.trimmed().isEmpty()) return 0;
    app.setQuitOnLastWindowClosed(true);
    Fond *fond = DemarreModule(chemin, fabrique);
    if (!fond) return 0;
    return app.exec();
}
