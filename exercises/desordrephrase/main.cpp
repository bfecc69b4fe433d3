// Lx_ExoDesordrePhrase: sentences whose pieces are put back in order.
#include "exercises/desordrephrase/FenetreDesordrePhrase.h"
#include "exercise_shell/ui/Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoDesordrePhrase"), [] { return new FenetreDesordrePhrase; });
}
