/*
 * Path, file and process helpers. Paths are taken with either separator, turned native by
 * Fn_CheminNatif, and split at the root length that longueurRacine measures; Fn_DossierParent,
 * CreeArborescence and Fn_CheminReel all rely on that root length. Files shared between accounts
 * go through lstat and O_NOFOLLOW checks, so that links, folders and devices are refused.
 * Fn_EcritFichierAtomique replaces a file by writing a temporary file beside it and renaming it
 * over the target. A single flag, cleared once by Fn_EcrituresSansSynchronisation, decides whether
 * those writes call fsync.
 */
#include "common/core/FicGestion.h"
#include "common/core/Avis.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Both separators count on every platform, so paths written with either are read alike.
inline bool estSep(QChar c) { return c == QLatin1Char('\\') || c == QLatin1Char('/'); }

// Length of the root of a path: "C:\" (3), "\\server\" (through its separator),
// "/" (1); 0 for a relative path.
qsizetype longueurRacine(const QString &c)
{
    // For a UNC root, \\server\share\x gives 9: the root runs through the separator after the
    // server name.
    if (c.size() >= 2 && estSep(c[0]) && estSep(c[1])) {
        for (qsizetype i = 2; i < c.size(); ++i)
            if (estSep(c[i])) return i + 1;
        // With no separator after the server name, the whole path is the root.
        return c.size();
    }
    // A drive root needs its separator: "C:foo" falls through and gives 0.
    if (c.size() >= 3 && c[1] == QLatin1Char(':') && estSep(c[2])) return 3;
    if (!c.isEmpty() && estSep(c[0])) return 1;
    return 0;
}
}

QChar Fn_Separateur() { return QDir::separator(); }

QString Fn_CheminNatif(const QString &chemin)
{
    QString c = chemin;
    const QChar s = Fn_Separateur();
    for (QChar &ch : c)
        if (estSep(ch)) ch = s;
    return c;
}

QString Fn_CheminDans(const QString &dossier, const QString &relatif)
{
    // Put after the folder, a name can only leave it through a parent step.
    if (dossier.isEmpty()) return QString();
    QString r = relatif;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Both separators are normalised before splitting, so a\..\b is refused as well as a/../b; a
    // name that only contains dots, such as a..b, passes.
    if (r.split(QLatin1Char('/')).contains(QStringLiteral(".."))) return QString();
    QString d = dossier;
    // The folder is non-empty here, so back() is valid; a separator is added only when one is
    // missing.
    if (!estSep(d.back())) d += Fn_Separateur();
    return Fn_CheminNatif(d + relatif);
}

QString Fn_DossierParent(const QString &chemin)
{
    // Rooted Unix paths stop at "/", every other path at three characters.
    const qsizetype mini = (longueurRacine(chemin) == 1) ? 1 : 3;
    // A root such as "/" or "C:\" comes back unchanged.
    if (chemin.size() <= mini) return chemin;
    // The last character is dropped first, so a trailing separator does not stop the walk: "/a/b/"
    // becomes "/a/b" and is chopped back to "/a/", keeping that separator.
    QString c = chemin.left(chemin.size() - 1);
    while (c.size() > mini && !estSep(c.back()))
        c.chop(1);
    return c;
}

bool Fn_EstDossier(const QString &chemin) { return !chemin.isEmpty() && QFileInfo(Fn_CheminNatif(chemin)).isDir(); }

bool CreeArborescence(const QString &chemin)
{
    const QString message = QStringLiteral("Une erreur est survenue lors de la tentative de création de :\r\n") +
                            chemin + QStringLiteral("\r\n");
    const QString c = Fn_CheminNatif(chemin);
    // The root is kept whole and each later part is created in turn, so "/a/b" tries "/a" and then
    // "/a/b"; parts that are already folders are passed over.
    qsizetype lr = longueurRacine(c);
    QString racine = c.left(lr);
    const QStringList parties = c.mid(lr).split(Fn_Separateur());
    for (const QString &partie : parties) {
        const QString cible = racine + partie;
        if (!partie.isEmpty() && !QFileInfo(cible).isDir()) {
            if (!QDir().mkdir(cible)) {
                // A file already standing at the name is reported as such; any other failure shows
                // the system's error text.
                const QString raison = QFileInfo::exists(cible) ? QStringLiteral("Un fichier porte déjà ce nom.")
                                                                : QString::fromLocal8Bit(strerror(errno));
                Avis(IconeMessage::Attention, QStringLiteral("Problème !"), message + raison);
                return false;
            }
        }
        racine = cible + Fn_Separateur();
    }
    return true;
}

