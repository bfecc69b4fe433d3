#pragma once
// Results storage: the pupil's results line and journal, the establishment's
// anonymous results, the export file waiting to be sent and the statistics
// per exercise and age class.
#include "common/core/Chemins.h"
#include "common/core/VerrouEtablissement.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

// What the storage needs of the logged-in member.
struct MembreBilan {
    QString IdentifiantMembre, NomMembre, PrenomMembre, ProfilMembre, SexeMembre, DateNaissanceMembre;
    bool ComptabiliseBilan = false;
};

inline constexpr const char *kIdentifiantAnonyme = "0000-0000-0000-0000";
// First line of a journal file.
inline constexpr const char *kEnteteJournal =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\viewkind4\\uc1\\pard\\f0\\fs20";

// A script text as one stored line: every CR LF becomes "¬" (no line end added).
QString Fn_EnLigneStockee(const QString &script);
// The score of a result as a number; false when it is empty or not a number.
bool Fn_LitScore(const QString &score, double &valeur);

// Age class (5 characters) of a date of birth "yyyy-mm-dd" by the nomenclature
// of the labels' folder; "" when the date cannot be read.
QString fn_RendAgeNomenclature(const QString &dossierLibelles, const QString &dateNaissance,
                               const QDateTime &maintenant = QDateTime::currentDateTime());
// The next attempt number of a member at an exercise, from his results in `dossierBilans`.
QString Fn_OrdinalTentative(const QString &dossierBilans, const QString &membre, const QString &exercice);
// Prepends a report to the journal path + ".rtf". False when it could not be written.
bool Sauve_Journal(const QString &chemin, const QString &rtf);
bool StatEtab(const CheminsInstallation &chemins, const QString &exercice, const QString &version, const QString &age,
              const QString &score);

// What storing a result did, for the window to tell.
struct CompteRenduBilan {
    bool complet = true; // stored in all its files, or nothing to store
    QString erreur;      // what was not stored and why ("" when all went well)
    QString attention;   // stored, with a remark for the teacher ("" when none)
    explicit operator bool() const { return complet; }
};

// Stores a result record for a pupil in the results, export and labels
// folders of `chemins`, in all its files or in none of the
// establishment's shared ones (the report says which could not be written).
// Nothing is stored when the member's identifier is not valid. Files and
// folders it creates in the results folders can be written by the group
// (the folder is shared by the accounts of a school), whatever the umask.
// Temporary files left by a rewrite cut short are removed.
CompteRenduBilan SauveBilans(const CheminsInstallation &chemins, const QString &resultat, const MembreBilan &membre,
                             const QDateTime &maintenant = QDateTime::currentDateTime(),
                             const std::function<void(bool)> &attente = {});
