// Lx_Signature: the publisher's side of signed updates.
//   Lx_Signature cles <clé secrète> <clés publiques>
//       makes a key pair: the secret key in a new file readable by its owner
//       only, the public key added as a line to the public key file (the file
//       "Cles_Editeur.txt" that installations hold in their ftp folder).
//   Lx_Signature signe <dossier> <clé secrète> [<clé secrète>...]
//       lists every file of the update folder with its size and SHA-256 in
//       "Lexorama_Manifeste.txt" and signs it into "Lexorama_Manifeste.sig"
//       (one signature per key, for a change of key).
//   Lx_Signature verifie <clés publiques> <dossier>
//       checks the folder as an installation would.
// Exit code 0 when it went well, 1 when it failed, 2 on misuse.
#include "main_program/web/Manifeste.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace
{

// Prints the three command forms to err and returns 2, the exit code main gives back whenever the
// arguments match none of the forms.
int usage(QTextStream &err)
{
    err << "Usage :\n"
           "  Lx_Signature cles   <clé secrète> <clés publiques>\n"
           "  Lx_Signature signe  <dossier> <clé secrète> [<clé secrète>...]\n"
           "  Lx_Signature verifie <clés publiques> <dossier>\n";
    return 2;
}

// Writes through QSaveFile, so the target is only replaced when commit succeeds; any failed step
// cancels and returns false, and the earlier file stays as it was. With secret set, the file is
// limited to owner read and write before its bytes go in.
bool ecrit(const QString &chemin, const QByteArray &octets, bool secret)
{
    QSaveFile f(chemin);
    // Without direct-write fallback, a folder where QSaveFile cannot make its temporary file makes
    // the write fail instead of writing into the target in place.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // The owner-only mode is set before the key bytes are written; if it cannot be set, nothing is
    // committed.
    if (secret && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        f.cancelWriting();
        return false;
    }
    // A short write cancels the save rather than commit a truncated file.
    if (f.write(octets) != octets.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Streams the whole file into a SHA-256 hash and stores the 32 raw bytes in sha256 only on
// success; when the file cannot be opened or read, it returns false and leaves sha256 untouched.
bool empreinte(const QString &chemin, QByteArray &sha256)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return false;
    sha256 = h.result();
    return true;
}

// The files of an update folder: regular, visible, not the manifest itself.
QStringList fichiersDuDossier(const QString &dossier)
{
    // Lists only the top level, because QDir::Files without QDir::AllDirs yields no subfolders;
    // NoSymLinks drops links, and hidden files are left out because QDir::Hidden is not asked for.
    // Sorting by name keeps the manifest order stable, and the manifest and signature files are
    // skipped so they never list themselves.
    QStringList noms;
    for (const QFileInfo &i : QDir(dossier).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name))
        if (i.fileName() != kFichierManifeste && i.fileName() != kFichierSignature) noms << i.fileName();
    return noms;
}

// Steps run in this order: the secret path is checked, the pair is generated, the secret key is
// written, and then the public list is rewritten with the new line added. An existing secret file
// stops everything before any key is made.
int cles(const QString &secrete, const QString &publiques, QTextStream &out, QTextStream &err)
{
    if (QFileInfo::exists(secrete)) {
        err << secrete << " existe déjà : une clé secrète n'est jamais remplacée.\n";
        return 1;
    }
    QByteArray pub, sec;
    // A failed generation stops here, before either file is touched.
    if (!Fn_GenereCles(pub, sec)) {
        err << "Les clés n'ont pas pu être créées.\n";
        return 1;
    }
    // The secret key is stored as hex plus a newline, with owner-only permissions.
    if (!ecrit(secrete, sec.toHex() + '\n', true)) {
        err << "La clé secrète n'a pas pu être écrite dans " << secrete << ".\n";
        return 1;
    }
    QByteArray liste;
    QFile ancien(publiques);
    if (ancien.exists()) {
        if (!ancien.open(QIODevice::ReadOnly)) {
            err << publiques << " ne peut pas être lu.\n";
            return 1;
        }
        liste = ancien.readAll();
        // A last line without a newline gets one, so the appended key starts its own line.
        if (!liste.isEmpty() && !liste.endsWith('\n')) liste += '\n';
    } else {
        liste = "# Clés publiques des éditeurs des mises à jour (une par ligne).\n";
    }
    // Each key line is the public key in hex, a space, then the secret key's file name as a label,
    // for example "ab12… editeur.cle".
    liste += pub.toHex() + ' ' + QFileInfo(secrete).fileName().toUtf8() + '\n';
    if (!ecrit(publiques, liste, false)) {
        err << "La clé publique n'a pas pu être ajoutée à " << publiques << ".\n";
        return 1;
    }
    out << "Clé secrète : " << secrete << " (à garder hors de toute installation)\n"
        << "Clé publique ajoutée à : " << publiques << "\n";
    return 0;
}

// Builds one entry per file (name, size, hash) and stops at the first name that cannot be
// published or the first file that cannot be read. It then signs the manifest text once per secret
// key, and only after every key has signed are the two files written.
int signe(const QString &dossier, const QStringList &secretes, QTextStream &out, QTextStream &err)
{
    if (!QFileInfo(dossier).isDir()) {
        err << dossier << " n'est pas un dossier.\n";
        return 1;
    }
    QList<EntreeManifeste> entrees;
    for (const QString &nom : fichiersDuDossier(dossier)) {
        // A name that Fn_NomSimple rejects stops the signing before anything is written.
        if (!Fn_NomSimple(nom)) {
            err << "Nom de fichier impossible à publier : " << nom << "\n";
            return 1;
        }
        EntreeManifeste e;
        e.nom = nom;
        e.taille = QFileInfo(dossier + QLatin1Char('/') + nom).size();
        if (!empreinte(dossier + QLatin1Char('/') + nom, e.sha256)) {
            err << nom << " ne peut pas être lu.\n";
            return 1;
        }
        entrees << e;
    }
    const QByteArray manifeste = Fn_TexteManifeste(entrees);
    QByteArray signatures;
    for (const QString &s : secretes) {
        QFile f(s);
        // At most 4096 bytes of a key file are read. A file that cannot be opened gives an empty
        // key, and any key for which Fn_Signe returns nothing is reported as not a secret key.
        const QByteArray cle = f.open(QIODevice::ReadOnly) ? Fn_LitCleSecrete(f.read(4096)) : QByteArray();
        const QByteArray sig = Fn_Signe(manifeste, cle);
        if (sig.isEmpty()) {
            err << s << " n'est pas une clé secrète.\n";
            return 1;
        }
        // One hex line per key, in the order the keys were given.
        signatures += sig.toHex() + '\n';
    }
    // The manifest is written first; if the signature write then fails, the new manifest is
    // already in place beside the previous signature file.
    if (!ecrit(dossier + QLatin1Char('/') + kFichierManifeste, manifeste, false) ||
        !ecrit(dossier + QLatin1Char('/') + kFichierSignature, signatures, false)) {
        err << "Le manifeste n'a pas pu être écrit dans " << dossier << ".\n";
        return 1;
    }
    out << entrees.size() << " fichier(s) listé(s) et signé(s) dans " << dossier << "/" << kFichierManifeste << "\n";
    return 0;
}

// Checks the signature before the manifest text is parsed. It then walks the files on disk and
// reports every mismatch, not just the first, returning 1 if there was any.
int verifie(const QString &publiques, const QString &dossier, QTextStream &out, QTextStream &err)
{
    const QList<QByteArray> cles = Fn_ChargeClesPubliques(publiques);
    if (cles.isEmpty()) {
        err << publiques << " ne contient aucune clé publique.\n";
        return 1;
    }
    QFile m(dossier + QLatin1Char('/') + kFichierManifeste), s(dossier + QLatin1Char('/') + kFichierSignature);
    if (!m.open(QIODevice::ReadOnly) || !s.open(QIODevice::ReadOnly)) {
        err << "Manifeste ou signature absent de " << dossier << ".\n";
        return 1;
    }
    // One byte past the limit is read, so an oversized manifest shows up as a size above the limit
    // instead of being silently cut and checked.
    const QByteArray texte = m.read(kTailleMaxManifeste + 1);
    if (texte.size() > kTailleMaxManifeste || !Fn_SignatureValide(texte, s.read(kTailleMaxSignature), cles)) {
        err << "La signature du manifeste n'est pas valable pour ces clés.\n";
        return 1;
    }
    QList<EntreeManifeste> entrees;
    QString raison;
    if (!Fn_LitManifeste(texte, entrees, &raison)) {
        err << "Manifeste mal formé : " << raison << "\n";
        return 1;
    }
    // Each file is checked as absent, then size, then content, so the hash is only computed when
    // the size matches. Entries whose file is missing from the folder are not reported, because
    // the loop walks the folder.
    int fautes = 0;
    for (const QString &nom : fichiersDuDossier(dossier)) {
        const EntreeManifeste *e = Fn_EntreeManifeste(entrees, nom);
        QByteArray h;
        if (!e)
            err << nom << " : absent du manifeste\n";
        else if (QFileInfo(dossier + QLatin1Char('/') + nom).size() != e->taille)
            err << nom << " : taille différente de celle du manifeste\n";
        else if (!empreinte(dossier + QLatin1Char('/') + nom, h) || h != e->sha256)
            err << nom << " : contenu différent de celui du manifeste\n";
        else
            continue;
        ++fautes;
    }
    if (fautes) return 1;
    out << "Manifeste signé et fichiers conformes (" << entrees.size() << ").\n";
    return 0;
}

} // namespace

// "signe" accepts one or more keys after the folder, while the other two commands take exactly two
// arguments.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QStringLiteral("cles")) return cles(args[1], args[2], out, err);
    if (args.size() >= 3 && args[0] == QStringLiteral("signe")) return signe(args[1], args.mid(2), out, err);
    if (args.size() == 3 && args[0] == QStringLiteral("verifie")) return verifie(args[1], args[2], out, err);
    return usage(err);
}
