// A progression file, then a line "==", then the member's progress file: the
// walk through the steps as the main program makes it, and the same file
// read as a free-choice list. Every package named stays in the volumes folder.
#include "fuzz/Commun.h"

#include "main_program/src/Catalogue.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/boucle/Lancement.h"
#include "common/core/Script.h"
#include "main_program/boucle/Suivi.h"

namespace
{
void dansLesVolumes(const QString &paquet)
{
    if (!paquet.isEmpty() && (!paquet.startsWith(Chemins().dossierVolumes) || paquet.contains(QStringLiteral("/../"))))
        Echec("progression : paquet hors des volumes", paquet);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QList<QByteArray> p = Fn_Parties(Fn_Entree(data, taille), 2);
    const QString fichier = QStringLiteral("Progressions/Prog_Fuzz.txt");
    const QString chemin = EcritFichier(Chemins().dossierVolumes + fichier, p[0]);
    const QString identifiant = QStringLiteral("1A2B-3C4D-5E6F-7A8B");
    EcritFichier(Fn_CheminSuivi(Chemins().dossierBilans, identifiant), p[1]);

    EtatSuivi s;
    s.FichierProgression = fichier;
    s.ScriptProgression = Fn_ChargeScript(chemin);
    s.CheminSuivi = Fn_CheminSuivi(Chemins().dossierBilans, identifiant);
    s.ChargeSuivi();
    const QStringList lignes = Fn_LignesProgression(s.ScriptProgression);
    // At most 32 steps (each one saves the progress file, as the program does
    // after every exercise): longer than the sample progressions, and enough
    // to go round the loops that jumps make.
    for (int pas = 0; pas < 32; ++pas) {
        const QString ligne = s.LigneCourante();
        Fn_GenreLigne(ligne);
        if (ligne.startsWith(QLatin1String("[EXERCICE]"))) dansLesVolumes(Fn_PaquetDeLigne(Fn_LigneEnCles(ligne)));
        s.Affiche_Informations();
        s.NoteDerniere = pas % 11;
        s.Incremente_Pointeur();
        if (s.Pointeur < 0 || s.Pointeur > lignes.size() + 1)
            Echec("progression : pointeur hors du fichier", QString::number(s.Pointeur));
        // At the last line every further step stays there and saves the same.
        if (s.Pointeur >= lignes.size() - 1) break;
    }

    const LibreChoix lc = Fn_ChargeLibreChoix(chemin);
    for (const QString &e : lc.entrees)
        dansLesVolumes(Fn_CheminPaquet(Chemins().dossierVolumes, Fn_LigneDeEntree(lc, e)));
    Fn_TexteImprimable(QStringLiteral("Élève"), lc.description, lc.entrees);
    Fn_ScanneProgressions(Chemins().dossierVolumes + QStringLiteral("Progressions/"));
    return 0;
}
