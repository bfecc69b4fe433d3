// ZIP packages through the safe unpacker: nothing is ever written outside the
// target folder, and a refused archive writes nothing at all.
#include "fuzz/Commun.h"

#include "common/core/Zip.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace
{
QStringList arbre(const QString &racine)
{
    QStringList l;
    QDirIterator it(racine, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next();
    l.sort();
    return l;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille)
{
    const QString dossier = DossierFuzz() + QStringLiteral("zip/");
    const QString archive = EcritFichier(dossier + QStringLiteral("p.zip"), Fn_Entree(data, taille));
    const QString cible = dossier + QStringLiteral("tampon/");
    QDir().mkpath(cible);
    // Small limits: the run stays fast, the checks are the same.
    LimitesZip l;
    l.totalMax = 4 * 1024 * 1024;
    l.membreMax = 2 * 1024 * 1024;
    l.seuilRapport = 64 * 1024;
    ccZip z;
    z.Init(archive);
    const QString refus = z.Fn_Refus(l);
    for (int i = 1; i <= z.count(); ++i) {
        QByteArray octets;
        if (z.LitMembre(z.GetFile(i), octets, nullptr, l) && octets.size() > l.membreMax)
            Echec("zip : membre lu au-delà de la limite");
        z.EstLien(i);
    }
    const int code = z.Decompress(cible, QString(), l);
    if (!refus.isEmpty() && code != 12 && code != 9) Echec("zip : archive refusée mais dépaquetée", refus);
    if (code == 12 && !arbre(cible).isEmpty() && !refus.isEmpty()) Echec("zip : archive refusée, fichiers écrits");
    qint64 total = 0;
    for (const QString &f : arbre(cible)) {
        const QFileInfo fi(f);
        if (fi.isSymLink()) Echec("zip : lien créé", f);
        total += fi.isFile() ? fi.size() : 0;
    }
    if (total > l.totalMax) Echec("zip : limite totale dépassée");
    // Anything beside the archive and the target came from the archive.
    QStringList attendu =
        QStringList{dossier + QStringLiteral("p.zip"), dossier + QStringLiteral("tampon")} + arbre(cible);
    attendu.sort();
    if (arbre(dossier) != attendu) Echec("zip : fichier écrit hors du dossier cible");
    VideDossierEntier(cible);
    if (!arbre(cible).isEmpty()) Echec("zip : dossier cible pas vidé");
    return 0;
}
