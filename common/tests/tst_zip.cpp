/*
 * Tests the archive reader ccZip, the unpacking function DezippeDansDossier, the folder emptier
 * VideDossierEntier and the late-loaded library BibliothequeTardive. Each test builds its own
 * archive with libzip through fabrique, in a temporary folder that is removed at the end of the
 * test. It then runs the code under test and compares the files that result, as listed by arbre,
 * with the names it expects. Several tests check that a refused archive writes nothing at all, not
 * even partly. Data-driven tests hold their cases in the matching _data function.
 */
#include "common/core/Zip.h"
#include "common/core/BibliothequeTardive.h"
#include "common/tests/support/OctetsTest.h"

#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <zip.h>

namespace
{
// One archive member: a name ending in '/' becomes a folder entry, and when lien is set the
// contents are the link's target.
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
        // The extra byte keeps the allocation non-zero even for an empty member; with its last
        // argument at 1, libzip frees the copy itself once the archive is closed.
        auto *copie = static_cast<char *>(malloc(size_t(m.contenu.size()) + 1));
        memcpy(copie, m.contenu.constData(), size_t(m.contenu.size()));
        zip_source_t *s = zip_source_buffer(z, copie, zip_uint64_t(m.contenu.size()), 1);
        const zip_int64_t i = zip_file_add(z, nom.constData(), s, ZIP_FL_ENC_UTF_8);
        QVERIFY(i >= 0);
        // Unix mode bits sit in the upper 16 bits of the external attributes, so the member is
        // read back as a symbolic link to its contents.
        if (m.lien) zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    }
    if (!commentaire.isEmpty()) {
        const QByteArray c = commentaire.toUtf8();
        zip_set_archive_comment(z, c.constData(), zip_uint16_t(c.size()));
    }
    // Nothing is written to disk until zip_close, so a failure there shows up only here.
    QCOMPARE(zip_close(z), 0);
}

// Lists files only, not folders, relative to racine and sorted. The +1 drops the separator after
// the root, and Hidden and System make dotfiles and links count too.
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