namespace
{
// The folder made (0700) or taken when it is ours alone; "" when it cannot be.
QString dossierPrive(const QString &dossier)
{
    const QByteArray d = QFile::encodeName(dossier);
    // EEXIST is accepted here: the checks below decide whether an existing entry may be used.
    if (::mkdir(d.constData(), 0700) != 0 && errno != EEXIST) return QString();
    struct stat st {
    };
    // lstat, not stat, so a link at the name is seen as a link and refused instead of being
    // followed.
    if (::lstat(d.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return QString(); // someone else's folder, or a link: never use it
    // A folder of ours with wider rights is narrowed to 0700; if chmod fails, the folder is not
    // used.
    if ((st.st_mode & 0777) != 0700 && ::chmod(d.constData(), 0700) != 0) return QString();
    return dossier + Fn_Separateur();
}
}

QString Fn_DossierTemporaire()
{
    // The system temporary folder is shared on this platform: each user gets
    // a private folder of his own inside it. When that one is taken by someone
    // else, the user's own cache folder serves; never the current folder.
    QStringList essais;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder is tried first, but only when it exists and can be written.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir() && QFileInfo(runtime).isWritable())
        essais << runtime + QStringLiteral("/lexorama");
    // Putting the uid in the name gives each user a different entry in the shared folder.
    essais << QDir::tempPath() + QStringLiteral("/lexorama-") + QString::number(getuid());
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // The cache is tried only when its path is absolute and can be created, so a relative location
    // never points into the current folder.
    if (QDir::isAbsolutePath(cache) && QDir().mkpath(cache)) essais << cache + QStringLiteral("/lexorama-tmp");
    for (const QString &e : std::as_const(essais)) {
        QString d = dossierPrive(e);
        // The first candidate that dossierPrive accepts wins; when none passes, the result is "".
        if (!d.isEmpty()) return d;
    }
    return QString();
}

QString Fn_DossierSpecial(int numero, QWidget *)
{
    // Only number 5, the documents folder, is answered; any other number gives "", and the window
    // argument is ignored.
    if (numero != 5) return QString();
    QString doc = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Trailing separators are dropped, but a bare "/" is kept.
    while (doc.size() > 1 && estSep(doc.back()))
        doc.chop(1);
    return doc;
}

bool Fn_FichierExiste(const QString &chemin)
{
    if (chemin.isEmpty()) return false;
    const QString c = Fn_CheminNatif(chemin);
    // A folder or a missing path fails here; only a file that can also be opened for reading
    // counts as existing.
    if (!QFileInfo(c).isFile()) return false;
    QFile f(c);
    return f.open(QIODevice::ReadOnly);
}

QString Fn_NomSansExtension(const QString &chemin)
{
    QString c = chemin;
    // The first dot anywhere in the path ends the name, even one inside a folder name:
    // "/a.b/c.txt" gives "a", and "x.tar.gz" gives "x".
    const qsizetype point = c.indexOf(QLatin1Char('.'));
    if (point >= 0) c.truncate(point);
    qsizetype dernier = -1;
    for (qsizetype i = 0; i < c.size(); ++i)
        if (estSep(c[i])) dernier = i;
    return c.mid(dernier + 1);
}

QString Fn_NomFichier(const QString &chemin)
{
    // Scans from the end for either separator. Without one, a drive colon splits the name, so
    // "C:nom" gives "nom"; only this last case trims spaces.
    for (qsizetype i = chemin.size() - 1; i >= 0; --i)
        if (estSep(chemin[i])) return chemin.mid(i + 1);
    const qsizetype dp = chemin.indexOf(QLatin1Char(':'));
    if (dp >= 0) return chemin.mid(dp + 1);
    return chemin.trimmed();
}

QUrl Fn_UrlDocument(const QString &chemin)
{
    // Everything after the first '#' becomes the URL fragment, so "doc.html#partie" opens at that
    // anchor. The document part is resolved by Fn_CheminReel first, so a case mismatch still finds
    // the file.
    const qsizetype diese = chemin.indexOf(QLatin1Char('#'));
    const QString document = diese >= 0 ? chemin.left(diese) : chemin;
    QUrl url = QUrl::fromLocalFile(Fn_CheminReel(Fn_CheminNatif(document)));
    if (diese >= 0) url.setFragment(chemin.mid(diese + 1));
    return url;
}

QString Fn_NomToNomficUnix(const QString &texte)
{
    // Apostrophe, dot, colon, comma, semicolon, space and hyphen become underscores.
    static const QString kSouligne = QStringLiteral("'.:,; -");
    QString r;
    r.reserve(texte.size());
    for (const QChar ch : texte) {
        const char16_t u = ch.unicode();
        if (kSouligne.contains(ch))
            r += QLatin1Char('_');
        else if ((u >= 'A' && u <= 'z') || (u >= '0' && u <= '9'))
            r += ch;
        else if (u == u'ç')
            r += QLatin1Char('c');
        else if (u == u'à' || u == u'â' || u == u'ä')
            r += QLatin1Char('a');
        else if (u == u'é' || u == u'è' || u == u'ê' || u == u'ë')
            r += QLatin1Char('e');
        else if (u == u'ï' || u == u'î')
            r += QLatin1Char('i');
        else if (u == u'ö' || u == u'ô')
            r += QLatin1Char('o');
        else if (u == u'ü' || u == u'ù' || u == u'û')
            r += QLatin1Char('u');
    }
    return r.left(252);
}

int LanceEtAttend(const QString &programme, const QStringList &arguments)
{
    QProcess p;
    // The child's output, errors and input are the caller's own, so no pipe fills up and blocks
    // the child.
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.setInputChannelMode(QProcess::ForwardedInputChannel);
    p.start(Fn_CheminNatif(programme), arguments);
    // A program that has not started within 10 seconds gives -1, the same as a crash.
    if (!p.waitForStarted(10000)) return -1;
    // Slices of at most 100 ms; events run between them so windows repaint.
    while (!p.waitForFinished(100))
        if (p.state() == QProcess::NotRunning)
            break;
        else
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (p.exitStatus() == QProcess::CrashExit) return -1;
    return p.exitCode();
}

QString Fn_CheminReel(const QString &chemin)
{
    QString c = Fn_CheminNatif(chemin);
    // An existing path, or an empty one, is returned as given without listing any folder.
    if (c.isEmpty() || QFileInfo::exists(c)) return c;
    const qsizetype lr = longueurRacine(c);
    // A relative path is walked from "./", and that prefix is removed again at the end.
    QString courant = lr ? c.left(lr) : QStringLiteral(".") + Fn_Separateur();
    const QStringList parties = c.mid(lr).split(Fn_Separateur());
    for (qsizetype i = 0; i < parties.size(); ++i) {
        const QString &partie = parties[i];
        if (partie.isEmpty()) continue;
        QString trouve;
        // Each part is first tried exactly; only when it is missing is the folder listed, hidden
        // and system entries included, and the first name that matches ignoring case is taken.
        if (QFileInfo::exists(courant + partie))
            trouve = partie;
        else {
            const QStringList entrees =
                QDir(courant).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString &e : entrees)
                if (e.compare(partie, Qt::CaseInsensitive) == 0) {
                    trouve = e;
                    break;
                }
        }
        // A single unmatched part abandons the search and returns the whole native path unchanged,
        // not the part resolved so far.
        if (trouve.isEmpty()) return c;
        courant += trouve;
        // No separator follows the last part, so a resolved file does not gain one.
        if (i + 1 < parties.size()) courant += Fn_Separateur();
    }
    if (!lr && courant.startsWith(QStringLiteral("./"))) courant = courant.mid(2);
    return courant;
}

