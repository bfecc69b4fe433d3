#pragma once
// ZIP archives (libzip): listing, comment, and safe extraction into a folder.
#include <QByteArray>
#include <QString>
#include <QStringList>

// What one archive may unpack to. The figures are far above any real exercise
// package; past them the archive is refused as a whole.
struct LimitesZip {
    qint64 totalMax = 200LL * 1024 * 1024;  // all members together
    qint64 membreMax = 200LL * 1024 * 1024; // one member
    qint64 rapportMax = 200;                // unpacked size / packed size of a member
    qint64 seuilRapport = 1024LL * 1024;    // members smaller than this escape the ratio
    int nomMax = 1024;                      // characters of a member name
    int partieNomMax = 255;                 // characters of one folder or file name in it
};

class ccZip
{
public:
    void Init(const QString &nom);
    // 0 on success; 1 for an empty target; 12 when the archive is refused as a
    // whole (Fn_Refus() says why; nothing is written); another code when the
    // archive could not be read or a member was refused or not written.
    int Decompress(const QString &cible, const QString &membre = QString(), const LimitesZip &limites = LimitesZip());
    // Why the archive cannot be taken as a whole, in French; "" when it can.
    // Checks readability, member names that are the same once normalised
    // ("./", letter case, separators) or too long for a file system, and the
    // declared sizes against the limits.
    QString Fn_Refus(const LimitesZip &limites = LimitesZip()) const;
    // The bytes of one member (exact name), read within the limits; false with
    // the French reason when it is absent, unreadable or too large.
    bool LitMembre(const QString &membre, QByteArray &octets, QString *raison = nullptr,
                   const LimitesZip &limites = LimitesZip()) const;
    QString GetFile(int index) const; // 1-based; "" outside
    bool EstLien(int index) const;    // 1-based: the member is a symbolic link
    QString GetZipInfo() const { return m_info; }

    const QString &Name() const { return m_nom; }
    const QString &Comm() const { return m_comm; }
    const QStringList &Col() const { return m_col; }
    int count() const { return int(m_col.size()); }

private:
    QString m_nom, m_comm, m_info;
    QStringList m_col;
    QList<bool> m_liens;
};

// A member name compared as the file system of any pupil's workstation would:
// separators unified, "." and empty parts dropped, letter case folded.
QString Fn_NomMembreNormalise(const QString &nom);
// A member name that stays inside the target folder (relative, no "..", no drive).
bool Fn_NomMembreSur(const QString &nom);

void VideDossier(const QString &dossier);
// Removes everything inside the folder, sub-folders included; links are
// removed, never followed. The folder itself stays.
void VideDossierEntier(const QString &dossier);
// Empties the folder's files, then unpacks the archive into it. Returns the
// French reason when the archive is refused as a whole, else "".
QString DezippeDansDossier(const QString &dossier, const QString &archive);
