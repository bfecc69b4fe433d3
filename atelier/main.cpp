// Lx_Atelier: the teachers' editor of exercise packages. An argument names a
// package to open.
#include "FenetreAtelier.h"
#include "GlobalLexorama.h"
#include "MessagesSortie.h"
#include "Plateforme.h"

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
