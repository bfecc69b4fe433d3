/*
 * Builds an installation's folder layout from its modules' folder and keeps the program's current
 * layout in one function-local static, which Chemins() reads and PoseChemins() replaces.
 * Fn_CheminsInstallation derives every folder by going up parent folders from the modules' folder.
 * Fn_CheminsModules fills in only that one folder and leaves the rest for InitialiseEnvironnement
 * to complete.
 */
#include "common/core/Chemins.h"

#include "common/core/FicGestion.h"

namespace
{
CheminsInstallation &courants()
{
    static CheminsInstallation chemins;
    return chemins;
}
}

// An empty folder stays empty. A separator is added only when neither '/' nor '\\' already ends
// the path, so a folder is never given two separators.
QString Fn_DossierModulesNatif(const QString &dossierModules)
{
    QString d = Fn_CheminNatif(dossierModules);
    if (d.isEmpty() || d.endsWith(QLatin1Char('/')) || d.endsWith(QLatin1Char('\\'))) return d;
    return d + Fn_Separateur();
}

CheminsInstallation Fn_CheminsInstallation(const QString &dossierModules, const QString &idEtablissement,
                                           const QString &dossierDocuments)
{
    const QString sep(Fn_Separateur());
    CheminsInstallation c;
    c.dossierModules = Fn_DossierModulesNatif(dossierModules);
    // Goes up three levels: "<a>/<programme>/Modules/" gives the program folder
    // "<a>/<programme>/", then a = "<a>/", and b is the parent of a.
    c.dossierProgramme = Fn_DossierParent(c.dossierModules);
    const QString a = Fn_DossierParent(c.dossierProgramme);
    const QString b = Fn_DossierParent(a);
    c.dossierVolumes = a + QStringLiteral("Volumes") + sep;
    c.dossierEtablissement = a + QStringLiteral("Etabliss-") + idEtablissement + sep;
    // The members' folder is built from b, one level above the establishment's folder, beside it
    // rather than inside it.
    c.dossierMembres = b + QStringLiteral("_Membres-") + idEtablissement + sep;
    const QString &e = c.dossierEtablissement;
    c.dossierBibli = e + QStringLiteral("Bibli") + sep;
    c.dossierBilans = e + QStringLiteral("Bilans") + sep;
    c.dossierDroits = e + QStringLiteral("Droits") + sep;
    c.dossierExpLoc = e + QStringLiteral("Exp_Loc") + sep;
    c.dossierExpWeb = e + QStringLiteral("Exp_Web") + sep;
    c.dossierPPapier = e + QStringLiteral("PPapier") + sep;
    const QString &p = c.dossierProgramme;
    c.dossierAides = p + QStringLiteral("Aides") + sep;
    c.dossierAuteurs = p + QStringLiteral("Auteurs") + sep;
    c.dossierBoutons = p + QStringLiteral("Boutons") + sep;
    c.dossierFtp = p + QStringLiteral("ftp") + sep;
    c.dossierLibelles = p + QStringLiteral("Libelles") + sep;
    c.dossierMaj = p + QStringLiteral("maj") + sep;
    c.dossierSons = p + QStringLiteral("Sons") + sep;
    c.dossierStatNat = p + QStringLiteral("Stat_Nat") + sep;
    // The documents folder gets a separator added here, unlike the folders above, which already
    // end with one.
    c.fichierParametres = dossierDocuments + sep + QStringLiteral("Lx_Echg") + sep + QStringLiteral("Parametres.ini");
    return c;
}

CheminsInstallation Fn_CheminsModules(const QString &dossierModules)
{
    CheminsInstallation c;
    c.dossierModules = dossierModules;
    return c;
}

const CheminsInstallation &Chemins() { return courants(); }

// Replaces the whole layout. References already returned by Chemins() point to the same object, so
// they see the new values.
void PoseChemins(const CheminsInstallation &chemins) { courants() = chemins; }
