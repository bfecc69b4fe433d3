// Result records as the main program reads them back from the handoff file:
// the score, the journal text, and the storage of the results.
#include "Commun.h"

#include "Bilans.h"
#include "GlobalLexorama.h"
#include "Lancement.h"
#include "Script.h"
#include "Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QString chemin = EcritFichier(DossierFuzz() + QStringLiteral("resultat.dat"), Fn_Entree(data, taille));
    const QString resultat = Fn_ChargeScript(chemin);
    const QString score = Fn_LitValeur(QStringLiteral("[BILAN.SCORE]"), resultat);
    int note = -1;
    Fn_NoteDuScore(score, note);
    double valeur = 0;
    Fn_LitScore(score, valeur);
    Fn_ScriptJournal(QStringLiteral("Lexorama"), Fn_LitValeur(QStringLiteral("[BILAN.RAPPORT_RTF]"), resultat), true,
                     QStringLiteral("ELV"));
    Fn_EnLigneStockee(resultat);
    const MembreBilan membre{QStringLiteral("1A2B-3C4D-5E6F-7A8B"), QStringLiteral("Dupont"), QStringLiteral("Jean"),
                             QStringLiteral("ELV"), QStringLiteral("M"), QStringLiteral("2015-01-15"), true};
    SauveBilans(resultat, membre, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    // Each input starts from empty result files.
    for (const QString &d : {Ch_DossierBilans, Ch_DossierExpLoc, Ch_DossierExpWeb, Ch_DossierStatNat})
        VideDossierEntier(d);
    return 0;
}
