// Liste_Exercices.txt (the progressions offered, in the rights folder) and the
// module list: the entries and the progression files they lead to.
#include "fuzz/Commun.h"

#include "main_program/src/Catalogue.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QString chemin = EcritFichier(Chemins().dossierDroits + Fn_NomListeExercices(), Fn_Entree(data, taille));
    for (const QString &e : Fn_ProgressionsOffertes(chemin)) {
        const QString f =
            Fn_CheminDans(Chemins().dossierVolumes, QStringLiteral("Progressions/") + Fn_FichierDeProgression(e));
        if (!f.isEmpty() && (!f.startsWith(Chemins().dossierVolumes) || f.contains(QStringLiteral("/../"))))
            Echec("liste : progression hors des volumes", f);
    }
    const ListeModules m = Fn_LitModules(chemin);
    Fn_TexteModules(m);
    return 0;
}
