/*
 * Builds the two stored records, the member's and the anonymous one, from a module's result
 * record. Each copies chosen result values by key through Fn_LitValeur, then adds the person's
 * fields, the attempt ordinal and the score, one key per CRLF line. The key lists returned by
 * Fn_ClesEnregistrementMembre and Fn_ClesEnregistrementAnonyme are assembled from the same copy
 * lists, so they stay in the order the builders write.
 */
#include "common/core/FichiersResultats.h"

#include "common/core/Script.h"

namespace
{
QString ligne(const QString &cle, const QString &valeur)
{
    // Values pass through Fn_ValeurLigne, as in the handoff file, so each keeps to its own line.
    return cle + Fn_ValeurLigne(valeur) + QStringLiteral("\r\n");
}

// The result values each record copies, in their places.
const QStringList &copiesMembre()
{
    // Twenty keys. The description, score and report are not copied from the result;
    // kCleNiveauBilan is copied although it is not one of the result keys.
    static const QStringList c{kCleLivre,          kCleTome,        kCleChapitre,     kCleSection,
                               kCleNature,         kCleTitreExe,    kCleNiveauClasse, kCleTitre,
                               kCleIdentifiant,    kCleVersion,     kCleEtat,         kCleDateRealisation,
                               kCleFlagEvaluation, kCleNiveauBilan, kCleNbPages,      kCleNbItems,
                               kCleNbJustes,       kCleNbAides,     kCleNbFaux,       kCleTemps};
    return c;
}
const QStringList &copiesAnonymeAvant()
{
    static const QStringList c{kCleIdentifiant, kCleVersion, kCleEtat};
    return c;
}
const QStringList &copiesAnonymeApres()
{
    static const QStringList c{kCleDateRealisation, kCleFlagEvaluation, kCleNbPages, kCleNiveauBilan, kCleNbItems,
                               kCleNbJustes,        kCleNbAides,        kCleNbFaux,  kCleTemps};
    return c;
}
}

QString Fn_CleTotalStat(const QString &classe) { return QStringLiteral("[T") + classe + QLatin1Char(']'); }
QString Fn_CleNombreStat(const QString &classe) { return QStringLiteral("[N") + classe + QLatin1Char(']'); }

QString Fn_EnregistrementMembre(const QString &resultat, const EleveResultat &e, const QString &ordinal,
                                const QString &score)
{
    QString t = ligne(kCleElvIdentifiant, e.identifiant) + ligne(kCleElvNom, e.nom) + ligne(kCleElvPrenom, e.prenom) +
                ligne(kCleElvProfil, e.profil) + ligne(kCleElvAge, e.age) + ligne(kCleElvSexe, e.sexe);
    // Each value is found by its key in the result record, so the keys may stand in any order
    // there.
    for (const QString &cle : copiesMembre())
        t += ligne(cle, Fn_LitValeur(cle, resultat));
    // The score written is the argument, not the result record's own score value.
    return t + ligne(kCleOrdTentative, ordinal) + ligne(kCleScore, score);
}

QString Fn_EnregistrementAnonyme(const QString &resultat, const EleveResultat &e, const QString &ordinal,
                                 const QString &score)
{
    QString t;
    for (const QString &cle : copiesAnonymeAvant())
        t += ligne(cle, Fn_LitValeur(cle, resultat));
    // No name: the identifier alone, as the anonymous one.
    t += ligne(kCleEtablType, QStringLiteral("00")) + ligne(kCleElvIdAnonyme, e.identifiant) +
         ligne(kCleElvSexe, e.sexe) + ligne(kCleElvAge, e.age);
    for (const QString &cle : copiesAnonymeApres())
        t += ligne(cle, Fn_LitValeur(cle, resultat));
    return t + ligne(kCleOrdTentative, ordinal) + ligne(kCleScore, score);
}

const QStringList &Fn_ClesEnregistrementMembre()
{
    // Built on the first call, in the same line order as Fn_EnregistrementMembre: 6 person keys,
    // 20 copied keys, then attempt and score, 28 in all.
    static const QStringList c =
        QStringList{kCleElvIdentifiant, kCleElvNom, kCleElvPrenom, kCleElvProfil, kCleElvAge, kCleElvSexe} +
        copiesMembre() + QStringList{kCleOrdTentative, kCleScore};
    return c;
}

const QStringList &Fn_ClesEnregistrementAnonyme()
{
    // Same order as Fn_EnregistrementAnonyme: 3 copied keys, 4 written ones, 9 copied keys, then
    // attempt and score, 18 in all.
    static const QStringList c = copiesAnonymeAvant() +
                                 QStringList{kCleEtablType, kCleElvIdAnonyme, kCleElvSexe, kCleElvAge} +
                                 copiesAnonymeApres() + QStringList{kCleOrdTentative, kCleScore};
    return c;
}
