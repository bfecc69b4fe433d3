// Lx_ExoSurligne: highlighting exercises.
#include "FenetreSurligne.h"
#include "Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoSurligne"), [] { return new FenetreSurligne; });
}
