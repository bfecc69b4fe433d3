// Lx_ExoAssocie: association exercises (items sorted into categories).
#include "FenetreAssocie.h"
#include "Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoAssocie"), [] { return new FenetreAssocie; });
}
