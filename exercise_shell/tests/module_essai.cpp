// The test kind as a real module program, for the tests that need a process.
#include "exercise_shell/tests/GenreEssai.h"
#include "exercise_shell/ui/Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoEssai"), [] { return new GenreEssai; });
}
