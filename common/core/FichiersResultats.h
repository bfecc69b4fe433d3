#pragma once
// The results folder's files, as the main program writes them and the results
// viewer reads them: their names, the keys of their records and the two
// stored records built from a module's result. One definition for both sides.
#include "common/core/Echange.h"

#include <QString>
#include <QStringList>

// File names (a member's files are its identifier followed by the suffix).
inline const QString kSuffixeBilan = QStringLiteral("-LxBilan.txt");
inline const QString kSuffixeJournal = QStringLiteral("-LxJournal"); // + ".rtf"
inline const QString kSuffixeSuivi = QStringLiteral("-LxSuivi.txt");
inline const QString kFichierAnonymes = QStringLiteral("Etablissement-LxBilan-Anonyme.txt");
inline const QString kFichierStatEtablissement = QStringLiteral("Etablissement-LxStat.txt");
inline const QString kFichierStatNationale = QStringLiteral("Global-LxStat.txt");
inline const QString kFichierVerrouEtablissement = QStringLiteral("Etablissement-LxBilan.verrou");
// The age classes, in the labels folder.
inline const QString kFichierNomenclature = QStringLiteral("Nomenclature_Niveaux.txt");
inline const QString kPrefixeExport = QStringLiteral("Etablissement-LxBilan-Anonyme-"); // + date + ".txt"

// Keys of the stored records besides the result keys.
inline const QString kCleElvIdentifiant = QStringLiteral("[ELV.IDENTIFIANT]");
inline const QString kCleElvNom = QStringLiteral("[ELV.NOM]");
inline const QString kCleElvPrenom = QStringLiteral("[ELV.PRENOM]");
inline const QString kCleElvProfil = QStringLiteral("[ELV.PROFIL]");
inline const QString kCleElvAge = QStringLiteral("[ELV.AGE]");
inline const QString kCleElvSexe = QStringLiteral("[ELV.SEXE]");
inline const QString kCleElvIdAnonyme = QStringLiteral("[ELV.ID_ANONYME]");
inline const QString kCleEtablType = QStringLiteral("[ETABL.TYPE]");
inline const QString kCleNiveauBilan = QStringLiteral("[BILAN.NIVEAU]");
inline const QString kCleOrdTentative = QStringLiteral("[BILAN.ORD_TENTATIVE]");

// Statistics record keys of an age class ("04.00" … "19.75"): sum of the
// scores and number of results.
QString Fn_CleTotalStat(const QString &classe);
QString Fn_CleNombreStat(const QString &classe);

// Who the stored records are about.
struct EleveResultat {
    QString identifiant, nom, prenom, profil, age, sexe;
};

// The member record and the anonymous record, keys in their order, each value
// kept on its line; `resultat` is the module's result record.
QString Fn_EnregistrementMembre(const QString &resultat, const EleveResultat &eleve, const QString &ordinal,
                                const QString &score);
QString Fn_EnregistrementAnonyme(const QString &resultat, const EleveResultat &eleve, const QString &ordinal,
                                 const QString &score);
// Keys of both records, in order.
const QStringList &Fn_ClesEnregistrementMembre();
const QStringList &Fn_ClesEnregistrementAnonyme();
