// RevueBilans: the results viewer, started by the main program with the path
// of its handoff file.
#include "results_viewer/ui/AccueilBilan.h"
#include "common/ui/Ergonomie.h"
#include "results_viewer/ui/Fenetres.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessagesSortie.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DemarreProgramme(app, QStringLiteral("RevueBilans"), false);
    MessagesSurSortieSiDemande();
    InitialiseEnvironnement();
    // The windows' frames, charts and texts grow with the screen.
    AppliqueEchelleEcran(kLargeurRevue, kHauteurRevue);
    QStringList arguments = app.arguments().mid(1);
    AccueilBilan accueil;
    accueil.Maximise();
    accueil.show();
    QCoreApplication::processEvents();
    accueil.Demarre(arguments.join(QLatin1Char(' ')));
    // Checks by scripts: LX_REVUE_INSTANTANE names a file where the home's
    // state is written at once, and the program ends.
    const QString instantane = qEnvironmentVariable("LX_REVUE_INSTANTANE");
    if (!instantane.isEmpty()) {
        SauveScript(instantane, Fn_EtatAccueil(accueil));
        return 0;
    }
    return app.exec();
}
