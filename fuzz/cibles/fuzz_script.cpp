// Script texts: "[KEY]value" lines in Windows-1252, as every program loads
// them (handoff files, settings, dialog scripts), read, changed and written back.
#include "fuzz/Commun.h"

#include "exercise_shell/core/Paquet.h"
#include "common/core/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QByteArray entree = Fn_Entree(data, taille);
    const QString chemin = EcritFichier(DossierFuzz() + QStringLiteral("script.dat"), entree);
    const QString texte = Fn_ChargeScript(chemin);
    Fn_LitLignesCp1252(entree);
    // The keys the programs use, and malformed ones (a debugging warning, then
    // the lookup as usual).
    for (const char *cle :
         {"[TITRE]", "[TEXTE]", "[CHFICHIER_EXERCICE_ZIP]", "[BILAN.SCORE]", "[JINGLE]", "[", "]", ""}) {
        const QString c = QString::fromLatin1(cle);
        Fn_LitValeur(c, texte);
        const QString change = Fn_RemplaceValeur(c, texte, QStringLiteral("valeur"));
        Fn_LitValeur(c, change);
    }
    Fn_LitLancement(texte);
    // What is written is read back unchanged.
    const QString ecrit = DossierFuzz() + QStringLiteral("copie.dat");
    if (SauveScript(ecrit, texte) && Fn_ChargeScript(ecrit) != texte) Echec("script : relu différent de l'écrit");
    return 0;
}
