// Member records (XML files in the members' folder, reachable by pupils): as
// the list, the login and the password check read them.
#include "fuzz/Commun.h"

#include "common/ui/GlobalLexorama.h"
#include "main_program/src/Membre.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QString dossier = DossierFuzz() + QStringLiteral("membres/");
    const QString chemin = EcritFichier(dossier + QStringLiteral("Lx_Fuzz_Test_A.xml"), Fn_Entree(data, taille));
    const ContenuMembre c = Fn_LitMembre(chemin);
    c.valeur(QStringLiteral("nomFamille"));
    EtatMembre etat;
    ChargeMembre(chemin, etat);
    Fn_ExtraisMotPasse(chemin);
    const QStringList liste = Fn_ListeMembres(dossier);
    if (liste.size() > 1) Echec("membre : un fichier, plusieurs entrées");
    for (const QString &e : liste)
        if (Fn_FichierDeEntree(e) != QStringLiteral("Lx_Fuzz_Test_A.xml"))
            Echec("membre : l'entrée ne mène pas au fichier", e);
    return 0;
}
