#pragma once
// Connection settings of the maker's server: scrambled script texts in the
// installation's ftp folder, one for the download, one for the upload.
#include <QString>

inline const QString kFichierReglagesReception = QStringLiteral("r__lexorama.dat");
inline const QString kFichierReglagesDepot = QStringLiteral("_w_lexorama.dat");
inline const QString kCleHote = QStringLiteral("[HOTE]");
inline const QString kCleUtilisateur = QStringLiteral("[UTILISATEUR]");
inline const QString kCleMotPasse = QStringLiteral("[MOT_PASSE]");
inline const QString kCleDossierMaj = QStringLiteral("[DOSSIER_R_MAJ]");
inline const QString kCleDossierDepot = QStringLiteral("[DOSSIER_W_DEPOT]");

struct ReglagesWeb {
    QString hote, utilisateur, motPasse, dossier;
    bool valide() const { return !hote.isEmpty(); }
};

// Reads and unscrambles a settings file; `cleDossier` names its folder key.
// Invalid (empty host) when the file is missing or cannot be unscrambled.
ReglagesWeb Fn_LitReglagesWeb(const QString &chemin, const QString &cleDossier);
// Writes one (installation tools and tests). False when it could not be written.
bool EcritReglagesWeb(const QString &chemin, const QString &cleDossier, const ReglagesWeb &r);
