/*
 * Reads ZIP archives with libzip. Init records the member names, the archive comment and the
 * archive name, and Decompress reopens that archive by name to write members under a target
 * folder. Members naming an absolute path, a drive, a ".." part or a Unix symbolic link are
 * refused, and so are members whose folder resolves outside the target. DézippeDansDossier empties
 * a folder of its files and extracts a whole archive into it.
 */
#include "Zip.h"
#include "FicGestion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>
#include <zip.h>

namespace {
struct Archive {
    zip_t *z = nullptr;
    // The error code is not kept; a failed open leaves z null, and Init and Decompress both check
    // for it.
    explicit Archive(const QString &chemin)
    {
        int err = 0;
        z = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &err);
    }
    ~Archive()
    {
        if (z)
            zip_discard(z);
    }
};

// A member may only name a place inside the target folder.
bool nomSur(const QString &nom)
{
    // Rejects "/etc" and "\x", and through the colon test below, "C:x".
    if (nom.isEmpty() || nom.startsWith(QLatin1Char('/')) || nom.startsWith(QLatin1Char('\\')))
        return false;
    if (nom.size() >= 2 && nom[1] == QLatin1Char(':'))
        return false;
    const QStringList parties = QString(nom).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString &p : parties)
        if (p == QStringLiteral(".."))
            return false;
    return true;
}

bool estLien(zip_t *z, zip_uint64_t i)
{
    zip_uint8_t os = 0;
    zip_uint32_t attr = 0;
    if (zip_file_get_external_attributes(z, i, 0, &os, &attr) != 0)
        return false;
    if (os != ZIP_OPSYS_UNIX)
        return false;
    // Unix permissions sit in the high 16 bits of the external attributes.
    const mode_t mode = mode_t(attr >> 16);
    return S_ISLNK(mode);
}
}

void ccZip::Init(const QString &nom)
{
    // The name is kept even when the file is missing or unreadable, and the list is then empty.
    m_col.clear();
    m_nom = nom;
    if (!QFileInfo(Fn_CheminNatif(nom)).isFile())
        return;
    Archive a(Fn_CheminNatif(nom));
    if (!a.z)
        return;
    const zip_int64_t n = zip_get_num_entries(a.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *s = zip_get_name(a.z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!s)
            continue;
        const QString membre = QString::fromUtf8(s);
        m_col << membre;
        m_info += membre;
    }
    int longueur = 0;
    const char *c = zip_get_archive_comment(a.z, &longueur, ZIP_FL_ENC_GUESS);
    m_comm = c ? QString::fromUtf8(c, longueur) : QString();
}

int ccZip::Decompress(const QString &cible, const QString &membre)
{
    // The codes are 1 for an empty target, 9 for an archive not opened, 50 for a target not
    // created, 11 for a refused member and 51 for a member not read or written. Later members are
    // still tried, and the last failure sets the code.
    if (cible.isEmpty())
        return 1;
    m_info.clear();
    Archive a(Fn_CheminNatif(m_nom));
    if (!a.z)
        return 9;
    QString racine = QDir::cleanPath(Fn_CheminNatif(cible));
    if (!QDir().mkpath(racine))
        return 50;
    // The canonical form is taken so it can be compared with the canonical folders resolved below.
    racine = QFileInfo(racine).canonicalFilePath();
    int code = 0;
    const zip_int64_t n = zip_get_num_entries(a.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *s = zip_get_name(a.z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!s)
            continue;
        const QString nom = QString::fromUtf8(s);
        if (!membre.isEmpty() && nom.compare(membre, Qt::CaseInsensitive) != 0)
            continue;
        if (!nomSur(nom) || estLien(a.z, zip_uint64_t(i))) {
            m_info += QStringLiteral("refusé : ") + nom + QLatin1Char('\n');
            code = 11;
            continue;
        }
        const QString relatif = QString(nom).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString chemin = QDir::cleanPath(racine + QLatin1Char('/') + relatif);
        // Checked again after cleanPath: with the target "/t", the member "a/./b" gives "/t/a/b".
        if (!chemin.startsWith(racine + QLatin1Char('/'))) {
            code = 11;
            continue;
        }
        // A name ending in '/' is a folder entry and only creates the folder.
        if (relatif.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(chemin);
            continue;
        }
        const QString dossier = QFileInfo(chemin).path();
        QDir().mkpath(dossier);
        // The folder itself must not be a link leading elsewhere.
        const QString dossierReel = QFileInfo(dossier).canonicalFilePath();
        if (dossierReel != racine && !dossierReel.startsWith(racine + QLatin1Char('/'))) {
            code = 11;
            continue;
        }
        // An existing link at the destination is removed first.
        if (QFileInfo(chemin).isSymLink())
            QFile::remove(chemin);
        zip_file_t *f = zip_fopen_index(a.z, zip_uint64_t(i), 0);
        if (!f) {
            code = 51;
            continue;
        }
        // QSaveFile writes to the side and commit puts the file in place, so a file that is not
        // committed leaves any earlier one as it was.
        QSaveFile sortie(chemin);
        bool ok = sortie.open(QIODevice::WriteOnly);
        char tampon[65536];
        zip_int64_t lu = 0;
        while (ok && (lu = zip_fread(f, tampon, sizeof tampon)) > 0)
            ok = sortie.write(tampon, lu) == lu;
        // A negative count from zip_fread is a read error.
        if (lu < 0)
            ok = false;
        zip_fclose(f);
        if (!ok || !sortie.commit()) {
            code = 51;
            continue;
        }
        m_info += QStringLiteral("  inflating: ") + nom + QLatin1Char('\n');
    }
    return code;
}

QString ccZip::GetFile(int index) const
{
    // The index is 1-based: index 1 is the first member.
    if (index < 1 || index > m_col.size())
        return QString();
    return m_col[index - 1];
}

void VideDossier(const QString &dossier)
{
    QDir d(Fn_CheminNatif(dossier));
    if (dossier.isEmpty() || !d.exists())
        return;
    // Only files are removed; subfolders stay.
    const QStringList fichiers = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &f : fichiers)
        d.remove(f);
}

void DézippeDansDossier(const QString &dossier, const QString &archive)
{
    ccZip z;
    VideDossier(dossier);
    z.Init(archive);
    z.Decompress(dossier);
}
