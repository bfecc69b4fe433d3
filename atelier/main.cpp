// Lx_Atelier: the teachers' editor of exercise packages. An argument names a
// package to open.
#include "atelier/src/FenetreAtelier.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessagesSortie.h"
#include "common/ui/Plateforme.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DemarreProgramme(app, QStringLiteral("Lx_Atelier"), false);
    MessagesSurSortieSiDemande();
    InitialiseEnvironnement();
    FenetreAtelier fenetre;
    fenetre.show();
    const QStringList arguments = app.arguments().mid(1);
    if (!arguments.isEmpty()) fenetre.Ouvre(arguments.join(QLatin1Char(' ')));
    return app.exec();
}
