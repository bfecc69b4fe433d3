// Lx_ExoQCM: multiple-choice exercises.
#include "FenetreQCM.h"
#include "Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoQCM"), [] { return new FenetreQCM; });
}
