// Lx_ExoSouligne: underlining exercises.
#include "FenetreSouligne.h"
#include "Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoSouligne"), [] { return new FenetreSouligne; });
}
