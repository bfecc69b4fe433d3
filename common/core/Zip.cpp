/*
 * Reads ZIP archives through libzip entry points obtained from Fn_ApiZip, which may be
 * unavailable. ccZip::Init lists member names, link flags and the archive comment. Fn_Refus and
 * Decompress first vet the whole archive: name lengths, names equal once normalised, and declared
 * sizes. Decompress then writes each member under the target through a QSaveFile, while litFlux
 * counts the bytes really inflated against the same limits. Every operation reopens the archive
 * from the name Init stored, through the Archive wrapper.
 */
#include "common/core/Zip.h"
#include "common/core/ApiZip.h"
#include "common/core/FicGestion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <functional>
#include <sys/stat.h>

namespace
{
// Only once an archive is open (the library is there).
const ApiZip &lz() { return *Fn_ApiZip(); }

// Holds one read-only libzip handle for a single operation. `err` keeps libzip's open error for
// the message. The destructor discards the handle without writing anything back, and copies are
// deleted so it is discarded once.
struct Archive {
    zip_t *z = nullptr;
    int err = 0;
    explicit Archive(const QString &chemin)
    {
        if (Fn_ApiZip()) z = lz().open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &err);
    }
    QString illisible(const QString &chemin) const
    {
        if (!Fn_ApiZip()) return QStringLiteral("« %1 » ne peut pas être lu : %2.").arg(chemin, Fn_ApiZipAbsente());
        // The error structure is built from the stored code only to get its text, then finalised
        // before returning.
        zip_error_t ze;
        lz().error_init_with_code(&ze, err);
        QString r = QStringLiteral("« %1 » n'est pas une archive ZIP lisible (%2).")
                        .arg(chemin, QString::fromLocal8Bit(lz().error_strerror(&ze)));
        lz().error_fini(&ze);
        return r;
    }
    ~Archive()
    {
        if (z) lz().discard(z);
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;
};

// The Unix mode sits in the upper 16 bits of the external attributes only for members made on
// Unix; other members, or unreadable attributes, count as not links. For example, attr 0xA1FF0000
// gives mode 0120777, a symbolic link.
bool estLien(zip_t *z, zip_uint64_t i)
{
    zip_uint8_t os = 0;
    zip_uint32_t attr = 0;
    if (lz().file_get_external_attributes(z, i, 0, &os, &attr) != 0) return false;
    if (os != ZIP_OPSYS_UNIX) return false;
    const mode_t mode = mode_t(attr >> 16);
    return S_ISLNK(mode);
}

QString nomMembre(zip_t *z, zip_uint64_t i)
{
    // A null name becomes an empty string, which the callers skip.
    const char *s = lz().get_name(z, i, ZIP_FL_ENC_GUESS);
    return s ? QString::fromUtf8(s) : QString();
}

// Splits on both separators and drops empty and "." parts but keeps "..". So "a\\.\\b//c" gives a,
// b, c, and Fn_NomMembreSur can still see "..".
QStringList partiesMembre(const QString &nom)
{
    QStringList parties;
    for (const QString &p :
         QString(nom).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (p != QStringLiteral(".")) parties << p;
    return parties;
}

// Whole mebibytes rounded down: a limit of 200 MiB reads "200".
QString mo(qint64 octets) { return QString::number(octets / (1024LL * 1024)); }

// The checks run in order: one member, then the running total, then the ratio, only for members
// above seuilRapport. For example, 2 MiB from 8 KiB packed is 256 times and is refused, while a
// 500 KiB member passes at any ratio. A packed size of 0 counts as 1.
QString refusTaille(const QString &nom, qint64 taille, qint64 compresse, qint64 dejaLu, const LimitesZip &l)
{
    if (taille > l.membreMax)
        return QStringLiteral("Le fichier « %1 » du paquet dépasse %2 Mo une fois décompressé. Paquet refusé.")
            .arg(nom, mo(l.membreMax));
    if (dejaLu + taille > l.totalMax)
        return QStringLiteral("Le paquet dépasse %1 Mo une fois décompressé. Paquet refusé.").arg(mo(l.totalMax));
    if (taille > l.seuilRapport && taille / std::max<qint64>(compresse, 1) > l.rapportMax)
        return QStringLiteral("Le fichier « %1 » du paquet est comprimé plus de %2 fois : paquet suspect, refusé.")
            .arg(nom, QString::number(l.rapportMax));
    return QString();
}

// Reads member i through `ecrit`, counting the bytes really produced: the
// sizes written in the archive may lie. `total` is what earlier members took.
// Returns "" or the French refusal; `lisible` false when libzip failed.
QString litFlux(zip_t *z, zip_uint64_t i, const LimitesZip &l, qint64 &total,
                const std::function<bool(const char *, qint64)> &ecrit, bool &lisible)
{
    lisible = true;
    zip_stat_t st;
    lz().stat_init(&st);
    // When the packed size is unknown it reads 0, which makes the ratio check use 1 as the
    // divisor.
    const qint64 compresse = (lz().stat_index(z, i, 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_SIZE))
                                 ? qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(INT64_MAX)))
                                 : 0;
    const QString nom = nomMembre(z, i);
    zip_file_t *f = lz().fopen_index(z, i, 0);
    if (!f) {
        lisible = false;
        return QString();
    }
    char tampon[65536];
    qint64 taille = 0;
    zip_int64_t lu = 0;
    QString refus;
    while ((lu = lz().fread(f, tampon, sizeof tampon)) > 0) {
        taille += lu;
        // The check runs before the chunk is handed to `ecrit`, so a chunk that crosses a limit is
        // never written.
        refus = refusTaille(nom, taille, compresse, total, l);
        if (!refus.isEmpty()) break;
        if (!ecrit(tampon, lu)) {
            lisible = false;
            break;
        }
    }
    // Only a read error from libzip marks the member unreadable; stopping for a refusal or a
    // failed write is handled above.
    if (lu < 0) lisible = false;
    lz().fclose(f);
    // The running total grows by the bytes actually read, even when the member was refused.
    total += taille;
    return refus;
}

