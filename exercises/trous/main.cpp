// Lx_ExoTrous: gap-fill exercises.
#include "exercises/trous/FenetreTrous.h"
#include "exercise_shell/ui/Module.h"

// Starts the module named Lx_ExoTrous, with a factory for its window.
int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoTrous"), [] { return new FenetreTrous; });
}
