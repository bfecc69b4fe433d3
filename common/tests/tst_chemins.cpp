/*
 * Exercises the path and file helpers: parent folders and file names in Windows, network and Unix
 * spellings, turning a person's name into a portable file name, folder creation, on-disk spelling
 * lookup, the private temporary folder, launching a program and writing a file atomically. Any
 * message a helper would show in a box goes instead to the receiver set in initTestCase, which
 * records it as "title|text" in messages. init empties that list before each test function, so a
 * count always covers one test. Each "_data" slot fills the rows that its same-named test fetches.
 */
#include "common/core/FicGestion.h"
#include "common/ui/MessageBox.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

class TestChemins : public QObject
{
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase()
    {
        // The receiver stands in for the message box for the whole run and answers Ok at once, so
        // no window waits for a click.
        DefinitRecepteurMessages([this](IconeMessage, const QString &titre, const QString &texte, auto) {
            messages << titre + QLatin1Char('|') + texte;
            return int(QMessageBox::Ok);
        });
    }
    void init() { messages.clear(); }

    void dossierParent_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("parent");
        QTest::newRow("dossier") << "C:\\A\\B\\"
                                 << "C:\\A\\";
        QTest::newRow("fichier") << "C:\\A\\f.txt"
                                 << "C:\\A\\";
        QTest::newRow("vers racine") << "C:\\A\\"
                                     << "C:\\";
        // A root is its own parent, so repeated calls stop there; the last rows check the same for
        // "/".
        QTest::newRow("racine") << "C:\\"
                                << "C:\\";
        QTest::newRow("sans barre finale") << "C:\\A"
                                           << "C:\\";
        QTest::newRow("réseau") << "\\\\serveur\\partage\\dir\\"
                                << "\\\\serveur\\partage\\";
        // A text with no separator at all is not left whole: this row pins "abcdef" to "abc".
        QTest::newRow("sans barre") << "abcdef"
                                    << "abc";
        QTest::newRow("relatif") << "demo/Programme/Modules/"
                                 << "demo/Programme/";
        QTest::newRow("unix") << "/home/a/b/"
                              << "/home/a/";
        QTest::newRow("unix racine") << "/a/"
                                     << "/";
        QTest::newRow("unix /") << "/"
                                << "/";
    }
    void dossierParent()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, parent);
        QCOMPARE(Fn_DossierParent(chemin), parent);
    }

    void noms_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("sansExtension");
        QTest::addColumn<QString>("nomFichier");
        QTest::newRow("simple") << "C:\\Suivi\\Prog.txt"
                                << "Prog"
                                << "Prog.txt";
        // The dot in the folder name counts. The expected "Mes" fits cutting the whole path at its
        // first dot, then keeping what follows the last separator in "C:\Mes".
        QTest::newRow("point de dossier") << "C:\\Mes.docs\\fiche.xml"
                                          << "Mes"
                                          << "fiche.xml";
        QTest::newRow("unix") << "/home/x/Lx_a.xml"
                              << "Lx_a"
                              << "Lx_a.xml";
        // A drive colon is not a separator, so "C:" stays in the name without extension.
        QTest::newRow("lecteur seul") << "C:fiche.rtf"
                                      << "C:fiche"
                                      << "fiche.rtf";
        // Fn_NomSansExtension keeps the leading spaces, while Fn_NomFichier gives the name with
        // the surrounding spaces dropped.
        QTest::newRow("nom nu") << "  nu.txt "
                                << "  nu"
                                << "nu.txt";
    }
    void noms()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, sansExtension);
        QFETCH(QString, nomFichier);
        QCOMPARE(Fn_NomSansExtension(chemin), sansExtension);
        QCOMPARE(Fn_NomFichier(chemin), nomFichier);
    }

    void normaliseur_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        // Accented lower-case letters become their plain letter, and the hyphen, the space and the
        // apostrophe each become "_".
        QTest::newRow("accents et tirets") << "Zoé-Léa d'Arc"
                                           << "Zoe_Lea_d_Arc";
        // An accented capital has no plain replacement and is dropped, so "ÉLODIE" loses its first
        // letter.
        QTest::newRow("capitale accentuée") << "ÉLODIE"
                                            << "LODIE";
        // Only ".", ":", ",", ";" and the space turn into "_"; "!", "?", the brackets and the
        // double quote vanish.
        QTest::newRow("ponctuation") << "a.b:c,d;e f!g?h(i)\"j"
                                     << "a_b_c_d_e_fghij";
        // Characters that lie between "Z" and "a" in ASCII are kept as they are.
        QTest::newRow("signes entre Z et a") << "[x]\\^_`"
                                             << "[x]\\^_`";
        QTest::newRow("table") << "çàâäéèêëïîöôüùû19"
                               << "caaaeeeeiioouuu19";
        // Characters outside Latin-1, such as "Œ" and "€", are dropped.
        QTest::newRow("hors Latin-1") << "Œuvre€"
                                      << "uvre";
        // Long names are cut, so 300 letters give 252.
        QTest::newRow("300 lettres") << QString(300, QLatin1Char('a')) << QString(252, QLatin1Char('a'));
    }
    void normaliseur()
    {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(Fn_NomToNomficUnix(texte), attendu);
    }

    void arborescence()
    {
        QTemporaryDir d;
        const QString base = d.path() + QStringLiteral("/a/b/c/");
        // CreeArborescence makes every missing level of "a/b/c" in one call.
        QVERIFY(CreeArborescence(base));
        QVERIFY(QFileInfo(base).isDir());
        QVERIFY(CreeArborescence(d.path() + QStringLiteral("/a/b/c"))); // all there: nothing to say
        QVERIFY(messages.isEmpty());
        QVERIFY(Fn_EstDossier(base));
        QVERIFY(!Fn_EstDossier(base + QStringLiteral("absent")));

        // A file standing in the way stops the creation with one message.
        QFile bloc(d.path() + QStringLiteral("/a/fichier"));
        QVERIFY(bloc.open(QIODevice::WriteOnly));
        bloc.close();
        // "a/fichier" is a plain file, so the first level below it cannot be made. The call
        // returns false with exactly one message, titled "Problème !", and nothing below is
        // created.
        QVERIFY(!CreeArborescence(d.path() + QStringLiteral("/a/fichier/x/y")));
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith(
            QStringLiteral("Problème !|Une erreur est survenue lors de la tentative de création de :\r\n")));
        QVERIFY(!QFileInfo::exists(d.path() + QStringLiteral("/a/fichier/x")));
    }

    void fichierExiste()
    {
        QTemporaryDir d;
        const QString f = d.filePath(QStringLiteral("f.txt"));
        QVERIFY(!Fn_FichierExiste(f));
        QFile(f).open(QIODevice::WriteOnly);
        QVERIFY(Fn_FichierExiste(f));
        // A folder is not counted as an existing file.
        QVERIFY(!Fn_FichierExiste(d.path()));
        if (geteuid() != 0) { // root reads everything
            // Only the owner's write bit is left, so the file exists but cannot be read.
            // Fn_FichierExiste must still report false, which shows it requires a readable file.
            QFile(f).setPermissions(QFileDevice::WriteOwner);
            QVERIFY(!Fn_FichierExiste(f));
        }
    }

    void cheminReel()
    {
        QTemporaryDir d;
        QVERIFY(QDir(d.path()).mkpath(QStringLiteral("Boutons")));
        QFile(d.filePath(QStringLiteral("Boutons/BtnT_Fermer.gif"))).open(QIODevice::WriteOnly);
        // Each component is matched to its on-disk spelling regardless of letter case, so
        // "boutons/Btnt_Fermer.gif" comes back as "Boutons/BtnT_Fermer.gif".
        QCOMPARE(Fn_CheminReel(d.path() + QStringLiteral("/boutons/Btnt_Fermer.gif")),
                 d.path() + QStringLiteral("/Boutons/BtnT_Fermer.gif"));
        // Backslashes come back as "/", and the trailing separator is kept.
        QCOMPARE(Fn_CheminReel(d.path() + QStringLiteral("\\BOUTONS\\")), d.path() + QStringLiteral("/Boutons/"));
        const QString absent = d.path() + QStringLiteral("/Boutons/absent.gif");
        // A path that matches nothing on disk is returned unchanged.
        QCOMPARE(Fn_CheminReel(absent), absent);
    }

    void dossierTemporairePrive()
    {
        QTemporaryDir d;
        // A usable runtime folder is the first choice, and the private folder is "lexorama/"
        // inside it.
        qputenv("XDG_RUNTIME_DIR", d.path().toLocal8Bit());
        const QString t = Fn_DossierTemporaire();
        QCOMPARE(t, d.path() + QStringLiteral("/lexorama/"));
        // 0x0077 covers Qt's group and other permission flags, and all of them must be clear.
        QCOMPARE(QFileInfo(t).permissions() & 0x0077, QFileDevice::Permissions()); // nobody else
        struct stat st {
        };
        // The raw mode from stat must be exactly 0700: owner read, write and search, and nothing
        // else.
        QCOMPARE(::stat(QFile::encodeName(t).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
        QCOMPARE(Fn_DossierTemporaire(), t);
    }

    // The usual folder is not ours (here a link planted in its place): the
    // private folder goes under the user's cache folder, never the current one.
    void dossierTemporaireRepli_data()
    {
        QTest::addColumn<bool>("runtime");
        QTest::newRow("sans dossier d'exécution") << false;
        QTest::newRow("dossier d'exécution inutilisable") << true;
    }
    void dossierTemporaireRepli()
    {
        QFETCH(bool, runtime);
        QTemporaryDir d;
        // The environment is saved here and restored just after the call, before any QCOMPARE. A
        // failing QCOMPARE returns from the test and would otherwise leave these variables set for
        // the tests that follow.
        const QByteArray ancienTmp = qgetenv("TMPDIR"), ancienCache = qgetenv("XDG_CACHE_HOME"),
                         ancienRuntime = qgetenv("XDG_RUNTIME_DIR");
        QDir(d.path()).mkpath(QStringLiteral("tmp"));
        QDir(d.path()).mkpath(QStringLiteral("ailleurs"));
        // The place "lexorama-<uid>" under TMPDIR is taken by a symbolic link to "ailleurs".
        // XDG_RUNTIME_DIR is either unset or points to a folder that does not exist.
        QVERIFY(QFile::link(d.filePath(QStringLiteral("ailleurs")),
                            d.filePath(QStringLiteral("tmp/lexorama-") + QString::number(getuid()))));
        qputenv("TMPDIR", QFile::encodeName(d.filePath(QStringLiteral("tmp"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(d.filePath(QStringLiteral("cache"))));
        if (runtime)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(d.filePath(QStringLiteral("absent"))));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        const QString t = Fn_DossierTemporaire();
        qputenv("TMPDIR", ancienTmp);
        qputenv("XDG_CACHE_HOME", ancienCache);
        qputenv("XDG_RUNTIME_DIR", ancienRuntime);
        // Both rows fall back to "lexorama-tmp/" under XDG_CACHE_HOME.
        QCOMPARE(t, d.filePath(QStringLiteral("cache/lexorama-tmp/")));
        struct stat st {
        };
        // lstat does not follow links, so a link at this place would fail the directory check.
        QCOMPARE(::lstat(QFile::encodeName(t).constData(), &st), 0);
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(int(st.st_mode & 0777), 0700);
        // "ailleurs" stays empty, so nothing was created through the link.
        QVERIFY(QDir(d.filePath(QStringLiteral("ailleurs"))).isEmpty());
    }

    void documentAvecAncre()
    {
        QTemporaryDir d;
        QFile(d.filePath(QStringLiteral("index.htm"))).open(QIODevice::WriteOnly);
        // The text after "#" becomes the URL fragment, and the local file is the path before it.
        const QUrl u = Fn_UrlDocument(d.filePath(QStringLiteral("index.htm#apparence")));
        QCOMPARE(u.toLocalFile(), d.filePath(QStringLiteral("index.htm")));
        QCOMPARE(u.fragment(), QStringLiteral("apparence"));
    }

    void lanceEtAttend()
    {
        // The return value is the program's exit code, here 3; a program that cannot start gives
        // -1.
        QCOMPARE(LanceEtAttend(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}), 3);
        // Arguments are passed as they are, never through a shell.
        QTemporaryDir d;
        const QString drole = d.filePath(QStringLiteral("a b;touch pwned"));
        // The whole name, space and ";" included, reaches touch as one argument. The file with
        // that exact name must exist, and no "pwned" may appear in the current folder.
        QCOMPARE(LanceEtAttend(QStringLiteral("/usr/bin/touch"), {drole}), 0);
        QVERIFY(QFileInfo::exists(drole));
        QVERIFY(!QFileInfo::exists(QStringLiteral("pwned")));
        // The interface keeps running while the program runs.
        int ticks = 0;
        QTimer t;
        connect(&t, &QTimer::timeout, [&] { ++ticks; });
        t.start(50);
        QElapsedTimer e;
        e.start();
        // The event loop runs during the wait. The 50 ms timer would fire about 12 times in 0.6 s,
        // and at least 3 ticks are required.
        QCOMPARE(LanceEtAttend(QStringLiteral("/bin/sleep"), {QStringLiteral("0.6")}), 0);
        QVERIFY(e.elapsed() >= 550);
        QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
        // A program that cannot start returns at once.
        QCOMPARE(LanceEtAttend(d.filePath(QStringLiteral("absent")), {}), -1);
    }

    void ecritureAtomique()
    {
        QTemporaryDir d;
        const QString f = d.filePath(QStringLiteral("x.txt"));
        QVERIFY(Fn_EcritFichierAtomique(f, "un"));
        // The second write must replace the first content entirely.
        QVERIFY(Fn_EcritFichierAtomique(f, "deux"));
        QFile l(f);
        l.open(QIODevice::ReadOnly);
        QCOMPARE(l.readAll(), QByteArray("deux"));
        QCOMPARE(QDir(d.path()).entryList(QDir::Files).size(), 1); // no temporary left
    }
};

QTEST_MAIN(TestChemins)
#include "tst_chemins.moc"
