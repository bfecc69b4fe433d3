// Lx_ExoSouligne: underlining exercises.
#include "exercises/souligne/FenetreSouligne.h"
#include "exercise_shell/ui/Module.h"

int main(int argc, char **argv)
{
    // The window is passed as a factory lambda, not as an object, and whatever LanceModule returns
    // becomes the process exit status.
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoSouligne"), [] { return new FenetreSouligne; });
}