bool Fn_FichierOrdinaireOuAbsent(const QString &chemin)
{
    struct stat st {
    };
    // A missing path (ENOENT) counts as absent and passes; any other lstat failure, such as a
    // folder that cannot be searched, is refused.
    if (::lstat(QFile::encodeName(Fn_CheminNatif(chemin)).constData(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

bool Fn_OuvreSansLien(QFile &f, QIODevice::OpenMode mode)
{
    // O_NOFOLLOW makes open fail when the final name is a link, so a link is never opened through.
    int drapeaux = O_NOFOLLOW | O_CLOEXEC;
    if (mode & QIODevice::Append)
        drapeaux |= O_WRONLY | O_APPEND | O_CREAT;
    else if (mode & QIODevice::WriteOnly)
        drapeaux |= (mode & QIODevice::ReadOnly) ? O_RDWR | O_CREAT : O_WRONLY | O_CREAT;
    else
        drapeaux |= O_RDONLY | O_NONBLOCK; // a fifo must not hang the reader
    const int fd = ::open(QFile::encodeName(Fn_CheminNatif(f.fileName())).constData(), drapeaux, 0666);
    if (fd < 0) return false;
    struct stat st {
    };
    // fstat checks the file actually opened rather than the name, which could change between a
    // check and the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // Non-blocking mode served only the open itself; it is cleared before handing the descriptor
    // to Qt, so later reads wait as usual. Once f.open succeeds, Qt owns the descriptor; on every
    // failure path it is closed here.
    if (!(drapeaux & O_NONBLOCK) || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
        if (f.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
    return false;
}

namespace
{
// Shared by all atomic writes in the process; once cleared, nothing here sets it again.
bool synchronise = true;
}

void Fn_EcrituresSansSynchronisation() { synchronise = false; }

bool Fn_EcritFichierAtomique(const QString &chemin, const QByteArray &octets)
{
    // Written beside the file then renamed over it: a cut leaves the old file
    // whole. rename() replaces a link planted meanwhile, it never writes
    // through it; one found before is refused.
    const QString cible = Fn_CheminNatif(chemin);
    const QByteArray nomCible = QFile::encodeName(cible);
    struct stat ancien {
    };
    // Only a regular file, or nothing, may stand at the target; a link, folder or device makes the
    // write fail before anything is created.
    const bool existe = ::lstat(nomCible.constData(), &ancien) == 0;
    if (existe && !S_ISREG(ancien.st_mode)) return false;
    QByteArray provisoire;
    int fd = -1;
    for (int essai = 0; essai < 20 && fd < 0; ++essai) {
        // A random hex suffix keeps the temporary beside the target, on the same file system, so
        // the rename can replace the target. O_EXCL with O_NOFOLLOW only ever creates a new file,
        // never opens one already there.
        provisoire = nomCible + "." + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
        fd = ::open(provisoire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // A name already taken is retried with another, up to 20 times; any other error ends the
        // write at once.
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    if (existe) ::fchmod(fd, ancien.st_mode & 07777); // a shared file keeps who may write it
    qsizetype fait = 0;
    bool ok = true;
    while (ok && fait < octets.size()) {
        // write may take less than was asked; the loop resumes at fait, and EINTR retries the same
        // chunk.
        const ssize_t n = ::write(fd, octets.constData() + fait, size_t(octets.size() - fait));
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes, or one that fails, stops the loop as a failure.
        ok = n > 0;
        if (ok) fait += n;
    }
    ok = ok && (!synchronise || ::fsync(fd) == 0);
    // close runs even after a failed write, and a failing close also fails the write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(provisoire.constData(), nomCible.constData()) == 0) return true;
    ::unlink(provisoire.constData());
    return false;
}
