#include "main_program/src/Demarrage.h"

#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"

#include <QLockFile>

QLockFile *Fn_VerrouUnique()
{
    const QString dossier = Fn_DossierTemporaire();
    auto *verrou = new QLockFile((dossier.isEmpty() ? QString() : dossier) + QStringLiteral("Lx_Pupitre2.lock"));
    // A lock left by a copy that died is taken over.
    verrou->setStaleLockTime(0);
    if (!verrou->tryLock(0)) {
        delete verrou;
        return nullptr;
    }
    return verrou;
}

void PrepareEnvironnement()
{
    // At every start, not only when the establishment file is missing: a
    // module started first writes that file too, and a folder may have been
    // removed since. Folders already there are left as they are.
    CreeDossiersInstallation();
    CreeArborescence(Fn_DossierSpecial(5) + Fn_Separateur() + QStringLiteral("Lx_Echg"));
    InitialiseEnvironnement();
}
