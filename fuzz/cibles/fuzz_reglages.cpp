// Settings files: the pupil's appearance settings (Parametres.ini), then a
// line "==", the installation settings, then "==", the establishment file;
// read as every program reads them at start.
#include "fuzz/Commun.h"

#include "main_program/src/Apparence.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/core/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QList<QByteArray> p = Fn_Parties(Fn_Entree(data, taille), 3);
    // Taken once, at the first run: each run restores these starting paths, so the appearance file
    // set below by an earlier input never carries over into the next run.
    static const CheminsInstallation depart = Chemins();
    PoseChemins(depart);
    // The installation settings and the establishment file are written before the settings are
    // loaded.
    EcritFichier(Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages), p[1]);
    EcritFichier(Chemins().dossierModules + QString::fromLatin1(kFichierEtabCourant), p[2]);
    Fn_ChargeReglages();
    Fn_IdEtablissementCourant(Chemins().dossierModules);
    const QString parametres = EcritFichier(Fn_DossierSpecial(5) + QStringLiteral("/Lx_Echg/Parametres.ini"), p[0]);
    // Only the appearance file changes, so the colour reads below come from this input's first
    // part.
    CheminsInstallation chemins = depart;
    chemins.fichierParametres = parametres;
    PoseChemins(chemins);
    const QColor c = Fn_CouleurBouton();
    // Whatever the input, the button colour read back must be a valid colour.
    if (!c.isValid()) Echec("réglages : couleur invalide");
    const QString texte = Fn_ChargeScript(parametres);
    for (const char *cle : {"[ROUGE]", "[VERT]", "[BLEU]"})
        Fn_ComposanteLue(texte, QString::fromLatin1(cle));
    Fn_TexteCouleurs(texte, 1, 2, 3);
    return 0;
}