// Looks only at declared data, before anything is written. The first member with a name too long,
// a part too long, a name already seen once normalised, or declared sizes past a limit gives the
// refusal.
QString refusArchive(zip_t *z, const LimitesZip &l)
{
    QHash<QString, QString> vus; // normalised name -> name as stored
    qint64 total = 0;
    const zip_int64_t n = lz().get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString nom = nomMembre(z, zip_uint64_t(i));
        if (nom.isEmpty()) continue;
        if (nom.size() > l.nomMax)
            return QStringLiteral("Le paquet contient un nom de fichier de plus de %1 caractères. Paquet refusé.")
                .arg(l.nomMax);
        for (const QString &partie : partiesMembre(nom))
            if (partie.size() > l.partieNomMax)
                return QStringLiteral("Le paquet contient un nom de fichier ou de dossier de plus de %1 caractères. "
                                      "Paquet refusé.")
                    .arg(l.partieNomMax);
        // "A/b.txt" and "a\\B.TXT" give the same key and are refused, since they would be one file
        // on a case-insensitive file system.
        const QString cle = Fn_NomMembreNormalise(nom);
        const auto deja = vus.constFind(cle);
        if (deja != vus.constEnd())
            return QStringLiteral("Le paquet contient deux fois le même fichier : « %1 » et « %2 ». Paquet refusé.")
                .arg(*deja, nom);
        vus.insert(cle, nom);
        zip_stat_t st;
        lz().stat_init(&st);
        // A member whose stat fails still goes through the name checks but escapes the size
        // checks.
        if (lz().stat_index(z, zip_uint64_t(i), 0, &st) != 0) continue;
        // Clamping at half of INT64_MAX keeps dejaLu + taille from overflowing, since an accepted
        // total never exceeds totalMax.
        const qint64 taille =
            (st.valid & ZIP_STAT_SIZE) ? qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX / 2))) : 0;
        const qint64 compresse = (st.valid & ZIP_STAT_COMP_SIZE)
                                     ? qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(INT64_MAX / 2)))
                                     : 0;
        QString refus = refusTaille(nom, taille, compresse, total, l);
        if (!refus.isEmpty()) return refus;
        total += taille;
    }
    return QString();
}

