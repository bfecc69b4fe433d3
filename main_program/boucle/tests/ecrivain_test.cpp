// Stores the same result N times for one pupil, as a second workstation
// would: ecrivain_test <results folder> <export folder> <labels folder> <record> <identifier> <N>
#include "main_program/boucle/Bilans.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "common/core/Script.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 7) return 2;
    CheminsInstallation chemins;
    chemins.dossierBilans = QString::fromLocal8Bit(argv[1]);
    chemins.dossierExpWeb = QString::fromLocal8Bit(argv[2]);
    chemins.dossierLibelles = QString::fromLocal8Bit(argv[3]);
    DefinitRecepteurMessages([](IconeMessage, const QString &, const QString &, auto) { return 0; });
    const QString resultat = Fn_ChargeScript(QString::fromLocal8Bit(argv[4]));
    MembreBilan m{QString::fromLocal8Bit(argv[5]),
                  QStringLiteral("Nom"),
                  QStringLiteral("Prénom"),
                  QStringLiteral("ELV"),
                  QStringLiteral("F"),
                  QStringLiteral("2019-06-12"),
                  true};
    const int n = QByteArray(argv[6]).toInt();
    for (int i = 0; i < n; ++i)
        if (!SauveBilans(chemins, resultat, m)) return 1;
    return 0;
}
