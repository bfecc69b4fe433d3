/*
 * Takes the establishment's lock file in the results folder and names, in French, a path refused
 * because it is a link or not an ordinary file. Ownership of the lock passes to the caller; it
 * stays held as long as the returned object lives.
 */
#include "common/core/VerrouEtablissement.h"

#include "common/core/FicGestion.h"
#include "common/core/FichiersResultats.h"

#include <QElapsedTimer>
#include <QLockFile>

namespace
{
const QString CRLF = QStringLiteral("\r\n");
}

std::unique_ptr<QLockFile> Fn_PrendVerrouEtablissement(const QString &dossierBilans,
                                                       const std::function<void(bool)> &attente, QString *refus)
{
    const QString chemin = dossierBilans + kFichierVerrouEtablissement;
    if (!Fn_FichierOrdinaireOuAbsent(chemin)) {
        if (refus) *refus = Fn_MessageLienRefuse(chemin);
        return nullptr;
    }
    auto verrou = std::make_unique<QLockFile>(chemin);
    // A workstation that died holding it frees it after half a minute.
    verrou->setStaleLockTime(30000);
    // The immediate try comes first, so when no other workstation holds the lock `attente` is
    // never called, not even with false.
    if (verrou->tryLock(0)) return verrou;
    QElapsedTimer t;
    t.start();
    bool pris = false;
    // Each try waits up to a tenth of a second, for about 45 seconds in all. That is longer than
    // the 30-second stale time, so a lock left by a dead workstation is taken over before the wait
    // gives up.
    while (!(pris = verrou->tryLock(100)) && t.elapsed() < 45000)
        if (attente) attente(true);
    if (attente) attente(false);
    return pris ? std::move(verrou) : nullptr;
}

QString Fn_MessageLienRefuse(const QString &chemin)
{
    return QStringLiteral("Ce fichier est un lien ou n'est pas un fichier ordinaire ; il n'est ni lu ni écrit :") +
           CRLF + chemin;
}
