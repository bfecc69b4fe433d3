// Lx_ExoTransforme: sentence transformation exercises.
#include "exercises/transforme/FenetreTransforme.h"
#include "exercise_shell/ui/Module.h"

int main(int argc, char **argv)
{
    // LanceModule gets the module's name and a factory that creates the exercise window.
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoTransforme"), [] { return new FenetreTransforme; });
}
