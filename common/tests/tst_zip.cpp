#include "Zip.h"
#include "OctetsTest.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <zip.h>

namespace {
struct Membre {
    QString nom;
    QByteArray contenu;
    bool lien = false;
};

// Writes a real archive with libzip.
void fabrique(const QString &chemin, const QList<Membre> &membres, const QString &commentaire = QString())
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(z);
    for (const Membre &m : membres) {
        const QByteArray nom = m.nom.toUtf8();
        if (m.nom.endsWith(QLatin1Char('/'))) {
            zip_dir_add(z, nom.constData(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        auto *copie = static_cast<char *>(malloc(size_t(m.contenu.size()) + 1));
        memcpy(copie, m.contenu.constData(), size_t(m.contenu.size()));
        zip_source_t *s = zip_source_buffer(z, copie, zip_uint64_t(m.contenu.size()), 1);
        const zip_int64_t i = zip_file_add(z, nom.constData(), s, ZIP_FL_ENC_UTF_8);
        QVERIFY(i >= 0);
        if (m.lien)
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    if (!commentaire.isEmpty()) {
        const QByteArray c = commentaire.toUtf8();
        zip_set_archive_comment(z, c.constData(), zip_uint16_t(c.size()));
    }
    QCOMPARE(zip_close(z), 0);
}


QStringList arbre(const QString &racine)
{
    QStringList l;
    QDirIterator it(racine, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        l << it.next().mid(racine.size() + 1);
    l.sort();
    return l;
}
}

class TestZip : public QObject {
    Q_OBJECT
private slots:
    void listeEtCommentaire()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("p.zip"));
        fabrique(a, {{"Lx_Exercice.xml", "<a/>"}, {"images/chat.gif", "GIF"}}, QStringLiteral("Paquet démo"));
        ccZip z;
        z.Init(a);
        QCOMPARE(z.Col(), (QStringList{"Lx_Exercice.xml", "images/chat.gif"}));
        QCOMPARE(z.count(), 2);
        QCOMPARE(z.GetFile(1), QStringLiteral("Lx_Exercice.xml"));
        QCOMPARE(z.GetFile(0), QString());
        QCOMPARE(z.GetFile(3), QString());
        QCOMPARE(z.Comm(), QStringLiteral("Paquet démo"));
        QVERIFY(z.GetZipInfo().contains(QStringLiteral("images/chat.gif")));
        // A missing archive: no names, comment kept.
        z.Init(d.filePath(QStringLiteral("absent.zip")));
        QCOMPARE(z.count(), 0);
        QCOMPARE(z.Comm(), QStringLiteral("Paquet démo"));
    }

    void depaquetageRemplaceLAncien()
    {
        QTemporaryDir d;
        const QString cible = d.filePath(QStringLiteral("tampon/"));
        QDir().mkpath(cible + QStringLiteral("sous"));
        for (const char *f : {"Lx_Exercice.xml", "ancien.gif", "sous/garde.txt"}) {
            QFile x(cible + QString::fromLatin1(f));
            x.open(QIODevice::WriteOnly);
            x.write("vieux");
        }
        const QString a = d.filePath(QStringLiteral("p.zip"));
        fabrique(a, {{"Lx_Exercice.xml", "<neuf/>"}, {"Meta.xml", "<m/>"}, {"sons/", {}}, {"sons/c.wav", "RIFF"}});
        DézippeDansDossier(cible, a);
        QCOMPARE(arbre(d.filePath(QStringLiteral("tampon"))),
                 (QStringList{"Lx_Exercice.xml", "Meta.xml", "sons/c.wav", "sous/garde.txt"}));
        QCOMPARE(LitOctets(cible + QStringLiteral("Lx_Exercice.xml")), QByteArray("<neuf/>"));
    }

    void cibleVide()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("p.zip"));
        fabrique(a, {{"x.txt", "x"}});
        ccZip z;
        z.Init(a);
        QCOMPARE(z.Decompress(QString()), 1);
        QCOMPARE(arbre(d.path()), QStringList{"p.zip"});
    }

    void membreSeul()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("p.zip"));
        fabrique(a, {{"a.txt", "a"}, {"b.txt", "b"}});
        ccZip z;
        z.Init(a);
        QCOMPARE(z.Decompress(d.filePath(QStringLiteral("out")), QStringLiteral("b.txt")), 0);
        QCOMPARE(arbre(d.filePath(QStringLiteral("out"))), QStringList{"b.txt"});
    }

    void membresDangereux()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("p.zip"));
        fabrique(a, {{"../evil.txt", "x"}, {"ok/../../evil2.txt", "x"}, {"/tmp/lx_abs_evil.txt", "x"},
                     {"lien", "/etc/passwd", true}, {"bon.txt", "bon"}});
        const QString cible = d.filePath(QStringLiteral("sous/cible/"));
        ccZip z;
        z.Init(a);
        QVERIFY(z.Decompress(cible) != 0);
        QCOMPARE(arbre(d.path()), (QStringList{"p.zip", "sous/cible/bon.txt"}));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/lx_abs_evil.txt")));
    }

    void archiveAbimee()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("p.zip"));
        QFile f(a);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("PK\x03\x04 pas vraiment une archive", 34));
        f.close();
        const QString cible = d.filePath(QStringLiteral("out/"));
        QDir().mkpath(cible);
        DézippeDansDossier(cible, a);
        DézippeDansDossier(cible, d.filePath(QStringLiteral("absente.zip")));
        QCOMPARE(arbre(cible.chopped(1)), QStringList());
    }
};

QTEST_MAIN(TestZip)
#include "tst_zip.moc"
