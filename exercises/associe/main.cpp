// Lx_ExoAssocie: association exercises (items sorted into categories).
#include "exercises/associe/FenetreAssocie.h"
#include "exercise_shell/ui/Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoAssocie"), [] { return new FenetreAssocie; });
}
