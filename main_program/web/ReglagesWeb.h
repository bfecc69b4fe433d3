#pragma once
// Connection settings of the maker's server: scrambled script texts in the
// installation's ftp folder, one for the download, one for the upload; and
// the installation's own rules for updates, in its settings file.
#include "common/core/Chemins.h"

#include <QString>

inline const QString kFichierReglagesReception = QStringLiteral("r__lexorama.dat");
inline const QString kFichierReglagesDepot = QStringLiteral("_w_lexorama.dat");
inline const QString kCleHote = QStringLiteral("[HOTE]");
inline const QString kCleUtilisateur = QStringLiteral("[UTILISATEUR]");
inline const QString kCleMotPasse = QStringLiteral("[MOT_PASSE]");
inline const QString kCleDossierMaj = QStringLiteral("[DOSSIER_R_MAJ]");
inline const QString kCleDossierDepot = QStringLiteral("[DOSSIER_W_DEPOT]");

// Keys of the installation settings file (beside the main program).
inline const QString kCleCertificatFtp = QStringLiteral("[FTP_CERTIFICAT]");
inline const QString kCleFtpEnClairLocal = QStringLiteral("[FTP_EN_CLAIR_LOCAL]");
inline const QString kCleMaxFichierMo = QStringLiteral("[MAJ_MAX_FICHIER_MO]");
inline const QString kCleMaxTotalMo = QStringLiteral("[MAJ_MAX_TOTAL_MO]");
inline constexpr qint64 kMaxFichierMoDefaut = 512;
inline constexpr qint64 kMaxTotalMoDefaut = 2048;

struct ReglagesWeb {
    QString hote, utilisateur, motPasse, dossier;
    bool valide() const { return !hote.isEmpty(); }
};

enum class EtatReglagesWeb { Lus, Absents, Illisibles };

// Reads and unscrambles a settings file; `cleDossier` names its folder key.
// Invalid (empty host) when the file is missing or cannot be unscrambled.
ReglagesWeb Fn_LitReglagesWeb(const QString &chemin, const QString &cleDossier, EtatReglagesWeb *etat = nullptr);
// Writes one (installation tools and tests), readable by its owner only: it
// holds the account's password. False when it could not be written.
bool EcritReglagesWeb(const QString &chemin, const QString &cleDossier, const ReglagesWeb &r);

// How the FTP session protects itself.
struct SecuriteFtp {
    QString certificat;        // the only certificate trusted; "" for the system's store
    bool enClairLocal = false; // plain FTP, for a test server on this computer only
};

// The update rules of the installation.
struct ReglagesMaj {
    SecuriteFtp securite;
    qint64 maxFichier = kMaxFichierMoDefaut * 1024 * 1024; // bytes, one file
    qint64 maxTotal = kMaxTotalMoDefaut * 1024 * 1024;     // bytes, one update
    QString clesEditeur;                                   // the publisher key file
};
// Read from the installation settings file of the layout's program folder;
// defaults for what it lacks. A relative certificate path is taken from the
// program folder.
ReglagesMaj Fn_LitReglagesMaj(const CheminsInstallation &chemins);
