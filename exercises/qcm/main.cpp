// Lx_ExoQCM: multiple-choice exercises.
#include "exercises/qcm/FenetreQCM.h"
#include "exercise_shell/ui/Module.h"

int main(int argc, char **argv)
{
    // Starts the shell under the module's name, with a factory that builds its window.
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoQCM"), [] { return new FenetreQCM; });
}
