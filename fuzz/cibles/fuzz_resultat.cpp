// Result records as the main program reads them back from the handoff file:
// the score and the journal text.
#include "fuzz/Commun.h"

#include "main_program/boucle/Bilans.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/boucle/Lancement.h"
#include "common/core/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QString chemin = EcritFichier(DossierFuzz() + QStringLiteral("resultat.dat"), Fn_Entree(data, taille));
    const QString resultat = Fn_ChargeScript(chemin);
    const QString score = Fn_LitValeur(QStringLiteral("[BILAN.SCORE]"), resultat);
    int note = -1;
    if (Fn_NoteDuScore(score, note) && (note < 0 || note > 10))
        Echec("résultat : note hors de 0 à 10", QString::number(note));
    double valeur = 0;
    Fn_LitScore(score, valeur);
    Fn_ScriptJournal(QStringLiteral("Lexorama"), Fn_LitValeur(QStringLiteral("[BILAN.RAPPORT_RTF]"), resultat), true,
                     QStringLiteral("ELV"));
    Fn_EnLigneStockee(resultat);
    return 0;
}
