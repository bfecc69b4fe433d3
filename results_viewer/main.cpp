// RevueBilans: the results viewer, started by the main program with the path
// of its handoff file.
#include "AccueilBilan.h"
#include "GlobalLexorama.h"
#include "MessageBox.h"
#include "Plateforme.h"
#include "Script.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DemarreProgramme(app, QStringLiteral("RevueBilans"), false);
    // Started without anyone to answer (tests, scripts): messages go to the error output.
    if (qEnvironmentVariableIsSet("LX_MESSAGES_SUR_SORTIE"))
        DefinitRecepteurMessages([](IconeMessage, const QString &titre, const QString &texte,
                                    QMessageBox::StandardButtons boutons) {
            QTextStream(stderr) << titre << ": " << texte << Qt::endl;
            return int(boutons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
        });
    InitialiseEnvironnement();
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
