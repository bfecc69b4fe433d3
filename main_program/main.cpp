// Lx_Pupitre2: the suite's front end.
#include "main_program/src/Branchement.h"
#include "main_program/src/Demarrage.h"
#include "common/ui/Ergonomie.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/web/Installation.h"
#include "main_program/web/MajWeb.h"
#include "common/ui/MessageBox.h"
#include "common/ui/MessagesSortie.h"
#include "common/ui/Plateforme.h"
#include "main_program/src/Pupitre.h"

#include <QApplication>
#include <QLockFile>
#include <QScreen>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DemarreProgramme(app, QStringLiteral("Lx_Pupitre2"), true);
    MessagesSurSortieSiDemande();
    std::unique_ptr<QLockFile> verrou(Fn_VerrouUnique());
    if (!verrou) {
        MessageErreur(QStringLiteral("Lexorama"), QString::fromUtf8(kMessageDeuxiemeCopie));
        return 1;
    }
    PrepareEnvironnement();
    // Every window of the program, its dialogs and the journal, at the scale
    // at which the main window fills the screen.
    AppliqueEchelleEcran(Pupitre::kLargeur, Pupitre::kHauteur);
    // An update cut off by a kill: its files are all put in place, or none.
    ReprendInstallationInterrompue();
    Pupitre fenetre;
    BrancheBoucle(fenetre);
    fenetre.ActionActualiserWeb = [&fenetre] { ActualiseWeb(&fenetre); };
    if (const QScreen *ecran = fenetre.screen())
        fenetre.move(ecran->availableGeometry().center() - fenetre.rect().center());
    fenetre.show();
    fenetre.Demarre();
    return app.exec();
}
