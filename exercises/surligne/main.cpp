// Lx_ExoSurligne: highlighting exercises.
#include "exercises/surligne/FenetreSurligne.h"
#include "exercise_shell/ui/Module.h"

int main(int argc, char **argv)
{
    // Hands the shared launcher the module name and a factory that makes the highlighting window.
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoSurligne"), [] { return new FenetreSurligne; });
}
