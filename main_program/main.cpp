// Lx_Pupitre2: the suite's front end.
#include "Branchement.h"
#include "Demarrage.h"
#include "GlobalLexorama.h"
#include "Installation.h"
#include "MajWeb.h"
#include "MessageBox.h"
#include "Plateforme.h"
#include "Pupitre.h"

#include <QApplication>
#include <QLockFile>
#include <QTextStream>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DemarreProgramme(app, QStringLiteral("Lx_Pupitre2"), true);
    // Started without anyone to answer (tests, scripts): messages go to the
    // error output, and questions are answered "No".
    if (qEnvironmentVariableIsSet("LX_MESSAGES_SUR_SORTIE"))
        DefinitRecepteurMessages([](IconeMessage, const QString &titre, const QString &texte,
                                    QMessageBox::StandardButtons boutons) {
            QTextStream(stderr) << titre << ": " << texte << Qt::endl;
            return int(boutons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
        });
    std::unique_ptr<QLockFile> verrou(Fn_VerrouUnique());
    if (!verrou) {
        MessageErreur(QStringLiteral("Lexorama"), QString::fromUtf8(kMessageDeuxiemeCopie));
        return 1;
    }
    PrepareEnvironnement();
    // An update cut off by a kill: its files are all put in place, or none.
    ReprendInstallationInterrompue();
    Pupitre fenetre;
    BrancheBoucle(fenetre);
    fenetre.ActionActualiserWeb = [&fenetre] { ActualiseWeb(&fenetre); };
    fenetre.show();
    fenetre.Demarre();
    return app.exec();
}
