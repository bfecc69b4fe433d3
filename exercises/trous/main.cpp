// Lx_ExoTrous: gap-fill exercises.
#include "FenetreTrous.h"
#include "Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoTrous"), [] { return new FenetreTrous; });
}
