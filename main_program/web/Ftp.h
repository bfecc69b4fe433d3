#pragma once
// The suite's FTP client (libcurl): one session to one server, passive mode,
// exact byte copies, TLS when the server offers it. Every operation returns 0
// or an error number (libcurl's), which the transfer logs show.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct FichierDistant {
    QString nom;
    qint64 taille = 0;
};

// Called while bytes move (done, expected; 0 when unknown). Returning false
// stops the operation, which then gives kErreurAnnulation.
using SuiviOctets = std::function<bool(qint64 fait, qint64 total)>;

inline constexpr int kErreurAnnulation = 42;      // stopped by the user
inline constexpr int kErreurTailleRecue = 18;     // fewer bytes than the listing said
inline constexpr int kErreurNomRefuse = 3;        // a host or file name that cannot be a plain name

// A remote or local file name that names nothing but one file in its folder.
bool Fn_NomSimple(const QString &nom);
// Remote names matched the way the server's system would: "*" and "?", case ignored;
// "*.*" takes every name.
bool Fn_CorrespondMotif(const QString &nom, const QString &motif);

class SessionFtp {
public:
    SessionFtp();
    ~SessionFtp();
    SessionFtp(const SessionFtp &) = delete;
    SessionFtp &operator=(const SessionFtp &) = delete;

    // Called with every progress report, also while connecting, so a
    // cancel is heard at any moment.
    void DefinitSuivi(SuiviOctets suivi) { m_suivi = std::move(suivi); }

    int Ouvre();
    // "host" or "host:port" (the default FTP port otherwise).
    int Connecte(const QString &hote, const QString &utilisateur, const QString &motPasse);
    // Relative to the login folder, "/" or "\" between the parts.
    int ChangeDossier(const QString &dossier);
    int Liste(const QString &motif, QList<FichierDistant> &fichiers);
    // Received under a temporary name beside the target and renamed when whole:
    // a failed or cancelled transfer leaves the target as it was.
    int Telecharge(const QString &nom, const QString &cheminLocal, qint64 tailleAttendue);
    // Sent under a temporary remote name, renamed when whole (removed otherwise).
    int Envoie(const QString &cheminLocal, const QString &nom);
    int Supprime(const QString &nom);
    void Ferme();

    QString DernierMessage() const { return m_message; }

private:
    QString urlDossier() const;
    QString urlFichier(const QString &nom) const;
    int commande(const QStringList &avant, const QStringList &apres, bool ignoreErreurs = false);
    void prepare(const QString &url);

    void *m_curl = nullptr;
    bool m_global = false;
    QString m_hote, m_utilisateur, m_motPasse;
    QStringList m_dossier;
    SuiviOctets m_suivi;
    QString m_message;
    char m_erreur[256] = {};
};