// Creates the folders of a relative path under `racine` one level at a time,
// never through a link and never over a file. False when a level is refused.
bool creeDossierSur(const QString &racine, const QStringList &parties)
{
    // Each level is checked before the next is appended, so a link anywhere on the path stops the
    // walk. An empty list returns true and creates nothing.
    QString chemin = racine;
    for (const QString &p : parties) {
        chemin += QLatin1Char('/') + p;
        const QFileInfo fi(chemin);
        if (fi.isSymLink()) return false;
        if (fi.exists()) {
            if (!fi.isDir()) return false;
        } else if (!QDir().mkdir(chemin)) {
            return false;
        }
    }
    return true;
}

}

QString Fn_NomMembreNormalise(const QString &nom)
{
    // NFC makes an "é" written as e plus a combining accent equal to the precomposed "é" before
    // case folding.
    return partiesMembre(nom).join(QLatin1Char('/')).normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool Fn_NomMembreSur(const QString &nom)
{
    if (nom.isEmpty() || nom.startsWith(QLatin1Char('/')) || nom.startsWith(QLatin1Char('\\'))) return false;
    // A second character ':' marks a drive, as in "C:x" or "C:\\x".
    if (nom.size() >= 2 && nom[1] == QLatin1Char(':')) return false;
    return !partiesMembre(nom).contains(QStringLiteral(".."));
}

void ccZip::Init(const QString &nom)
{
    m_col.clear();
    m_liens.clear();
    m_nom = nom;
    // When the path is not a regular file the lists stay empty, but m_nom is set, so later calls
    // report why it cannot be read.
    if (!QFileInfo(Fn_CheminNatif(nom)).isFile()) return;
    Archive a(Fn_CheminNatif(nom));
    if (!a.z) return;
    const zip_int64_t n = lz().get_num_entries(a.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *s = lz().get_name(a.z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!s) continue;
        const QString membre = QString::fromUtf8(s);
        // m_col and m_liens grow together, so one 1-based index answers both GetFile and EstLien.
        m_col << membre;
        m_liens << estLien(a.z, zip_uint64_t(i));
        m_info += membre;
    }
    int longueur = 0;
    const char *c = lz().get_archive_comment(a.z, &longueur, ZIP_FL_ENC_GUESS);
    m_comm = c ? QString::fromUtf8(c, longueur) : QString();
}

QString ccZip::Fn_Refus(const LimitesZip &limites) const
{
    Archive a(Fn_CheminNatif(m_nom));
    if (!a.z) return a.illisible(m_nom);
    return refusArchive(a.z, limites);
}

bool ccZip::LitMembre(const QString &membre, QByteArray &octets, QString *raison, const LimitesZip &limites) const
{
    octets.clear();
    auto echec = [&](const QString &r) {
        octets.clear();
        if (raison) *raison = r;
        return false;
    };
    Archive a(Fn_CheminNatif(m_nom));
    if (!a.z) return echec(a.illisible(m_nom));
    const zip_int64_t n = lz().get_num_entries(a.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        // The comparison is exact and case-sensitive. The first member of that name is read, with
        // its own total, so only that member counts against totalMax.
        if (nomMembre(a.z, zip_uint64_t(i)) != membre) continue;
        qint64 total = 0;
        bool lisible = true;
        const QString refus = litFlux(
            a.z, zip_uint64_t(i), limites, total,
            [&](const char *d, qint64 t) {
                octets.append(d, t);
                return true;
            },
            lisible);
        if (!refus.isEmpty()) return echec(refus);
        if (!lisible) return echec(QStringLiteral("Impossible de lire « %1 » dans l'archive.").arg(membre));
        return true;
    }
    return echec(QStringLiteral("« %1 » est absent de l'archive.").arg(membre));
}

int ccZip::Decompress(const QString &cible, const QString &membre, const LimitesZip &limites)
{
    // Codes: 1 empty target, 9 unreadable archive, 12 refused as a whole with the reason in
    // m_info, 50 target not created, 11 a member refused, 51 a member not written. After 11 or 51
    // the loop goes on, and the last one set is returned.
    if (cible.isEmpty()) return 1;
    m_info.clear();
    Archive a(Fn_CheminNatif(m_nom));
    if (!a.z) return 9;
    // The whole archive is vetted before the target folder is even created, so a refused archive
    // writes nothing.
    const QString refus = refusArchive(a.z, limites);
    if (!refus.isEmpty()) {
        m_info = refus;
        return 12;
    }
    QString racine = QDir::cleanPath(Fn_CheminNatif(cible));
    if (!QDir().mkpath(racine)) return 50;
    // The canonical path resolves links in the target itself, so the link checks below apply to
    // the real folders under it.
    racine = QFileInfo(racine).canonicalFilePath();
    int code = 0;
    qint64 total = 0;
    const zip_int64_t n = lz().get_num_entries(a.z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString nom = nomMembre(a.z, zip_uint64_t(i));
        if (nom.isEmpty()) continue;
        // The member filter ignores letter case, unlike LitMembre.
        if (!membre.isEmpty() && nom.compare(membre, Qt::CaseInsensitive) != 0) continue;
        QStringList parties = partiesMembre(nom);
        const bool dossier = nom.endsWith(QLatin1Char('/')) || nom.endsWith(QLatin1Char('\\'));
        // A name whose parts are all dropped, such as "./", leaves nothing to write and is
        // refused.
        if (!Fn_NomMembreSur(nom) || estLien(a.z, zip_uint64_t(i)) || parties.isEmpty()) {
            m_info += QStringLiteral("refusé : ") + nom + QLatin1Char('\n');
            code = 11;
            continue;
        }
        const QString fichier = dossier ? QString() : parties.takeLast();
        // Folders are made one level at a time: a folder of the archive never
        // goes through a link already lying in the target.
        if (!creeDossierSur(racine, parties)) {
            m_info += QStringLiteral("refusé : ") + nom + QLatin1Char('\n');
            code = 11;
            continue;
        }
        if (dossier) continue;
        const QString chemin = racine + QLatin1Char('/') +
                               (parties.isEmpty() ? QString() : parties.join(QLatin1Char('/')) + QLatin1Char('/')) +
                               fichier;
        // A link at the file's place is removed first, so the member is written in place of the
        // link.
        if (QFileInfo(chemin).isSymLink()) QFile::remove(chemin);
        QSaveFile sortie(chemin);
        bool ok = sortie.open(QIODevice::WriteOnly);
        bool lisible = true;
        // `total` is shared by all members, so the bytes really inflated are checked against
        // totalMax across the archive.
        const QString depasse = !ok ? QString()
                                    : litFlux(
                                          a.z, zip_uint64_t(i), limites, total,
                                          [&](const char *d, qint64 t) { return sortie.write(d, t) == t; }, lisible);
        if (!depasse.isEmpty()) {
            // The sizes written in the archive lied: stop there.
            sortie.cancelWriting();
            m_info = depasse;
            return 12;
        }
        // An uncommitted QSaveFile is discarded when it goes out of scope, so a member that failed
        // halfway leaves any older file at that path as it was.
        if (!ok || !lisible || !sortie.commit()) {
            m_info += QStringLiteral("non écrit : ") + nom + QLatin1Char('\n');
            code = 51;
            continue;
        }
        m_info += QStringLiteral("  inflating: ") + nom + QLatin1Char('\n');
    }
    return code;
}

QString ccZip::GetFile(int index) const
{
    // With three members, indexes 1 to 3 answer; 0 or 4 give "".
    if (index < 1 || index > m_col.size()) return QString();
    return m_col[index - 1];
}

bool ccZip::EstLien(int index) const { return index >= 1 && index <= m_liens.size() && m_liens[index - 1]; }

void VideDossier(const QString &dossier)
{
    QDir d(Fn_CheminNatif(dossier));
    if (dossier.isEmpty() || !d.exists()) return;
    // Only the folder's own files go; its sub-folders and their contents stay.
    const QStringList fichiers = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &f : fichiers)
        d.remove(f);
}

void VideDossierEntier(const QString &dossier)
{
    QDir d(Fn_CheminNatif(dossier));
    if (dossier.isEmpty() || !d.exists()) return;
    const QFileInfoList entrees =
        d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &e : entrees) {
        // A link to a folder is removed as an entry and never recursed into.
        if (e.isDir() && !e.isSymLink())
            QDir(e.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(e.absoluteFilePath());
    }
}

QString DezippeDansDossier(const QString &dossier, const QString &archive)
{
    ccZip z;
    VideDossier(dossier);
    z.Init(archive);
    // Only a refusal of the whole archive (code 12) returns its reason; any other failure returns
    // "".
    return z.Decompress(dossier) == 12 ? z.GetZipInfo() : QString();
}
