/*
 * Parses and writes the update manifest, reads public and secret keys, and signs or checks
 * detached Ed25519 signatures with libsodium. Every text reader goes through lignes, which splits
 * on LF and drops a trailing CR, and through depuisHexa, which yields empty unless the field is
 * exactly the expected number of hex digits. Every libsodium call first passes through sodiumPret,
 * so the library is initialised once; when initialisation or a size check fails, the result is
 * false or empty.
 */
#include "main_program/web/Manifeste.h"

#include <QFile>
#include <QSet>
#include <cctype>
#include <sodium.h>

namespace
{
const QByteArray kEntete = QByteArrayLiteral("LEXORAMA-MANIFESTE 1");
// A manifest with more entries than this is refused as a whole.
constexpr qsizetype kEntreesMax = 100000;

bool sodiumPret()
{
    // The static is set on the first call only; later calls reuse the stored result of
    // sodium_init.
    static const bool pret = sodium_init() >= 0;
    return pret;
}

// Exactly `octets` bytes written as hexadecimal digits, else empty.
QByteArray depuisHexa(const QByteArray &texte, qsizetype octets)
{
    // For example, 32 bytes need exactly 64 characters. The digits are checked first because
    // QByteArray::fromHex skips invalid characters instead of failing.
    if (texte.size() != octets * 2) return {};
    for (const char c : texte)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    return QByteArray::fromHex(texte);
}

QList<QByteArray> lignes(const QByteArray &texte)
{
    // A final LF gives a last empty line, which every reader here skips.
    QList<QByteArray> l = texte.split('\n');
    for (QByteArray &x : l)
        if (x.endsWith('\r')) x.chop(1);
    return l;
}
}

bool Fn_NomSimple(const QString &nom)
{
    if (nom.isEmpty() || nom == QStringLiteral(".") || nom == QStringLiteral("..")) return false;
    // Codes below 32 and 127 are control characters; a slash, backslash or colon could lead out of
    // the folder or onto a drive.
    for (const QChar c : nom)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32 ||
            c.unicode() == 127)
            return false;
    return true;
}

bool Fn_LitManifeste(const QByteArray &texte, QList<EntreeManifeste> &entrees, QString *raison)
{
    // The list is cleared at the start and on every refusal, so a false result never leaves a
    // partial list.
    entrees.clear();
    auto refuse = [&](const QString &r) {
        entrees.clear();
        if (raison) *raison = r;
        return false;
    };
    const QList<QByteArray> l = lignes(texte);
    if (l.isEmpty() || l.first() != kEntete) return refuse(QStringLiteral("ce n'est pas une liste de mises à jour"));
    QSet<QString> vus;
    for (qsizetype i = 1; i < l.size(); ++i) {
        if (l[i].isEmpty()) continue;
        const QList<QByteArray> champs = l[i].split(' ');
        const QString numero = QString::number(i + 1);
        if (champs.size() < 3) return refuse(QStringLiteral("ligne %1 incomplète").arg(numero));
        EntreeManifeste e;
        e.sha256 = depuisHexa(champs[0], 32);
        bool ok = false;
        e.taille = champs[1].toLongLong(&ok);
        // The name begins after both fields and their two blanks, so it may contain spaces. For
        // example, with a 64-digit hash and size "12", the name starts at 64 + 2 + 2 = 68. A
        // doubled blank gives an empty size field, which fails toLongLong.
        const qsizetype debutNom = champs[0].size() + champs[1].size() + 2;
        e.nom = QString::fromUtf8(l[i].mid(debutNom));
        if (e.sha256.isEmpty() || !ok || e.taille < 0 || !Fn_NomSimple(e.nom))
            return refuse(QStringLiteral("ligne %1 mal formée").arg(numero));
        if (vus.contains(e.nom)) return refuse(QStringLiteral("fichier nommé deux fois, ligne %1").arg(numero));
        // The check comes before the insertion, so the list never goes beyond kEntreesMax entries.
        if (entrees.size() >= kEntreesMax) return refuse(QStringLiteral("trop de fichiers"));
        vus.insert(e.nom);
        entrees << e;
    }
    return true;
}

