#pragma once
// Signed updates. The publisher's update folder holds a manifest that lists
// every file with its size and SHA-256, and a detached Ed25519 signature of
// that manifest (libsodium); an installation trusts the public keys of its
// publisher key file. Nothing downloaded is used unless the manifest is
// signed by one of those keys and the file is listed with its exact size and hash.
//
// Manifest ("Lexorama_Manifeste.txt", UTF-8, LF or CR LF line ends):
//   LEXORAMA-MANIFESTE 1
//   <SHA-256, 64 hex digits> <size in bytes> <file name>
// Signature ("Lexorama_Manifeste.sig"): one signature per line, 128 hex
// digits (several lines when the publisher signs with several keys).
// Public key file ("Cles_Editeur.txt"): one key per line, 64 hex digits,
// optionally followed by a blank and a label; lines beginning with "#" are
// comments. Secret key file (publisher only): 128 hex digits.
#include <QByteArray>
#include <QList>
#include <QString>

inline const QString kFichierManifeste = QStringLiteral("Lexorama_Manifeste.txt");
inline const QString kFichierSignature = QStringLiteral("Lexorama_Manifeste.sig");
inline const QString kFichierClesEditeur = QStringLiteral("Cles_Editeur.txt");
inline constexpr qint64 kTailleMaxManifeste = 4LL * 1024 * 1024;
inline constexpr qint64 kTailleMaxSignature = 64LL * 1024;
inline constexpr qint64 kTailleMaxCles = 64LL * 1024;

struct EntreeManifeste {
    QString nom;
    qint64 taille = 0;
    QByteArray sha256; // 32 bytes
};

// A file name that names nothing but one file in its folder (remote listing,
// manifest line): not empty, not "." or "..", no separator, drive or control character.
bool Fn_NomSimple(const QString &nom);

// False with the reason in French when the text is not a manifest (first
// line, a malformed line, a name twice, too many lines).
bool Fn_LitManifeste(const QByteArray &texte, QList<EntreeManifeste> &entrees, QString *raison = nullptr);
QByteArray Fn_TexteManifeste(const QList<EntreeManifeste> &entrees);
// The entry of that exact name, or nullptr.
const EntreeManifeste *Fn_EntreeManifeste(const QList<EntreeManifeste> &entrees, const QString &nom);

// The keys of a public key file's text (32 bytes each); malformed lines are skipped.
QList<QByteArray> Fn_LitClesPubliques(const QByteArray &texte);
// The same, read from a file (empty when it is missing or too large).
QList<QByteArray> Fn_ChargeClesPubliques(const QString &chemin);
// True when one line of `signatures` is a valid signature of `message` by one of `cles`.
bool Fn_SignatureValide(const QByteArray &message, const QByteArray &signatures, const QList<QByteArray> &cles);

// Publisher side: a new key pair (32-byte public key, 64-byte secret key).
bool Fn_GenereCles(QByteArray &publique, QByteArray &secrete);
// The secret key of a secret key file's text; empty when malformed.
QByteArray Fn_LitCleSecrete(const QByteArray &texte);
// The 64-byte detached signature; empty when the key is not a secret key.
QByteArray Fn_Signe(const QByteArray &message, const QByteArray &secrete);
// The public key held in a secret key.
QByteArray Fn_ClePubliqueDe(const QByteArray &secrete);
