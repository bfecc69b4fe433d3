// Not a test: installs a scratch folder's script in an installation, as the
// update does, and kills itself (SIGKILL) at the given step (0: never).
// Usage: web_installe_enfant <modules folder> <scratch folder> <step>
#include "common/ui/GlobalLexorama.h"
#include "main_program/web/Installation.h"

#include <QCoreApplication>
#include <csignal>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    PoseChemins(Fn_CheminsModules(QString::fromLocal8Bit(argv[1])));
    InitialiseEnvironnement();
    const int arret = QString::fromLocal8Bit(argv[3]).toInt();
    int etape = 0;
    Installateur i;
    i.etape = [&] {
        if (++etape == arret) ::raise(SIGKILL);
    };
    if (!i.ExecuteScript(QString::fromLocal8Bit(argv[2]))) return 3;
    return i.Echec().isEmpty() ? 0 : 1;
}
