#pragma once
// The suite's FTP client (libcurl): one session to one server, passive mode,
// exact byte copies. Every command, the login first, goes through TLS (explicit
// FTPS) with the server's certificate checked; a server without TLS gets no
// login. Every operation returns 0 or an error number (libcurl's), which the
// transfer logs show.
#include "main_program/web/Manifeste.h"
#include "main_program/web/ReglagesWeb.h"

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

inline constexpr int kErreurAnnulation = 42;        // stopped by the user
inline constexpr int kErreurTailleRecue = 18;       // fewer bytes than the listing said
inline constexpr int kErreurNomRefuse = 3;          // a host or file name that cannot be a plain name
inline constexpr int kErreurSansTls = 64;           // the server cannot do TLS: no login
inline constexpr int kErreurCertificat = 60;        // the server's certificate is not the expected one
inline constexpr int kErreurFichierCertificat = 77; // the pinned certificate cannot be read
inline constexpr int kErreurTropGros = 63;          // more bytes than allowed
inline constexpr int kErreurClairRefuse = 901;      // plain FTP asked for a server elsewhere than here
inline constexpr int kErreurContenuRefuse = 902;    // the received bytes were refused (hash)

// What a teacher reads about an error number: one French sentence, "" when
// the number says nothing more than "it failed".
QString Fn_ExplicationErreurFtp(int erreur);
// "127.0.0.1", "[::1]" and the other loopback addresses, with or without a port.
bool Fn_HoteLocal(const QString &hote);

// What a download checks while the bytes come and before the file is kept.
struct ControleReception {
    qint64 tailleMax = -1;                            // more bytes stop it (kErreurTropGros)
    std::function<void(const char *, qint64)> octets; // every block received
    std::function<bool()> accepte;                    // false: kErreurContenuRefuse
};
// Remote names matched the way the server's system would: "*" and "?", case ignored;
// "*.*" takes every name.
bool Fn_CorrespondMotif(const QString &nom, const QString &motif);

class SessionFtp
{
public:
    SessionFtp();
    ~SessionFtp();
    SessionFtp(const SessionFtp &) = delete;
    SessionFtp &operator=(const SessionFtp &) = delete;

    // Called with every progress report, also while connecting, so a
    // cancel is heard at any moment.
    void DefinitSuivi(SuiviOctets suivi) { m_suivi = std::move(suivi); }

    // TLS required by default, certificates checked against the system's store.
    void DefinitSecurite(const SecuriteFtp &securite) { m_securite = securite; }

    int Ouvre();
    // "host" or "host:port" (the default FTP port otherwise).
    int Connecte(const QString &hote, const QString &utilisateur, const QString &motPasse);
    // Relative to the login folder, "/" or "\" between the parts.
    int ChangeDossier(const QString &dossier);
    int Liste(const QString &motif, QList<FichierDistant> &fichiers);
    // Received under a temporary name beside the target and renamed when whole:
    // a failed or cancelled transfer leaves the target as it was.
    int Telecharge(const QString &nom, const QString &cheminLocal, qint64 tailleAttendue,
                   const ControleReception &controle = {});
    // A small remote file into memory; more than `tailleMax` bytes is an error.
    int Lit(const QString &nom, QByteArray &octets, qint64 tailleMax);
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
    // A remote file received through a Reception (Ftp.cpp).
    int recoit(const QString &nom, void *reception);

    void *m_curl = nullptr;
    bool m_global = false;
    QString m_hote, m_utilisateur, m_motPasse;
    QStringList m_dossier;
    SuiviOctets m_suivi;
    SecuriteFtp m_securite;
    QString m_message;
    char m_erreur[256] = {};
};
