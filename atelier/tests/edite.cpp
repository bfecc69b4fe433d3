// Opens a package, changes one field of a screen and waits to be killed; says
// "ecrit" on its output once the automatic save is written.
// atelier_edite <package> <screen (0-based)> <element> <value>
#include "atelier/src/Modele.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 5) return 2;
    PaquetAtelier p;
    if (!p.Ouvre(a[1]).isEmpty()) return 3;
    p.DefinitDelaiSauvegardeAuto(50);
    QObject::connect(&p, &PaquetAtelier::SauvegardeAutoEcrite, [] {
        std::puts("ecrit");
        std::fflush(stdout);
    });
    p.Change(a[2].toInt(), a[3], a[4]);
    return app.exec();
}
