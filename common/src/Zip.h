#pragma once
// ZIP archives (libzip): listing, comment, and safe extraction into a folder.
#include <QString>
#include <QStringList>

class ccZip {
public:
    void Init(const QString &nom);
    // 0 on success; 1 for an empty target; another code when the archive
    // could not be read or a member was refused or not written.
    int Decompress(const QString &cible, const QString &membre = QString());
    QString GetFile(int index) const;   // 1-based; "" outside
    QString GetZipInfo() const { return m_info; }

    const QString &Name() const { return m_nom; }
    const QString &Comm() const { return m_comm; }
    const QStringList &Col() const { return m_col; }
    int count() const { return int(m_col.size()); }

private:
    QString m_nom, m_comm, m_info;
    QStringList m_col;
};

void VideDossier(const QString &dossier);
void DézippeDansDossier(const QString &dossier, const QString &archive);
