// Lx_ExoTransforme: sentence transformation exercises.
#include "FenetreTransforme.h"
#include "Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoTransforme"), [] { return new FenetreTransforme; });
}