class TestZip : public QObject
{
    Q_OBJECT
private slots:
    // Names come back in archive order, and GetFile counts from 1, so index 0 and any index past
    // the count give an empty string.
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
        // A second Init on an archive that does not exist empties the name list but leaves the
        // earlier comment in place.
        QCOMPARE(z.count(), 0);
        QCOMPARE(z.Comm(), QStringLiteral("Paquet démo"));
    }

    // The target's loose files are replaced by the archive's files, while its sub-folders stay.
    // Here ancien.gif goes, sous/garde.txt survives, and the empty "sons/" entry adds no file.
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
        DezippeDansDossier(cible, a);
        QCOMPARE(arbre(d.filePath(QStringLiteral("tampon"))),
                 (QStringList{"Lx_Exercice.xml", "Meta.xml", "sons/c.wav", "sous/garde.txt"}));
        QCOMPARE(LitOctets(cible + QStringLiteral("Lx_Exercice.xml")), QByteArray("<neuf/>"));
    }

    // An empty target is expected to give 1 and to leave the temporary folder holding only the
    // archive.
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
        // The "out" folder does not exist beforehand, so Decompress must create it, and with a
        // member name given it writes just that one.
        QCOMPARE(z.Decompress(d.filePath(QStringLiteral("out")), QStringLiteral("b.txt")), 0);
        QCOMPARE(arbre(d.filePath(QStringLiteral("out"))), QStringList{"b.txt"});
    }

    // Unlike duplicates, unsafe members are skipped one by one: the call reports a non-zero code,
    // yet bon.txt is still written inside the target.
    void membresDangereux()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("p.zip"));
        fabrique(a, {{"../evil.txt", "x"},
                     {"ok/../../evil2.txt", "x"},
                     {"/tmp/lx_abs_evil.txt", "x"},
                     {"lien", "/etc/passwd", true},
                     {"bon.txt", "bon"}});
        const QString cible = d.filePath(QStringLiteral("sous/cible/"));
        ccZip z;
        z.Init(a);
        QVERIFY(z.Decompress(cible) != 0);
        QCOMPARE(arbre(d.path()), (QStringList{"p.zip", "sous/cible/bon.txt"}));
        // The absolute member is checked at its absolute path, since arbre only looks inside the
        // temporary folder.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/lx_abs_evil.txt")));
    }

    // Two members that one workstation would take for the same file: the
    // archive is refused as a whole, before anything is written.
    void doublons_data()
    {
        QTest::addColumn<QString>("premier");
        QTest::addColumn<QString>("second");
        // Each row's pair reduces to one name once "./" prefixes, case, backslashes and doubled
        // separators are set aside.
        QTest::newRow("./") << "Lx_Exercice.xml"
                            << "./Lx_Exercice.xml";
        QTest::newRow("casse") << "Meta.xml"
                               << "META.XML";
        QTest::newRow("séparateurs") << "images/chat.gif"
                                     << "images\\chat.gif";
        QTest::newRow("barres doublées") << "images/chat.gif"
                                         << "images//./chat.gif";
    }
    void doublons()
    {
        QFETCH(QString, premier);
        QFETCH(QString, second);
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("p.zip"));
        // autre.txt sits between the pair, so the check cannot rely on the two copies being next
        // to each other.
        fabrique(a, {{premier, "<controle/>"}, {QStringLiteral("autre.txt"), "x"}, {second, "<cache/>"}});
        const QString cible = d.filePath(QStringLiteral("out/"));
        ccZip z;
        z.Init(a);
        QCOMPARE(z.Decompress(cible), 12);
        QVERIFY2(z.GetZipInfo().contains(QStringLiteral("deux fois")), qPrintable(z.GetZipInfo()));
        QVERIFY(z.GetZipInfo().contains(second));
        QCOMPARE(arbre(d.path()), QStringList{"p.zip"});
        // DezippeDansDossier returns the same refusal text that GetZipInfo gives after Decompress.
        QCOMPARE(DezippeDansDossier(cible, a), z.GetZipInfo());
    }

    // Sizes past the limits refuse the archive: a small package that unpacks
    // to much more, a member or a whole past its cap.
    void limites_data()
    {
        QTest::addColumn<QList<QByteArray>>("contenus");
        QTest::addColumn<qint64>("membreMax");
        QTest::addColumn<qint64>("totalMax");
        QTest::addColumn<QString>("motif");
        QTest::addColumn<int>("code");
        const LimitesZip defaut;
        // Random bytes do not compress, so the member and total cases below fail on size alone and
        // never on the compression ratio.
        QByteArray hasard(3000, Qt::Uninitialized);
        for (qsizetype i = 0; i < hasard.size(); ++i)
            hasard[i] = char(QRandomGenerator::global()->generate());
        // 2 MiB of zeros packed in a few kilobytes, with the real figures.
        QTest::newRow("rapport") << QList<QByteArray>{QByteArray(2 * 1024 * 1024, '\0')} << defaut.membreMax
                                 << defaut.totalMax << "comprimé plus de 200 fois" << 12;
        // 3000 random bytes against a member cap of 2999: one byte over.
        QTest::newRow("membre") << QList<QByteArray>{hasard} << qint64(2999) << defaut.totalMax << "dépasse" << 12;
        // Two halves of 1500 fit a member cap each, but together they come to 3000, one byte past
        // a total cap of 2999.
        QTest::newRow("total") << QList<QByteArray>{hasard.left(1500), hasard.mid(1500)} << defaut.membreMax
                               << qint64(2999) << "Le paquet dépasse" << 12;
        // Exactly 1500 per member and 3000 in all is accepted, so both caps are inclusive.
        QTest::newRow("juste") << QList<QByteArray>{hasard.left(1500), hasard.mid(1500)} << qint64(1500) << qint64(3000)
                               << "" << 0;
    }
    void limites()
    {
        QFETCH(QList<QByteArray>, contenus);
        QFETCH(qint64, membreMax);
        QFETCH(qint64, totalMax);
        QFETCH(QString, motif);
        QFETCH(int, code);
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("p.zip"));
        QList<Membre> membres;
        for (const QByteArray &c : contenus)
            membres.append({QStringLiteral("m%1.bin").arg(membres.size()), c});
        fabrique(a, membres);
        LimitesZip l;
        l.membreMax = membreMax;
        l.totalMax = totalMax;
        ccZip z;
        z.Init(a);
        // Fn_Refus gives an empty text exactly when the archive is accepted.
        QCOMPARE(z.Fn_Refus(l).isEmpty(), code == 0);
        QCOMPARE(z.Decompress(d.filePath(QStringLiteral("out")), QString(), l), code);
        QVERIFY2(z.GetZipInfo().contains(motif), qPrintable(z.GetZipInfo()));
        // Success writes every member; a refusal writes none.
        QCOMPARE(arbre(d.filePath(QStringLiteral("out"))).size(), code == 0 ? contenus.size() : 0);
        QByteArray octets;
        QString raison;
        // LitMembre applies only the member limits to the one member it reads. So in the "total"
        // row m0.bin (1500 bytes) still reads, while the single oversized member of "membre" and
        // "rapport" does not.
        QCOMPARE(z.LitMembre(QStringLiteral("m0.bin"), octets, &raison, l), code == 0 || contenus.size() > 1);
        if (code == 0) QCOMPARE(octets, contenus[0]);
    }

    // A folder of the archive is never made through a link lying in the
    // target, any more than a file.
    void dossierParUnLien_data()
    {
        QTest::addColumn<QString>("membre");
        QTest::newRow("dossier") << "sous/dedans/";
        QTest::newRow("dossier seul") << "sous/";
        QTest::newRow("fichier") << "sous/dedans/f.txt";
    }
    void dossierParUnLien()
    {
        QFETCH(QString, membre);
        QTemporaryDir d;
        const QString cible = d.filePath(QStringLiteral("cible"));
        QDir().mkpath(cible);
        QDir().mkpath(d.filePath(QStringLiteral("ailleurs")));
        // cible/sous is a link to "ailleurs", so any member under sous/ would land outside the
        // target.
        QVERIFY(QFile::link(d.filePath(QStringLiteral("ailleurs")), cible + QStringLiteral("/sous")));
        const QString a = d.filePath(QStringLiteral("p.zip"));
        fabrique(a, {{membre, "x"}, {"bon.txt", "bon"}});
        ccZip z;
        z.Init(a);
        // The row's member is refused with 11, "ailleurs" stays empty, and the unrelated bon.txt
        // is still written.
        QCOMPARE(z.Decompress(cible), 11);
        QVERIFY(QDir(d.filePath(QStringLiteral("ailleurs"))).isEmpty());
        QVERIFY(QFileInfo::exists(cible + QStringLiteral("/bon.txt")));
    }

    // Everything inside goes, sub-folders included; a link is removed, what it
    // leads to stays.
    void videDossierEntier()
    {
        QTemporaryDir d;
        const QString t = d.filePath(QStringLiteral("tampon"));
        QDir().mkpath(t + QStringLiteral("/sons/sous"));
        QDir().mkpath(d.filePath(QStringLiteral("ailleurs")));
        // The last path climbs out of the folder, putting garde.txt in "ailleurs", which the link
        // then points at.
        for (const char *f : {"a.xml", ".cache", "sons/c.wav", "sons/sous/d.wav", "../ailleurs/garde.txt"}) {
            QFile x(t + QLatin1Char('/') + QString::fromLatin1(f));
            QVERIFY(x.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(d.filePath(QStringLiteral("ailleurs")), t + QStringLiteral("/lien")));
        // The folder is given with its trailing separator, and it must still exist afterwards.
        VideDossierEntier(t + QLatin1Char('/'));
        QVERIFY(QDir(t).exists());
        QCOMPARE(QDir(t).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList());
        QVERIFY(QFileInfo::exists(d.filePath(QStringLiteral("ailleurs/garde.txt"))));
    }

    void archiveAbimee()
    {
        QTemporaryDir d;
        const QString a = d.filePath(QStringLiteral("p.zip"));
        QFile f(a);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArrayLiteral("PK\x03\x04 pas vraiment une archive"));
        f.close();
        const QString cible = d.filePath(QStringLiteral("out/"));
        QDir().mkpath(cible);
        // Both a damaged archive and a missing one must leave the target empty, without crashing.
        DezippeDansDossier(cible, a);
        DezippeDansDossier(cible, d.filePath(QStringLiteral("absente.zip")));
        QCOMPARE(arbre(cible.chopped(1)), QStringList());
    }

    // A library opened at its first use: complete only with every function
    // asked for, and then they work.
    void bibliothequeTardive()
    {
        using Version = const char *(*)();
        Version version = nullptr, absente = nullptr;
        // The library is named by its file name and opened the first time a function is bound.
        BibliothequeTardive z("libz.so.1");
        z.Lie(version, "zlibVersion");
        QVERIFY(z.Complete());
        QVERIFY(version);
        QVERIFY(QByteArray(version()).startsWith('1'));
        // Binding a name the library lacks nulls the pointer and makes the library incomplete from
        // then on.
        z.Lie(absente, "pas_une_fonction_de_zlib");
        QVERIFY(!absente);
        QVERIFY(!z.Complete());

        BibliothequeTardive nulle("libpas-une-bibliotheque.so.9");
        version = &QTest::currentTestFunction; // to be overwritten
        // A library that cannot be opened still clears the pointer, which was set just before so
        // the test can see it overwritten.
        nulle.Lie(version, "zlibVersion");
        QVERIFY(!nulle.Complete());
        QVERIFY(!version);
    }
};

QTEST_MAIN(TestZip)
#include "tst_zip.moc"
