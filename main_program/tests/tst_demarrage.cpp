// The program itself: first start on an empty installation, a second copy
// refused while the first runs, a copy that died leaves the place free.
#include "main_program/tests/Outils.h"

#include <QProcess>

// Runs the built program as a separate process inside a temporary tree, with its home,
// configuration and runtime folders redirected there, and checks what a start leaves on disk and
// how a second copy is met. All tests share the one temporary directory, so each test uses its own
// installation root.
class TestDemarrage : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // Paths under tmp/X/, the installation root of the first copy; dossiersApresUnModule uses Y
    // instead, so its start finds nothing made by this one.
    QString x(const QString &r) const { return tmp.path() + QStringLiteral("/X/") + r; }
    QString programme() const { return x(QStringLiteral("Lexorama/Programme/Lx_Pupitre2")); }

    // Each start gets the same environment, so every copy sees the same lock folder and the same
    // documents folder, all inside the temporary directory. The offscreen platform lets the
    // program open its window without a display. The second copy's refusal is looked for on
    // standard error with LX_MESSAGES_SUR_SORTIE set.
    QProcessEnvironment environnement() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), tmp.path() + QStringLiteral("/maison"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.path() + QStringLiteral("/maison/.config"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.path() + QStringLiteral("/run"));
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        e.insert(QStringLiteral("LX_MESSAGES_SUR_SORTIE"), QStringLiteral("1"));
        return e;
    }
    // A QVERIFY failure here only returns from lance; the calling test is already marked failed
    // but keeps running.
    void lance(QProcess &p) const
    {
        p.setProcessEnvironment(environnement());
        p.start(programme(), {});
        QVERIFY(p.waitForStarted(10000));
    }
    // The first copy is up once its window's member list has been read.
    bool attendDemarrage() const
    {
        QElapsedTimer t;
        t.start();
        // Polls every 100 ms for up to 20 s; both the lock and Parametres.ini must exist, and
        // false on timeout lets the caller fail.
        while (t.elapsed() < 20000) {
            if (QFileInfo::exists(tmp.path() + QStringLiteral("/run/lexorama/Lx_Pupitre2.lock")) &&
                QFileInfo::exists(tmp.path() + QStringLiteral("/maison/Documents/Lx_Echg/Parametres.ini")))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        // The run folder is made owner-only, as the XDG base directory rules ask of a runtime
        // directory.
        QDir().mkpath(x(QStringLiteral("Lexorama/Programme/Modules")));
        QDir().mkpath(tmp.path() + QStringLiteral("/run"));
        QFile::setPermissions(tmp.path() + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // LX_PUPITRE holds the path of the built program; initTestCase runs once, so the copy
        // never meets an existing file.
        QVERIFY(QFile::copy(QStringLiteral(LX_PUPITRE), programme()));
    }

    void deuxiemeCopieRefusee()
    {
        QProcess premiere;
        lance(premiere);
        QVERIFY(attendDemarrage());
        // the folder tree of the first start
        const QString id = QStringLiteral("E-4C58-0D2A-91F3");
        for (const QString &d : {x("_Membres-" + id + "/Photos"), x("Lexorama/Etabliss-" + id + "/Bilans"),
                                 x("Lexorama/Etabliss-" + id + "/Droits"), x("Lexorama/Volumes"),
                                 tmp.path() + "/maison/Documents/Lx_Echg/Membres"})
            QVERIFY2(QFileInfo(d).isDir(), qPrintable(d));
        QVERIFY(QFileInfo::exists(x("Lexorama/Programme/Modules/KVZ_LexoramaEtabCourant.ini")));

        QProcess seconde;
        lance(seconde);
        // The second copy must end by itself within 20 s, with exit code 1.
        QVERIFY(seconde.waitForFinished(20000));
        QCOMPARE(seconde.exitCode(), 1);
        const QString erreur = QString::fromUtf8(seconde.readAllStandardError());
        QVERIFY2(erreur.contains(QStringLiteral("Une session du programme est déjà active sur ce poste.\r\n"
                                                "Si vous ne la voyez pas, appelez le Gestionnaire de tâches par "
                                                "CTRL-ALT-SUPPR et demandez à la terminer.")),
                 qPrintable(erreur));
        // The refusal must leave the first copy untouched.
        QCOMPARE(premiere.state(), QProcess::Running);

        // killed, the first copy leaves a stale lock that a new start takes over
        premiere.kill();
        QVERIFY(premiere.waitForFinished(10000));
        QProcess troisieme;
        lance(troisieme);
        // waitForFinished returning false after 3 s means the third copy did not exit with the
        // refusal: it took over the lock the killed copy left behind.
        QVERIFY(!troisieme.waitForFinished(3000));
        QCOMPARE(troisieme.state(), QProcess::Running);
        troisieme.kill();
        troisieme.waitForFinished(10000);
    }

    // A module started before the main program's first start has written
    // the establishment file: the folders of the first start are made anyway.
    void dossiersApresUnModule()
    {
        // Another identifier and another root, Y, so nothing from deuxiemeCopieRefusee is reused.
        const QString id = QStringLiteral("E-1234-5678-9ABC");
        const QString y = tmp.path() + QStringLiteral("/Y/");
        QDir().mkpath(y + QStringLiteral("Lexorama/Programme/Modules"));
        // The establishment file is written before any start, as a module would have done.
        QVERIFY(EcritOctets(y + QStringLiteral("Lexorama/Programme/Modules/KVZ_LexoramaEtabCourant.ini"),
                            "[ETAB_ID]" + id.toLatin1() + "\r\n"));
        QVERIFY(QFile::copy(QStringLiteral(LX_PUPITRE), y + QStringLiteral("Lexorama/Programme/Lx_Pupitre2")));
        QProcess p;
        p.setProcessEnvironment(environnement());
        p.start(y + QStringLiteral("Lexorama/Programme/Lx_Pupitre2"), {});
        QVERIFY(p.waitForStarted(10000));
        const QString membres = y + QStringLiteral("_Membres-") + id;
        QElapsedTimer t;
        t.start();
        // Waits for Photos, 20 s or the program ending, whichever comes first; the other folders
        // are checked only after the kill, so they must exist by then too.
        while (!QFileInfo(membres + QStringLiteral("/Photos")).isDir() && t.elapsed() < 20000 &&
               p.state() == QProcess::Running)
            QTest::qWait(100);
        p.kill();
        p.waitForFinished(10000);
        for (const QString &d : {membres + QStringLiteral("/Photos"),
                                 y + QStringLiteral("Lexorama/Etabliss-") + id + QStringLiteral("/Bilans"),
                                 y + QStringLiteral("Lexorama/Etabliss-") + id + QStringLiteral("/Exp_Web"),
                                 y + QStringLiteral("Lexorama/Volumes")})
            QVERIFY2(QFileInfo(d).isDir(), qPrintable(d));
    }
};

// The test itself needs no widgets; the program it starts has its own window.
QTEST_GUILESS_MAIN(TestDemarrage)
#include "tst_demarrage.moc"
