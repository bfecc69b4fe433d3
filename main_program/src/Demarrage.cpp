#include "Demarrage.h"

#include "FicGestion.h"
#include "GlobalLexorama.h"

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
    if (!Fn_FichierExiste(Ch_DossierModules + QString::fromLatin1(kFichierEtabCourant)))
        CreeDossiersInstallation();
    CreeArborescence(Fn_DossierSpecial(5) + Fn_Separateur() + QStringLiteral("Lx_Echg"));
    InitialiseEnvironnement();
}
