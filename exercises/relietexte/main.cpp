// Lx_ExoRelieTexte: linking the beginnings of sentences to their endings.
#include "exercises/relietexte/FenetreRelieTexte.h"
#include "exercise_shell/ui/Module.h"

int main(int argc, char **argv)
{
    return LanceModule(argc, argv, QStringLiteral("Lx_ExoRelieTexte"), [] { return new FenetreRelieTexte; });
}