QByteArray Fn_TexteManifeste(const QList<EntreeManifeste> &entrees)
{
    QByteArray t = kEntete + '\n';
    // Hex digits are written lower-case. The output reads back through Fn_LitManifeste as long as
    // every name passes Fn_NomSimple and appears once.
    for (const EntreeManifeste &e : entrees)
        t += e.sha256.toHex() + ' ' + QByteArray::number(e.taille) + ' ' + e.nom.toUtf8() + '\n';
    return t;
}

const EntreeManifeste *Fn_EntreeManifeste(const QList<EntreeManifeste> &entrees, const QString &nom)
{
    // Exact, case-sensitive comparison; the pointer stays valid only while the list is unchanged.
    for (const EntreeManifeste &e : entrees)
        if (e.nom == nom) return &e;
    return nullptr;
}

QList<QByteArray> Fn_LitClesPubliques(const QByteArray &texte)
{
    QList<QByteArray> cles;
    for (const QByteArray &l : lignes(texte)) {
        const QByteArray t = l.trimmed();
        if (t.isEmpty() || t.startsWith('#')) continue;
        const QByteArray cle = depuisHexa(t.left(64), crypto_sign_PUBLICKEYBYTES);
        // The first 64 characters must be hex, and a 65th character, when present, must be a blank
        // or tab before the label; a key already listed is not added again.
        if (!cle.isEmpty() && (t.size() == 64 || t[64] == ' ' || t[64] == '\t') && !cles.contains(cle)) cles << cle;
    }
    return cles;
}

QList<QByteArray> Fn_ChargeClesPubliques(const QString &chemin)
{
    QFile f(chemin);
    // The size is checked before opening; a missing file then fails to open and gives no keys.
    if (f.size() > kTailleMaxCles || !f.open(QIODevice::ReadOnly)) return {};
    return Fn_LitClesPubliques(f.read(kTailleMaxCles));
}

bool Fn_SignatureValide(const QByteArray &message, const QByteArray &signatures, const QList<QByteArray> &cles)
{
    if (!sodiumPret()) return false;
    // Every well-formed signature line is tried against every 32-byte key, and the first match is
    // enough. With no keys, or no line of 128 hex digits, the result is false.
    for (const QByteArray &l : lignes(signatures)) {
        const QByteArray sig = depuisHexa(l.trimmed(), crypto_sign_BYTES);
        if (sig.isEmpty()) continue;
        for (const QByteArray &cle : cles)
            if (cle.size() == crypto_sign_PUBLICKEYBYTES &&
                crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(sig.constData()),
                                            reinterpret_cast<const unsigned char *>(message.constData()),
                                            quint64(message.size()),
                                            reinterpret_cast<const unsigned char *>(cle.constData())) == 0)
                return true;
    }
    return false;
}

bool Fn_GenereCles(QByteArray &publique, QByteArray &secrete)
{
    if (!sodiumPret()) return false;
    // Both buffers are sized to the library's lengths before crypto_sign_keypair writes into them.
    publique.resize(crypto_sign_PUBLICKEYBYTES);
    secrete.resize(crypto_sign_SECRETKEYBYTES);
    return crypto_sign_keypair(reinterpret_cast<unsigned char *>(publique.data()),
                               reinterpret_cast<unsigned char *>(secrete.data())) == 0;
}

QByteArray Fn_LitCleSecrete(const QByteArray &texte) { return depuisHexa(texte.trimmed(), crypto_sign_SECRETKEYBYTES); }

QByteArray Fn_Signe(const QByteArray &message, const QByteArray &secrete)
{
    if (!sodiumPret() || secrete.size() != crypto_sign_SECRETKEYBYTES) return {};
    // The signature length output is not asked for (nullptr), since a detached Ed25519 signature
    // always has crypto_sign_BYTES bytes.
    QByteArray sig(crypto_sign_BYTES, '\0');
    if (crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()), quint64(message.size()),
                             reinterpret_cast<const unsigned char *>(secrete.constData())) != 0)
        return {};
    return sig;
}

QByteArray Fn_ClePubliqueDe(const QByteArray &secrete)
{
    if (!sodiumPret() || secrete.size() != crypto_sign_SECRETKEYBYTES) return {};
    QByteArray cle(crypto_sign_PUBLICKEYBYTES, '\0');
    // The public key is copied out of the secret key; no new key is derived.
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char *>(cle.data()),
                                 reinterpret_cast<const unsigned char *>(secrete.constData()));
    return cle;
}
