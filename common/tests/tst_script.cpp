/*
 * Checks the script text helpers against files in a temporary folder. Loading turns line ends into
 * CR LF, saving writes the loaded text back byte for byte, key lookups and replacements work on
 * that text, and the codec round-trips every byte. The message receiver installed once in
 * initTestCase collects each warning instead of showing a box. init empties that list before every
 * test function, so each test counts only the warnings it caused itself.
 */
#include "common/core/Cp1252.h"
#include "common/ui/MessageBox.h"
#include "common/core/Script.h"
#include "common/tests/support/OctetsTest.h"

#include <QTemporaryDir>
#include <QtTest>

class TestScript : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Each warning raised by the code under test, stored as its title, a bar, then its text;
    // filled by the receiver set in initTestCase.
    QStringList avertissements;

    QString ecrit(const QByteArray &octets)
    {
        // Every call writes the same f.txt, truncating whatever an earlier row left there; the
        // results of open and write are not checked.
        const QString p = dir.filePath(QStringLiteral("f.txt"));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(octets);
        return p;
    }

private slots:
    void initTestCase()
    {
        // Answers every message with Ok so no dialog blocks the run; the icon and the last
        // argument are ignored.
        DefinitRecepteurMessages([this](IconeMessage, const QString &titre, const QString &texte, auto) {
            avertissements << titre + QLatin1Char('|') + texte;
            return int(QMessageBox::Ok);
        });
    }
    // Runs before each test function, so counts such as avertissements.size() start at zero in
    // every test.
    void init() { avertissements.clear(); }

    void chargement_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QByteArray>("resauve");
        // An empty file loads as a null string and saves back as zero bytes.
        QTest::newRow("vide") << QByteArray() << QString() << QByteArray();
        QTest::newRow("fin CR LF") << QByteArray("[A]1\r\n[B]2\r\n") << QStringLiteral("[A]1\r\n[B]2\r\n")
                                   << QByteArray("[A]1\r\n[B]2\r\n");
        // The last line gains a CR LF on loading, so the resaved file is two bytes longer than the
        // one written.
        QTest::newRow("sans fin de ligne")
            << QByteArray("[A]1\r\n[B]2") << QStringLiteral("[A]1\r\n[B]2\r\n") << QByteArray("[A]1\r\n[B]2\r\n");
        // A lone CR ends a line and is widened to CR LF, while a lone LF (next row) stays inside
        // its line unchanged.
        QTest::newRow("CR seul coupe") << QByteArray("[A]1\r[B]2") << QStringLiteral("[A]1\r\n[B]2\r\n")
                                       << QByteArray("[A]1\r\n[B]2\r\n");
        QTest::newRow("LF seul reste") << QByteArray("[A]1\n[B]2\r\n") << QStringLiteral("[A]1\n[B]2\r\n")
                                       << QByteArray("[A]1\n[B]2\r\n");
        // Bytes above 0x7F are read as Windows-1252 and written back as the same bytes.
        QTest::newRow("Windows-1252") << QByteArray("[NOM]Zo\xe9 \x8cuvre \x80\r\n")
                                      << QStringLiteral("[NOM]Zoé Œuvre €\r\n")
                                      << QByteArray("[NOM]Zo\xe9 \x8cuvre \x80\r\n");
    }
    void chargement()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QString, texte);
        QFETCH(QByteArray, resauve);
        // Loads, saves the loaded text over the same file, then reads the raw bytes back, so
        // resave shows that saving adds nothing beyond what loading produced.
        const QString p = ecrit(fichier);
        const QString t = Fn_ChargeScript(p);
        QCOMPARE(t, texte);
        QVERIFY(SauveScript(p, t));
        QCOMPARE(LitOctets(p), resauve);
    }

    void fichierAbsent()
    {
        QCOMPARE(Fn_ChargeScript(dir.filePath(QStringLiteral("absent.txt"))), QString());
        QCOMPARE(Fn_ChargeScript(dir.path()), QString()); // a folder reads as nothing
        // Neither the missing file nor the folder raises a warning.
        QVERIFY(avertissements.isEmpty());
    }

    void lecture_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("valeur");
        // Spaces around a value are trimmed, but tabs are kept (next row).
        QTest::newRow("espaces") << "[A]"
                                 << "[A]  mot  \r\n"
                                 << "mot";
        QTest::newRow("tabulation gardée") << "[A]"
                                           << "[A]\tmot\t\r\n"
                                           << "\tmot\t";
        // With no CR LF after it, the value runs to the end of the text.
        QTest::newRow("dernière ligne sans fin") << "[B]"
                                                 << "[A]1\r\n[B]deux mots"
                                                 << "deux mots";
        // The first [B] is found even inside another line's value, and the value then stops only
        // at CR LF, not at the next key.
        QTest::newRow("première occurrence") << "[B]"
                                             << "[A]x[B]dans A\r\n[B]vrai\r\n"
                                             << "dans A";
        QTest::newRow("absente") << "[C]"
                                 << "[A]1\r\n"
                                 << "";
        // Keys are compared case-sensitively.
        QTest::newRow("casse comptée") << "[a]"
                                       << "[A]1\r\n"
                                       << "";
        // Only the CR LF pair ends a value; a lone CR or LF inside it is kept.
        QTest::newRow("CR et LF seuls gardés") << "[A]"
                                               << "[A]x\ry\nz\r\n[B]"
                                               << "x\ry\nz";
        QTest::newRow("texte vide") << "[A]"
                                    << ""
                                    << "";
    }
    void lecture()
    {
        QFETCH(QString, cle);
        QFETCH(QString, texte);
        QFETCH(QString, valeur);
        QCOMPARE(Fn_LitValeur(cle, texte), valeur);
        // No row of this table warns, not even an absent key or an empty text.
        QVERIFY(avertissements.isEmpty());
    }

    void cleMalformee()
    {
        // A key without its opening bracket still finds its value but warns; the two identical
        // lookups show that a warning is raised on every call, not only the first.
        const QString t = QStringLiteral("A]vu\r\n");
        QCOMPARE(Fn_LitValeur(QStringLiteral("A]"), t), QStringLiteral("vu"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("A]"), t), QStringLiteral("vu"));
        QCOMPARE(avertissements.size(), 2);
        QCOMPARE(avertissements[0], QStringLiteral("Débogage programme.|Attention : Erreur dans la clé A]\r\n"
                                                   "Le programme va néanmoins continuer."));
    }

    // An empty key names no value: the lookup warns, then returns at once with
    // nothing; the replacement leaves the text as it is.
    void cleVide()
    {
        const QString t = QStringLiteral("[A]1\r\n[B]2\r\n");
        QCOMPARE(Fn_LitValeur(QString(), t), QString());
        QCOMPARE(avertissements.size(), 1);
        // The replacement raises no warning of its own: the count stays at the one left by the
        // lookup.
        QCOMPARE(Fn_RemplaceValeur(QString(), t, QStringLiteral("x")), t);
        QCOMPARE(avertissements.size(), 1);
    }

    void remplacement_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("attendu");
        // Only the first occurrence changes; everything between the key and the CR LF is replaced,
        // and the leading space of the new value is kept.
        QTest::newRow("première de deux") << "[A]"
                                          << "[A]1\r\n[A]2\r\n"
                                          << " neuf"
                                          << "[A] neuf\r\n[A]2\r\n";
        // Without a final line end, the value up to the end of the text is replaced and no CR LF
        // is added.
        QTest::newRow("sans fin de ligne") << "[B]"
                                           << "[A]1\r\n[B]2"
                                           << "3"
                                           << "[A]1\r\n[B]3";
        // An absent key, or an empty text (next row), returns the text unchanged.
        QTest::newRow("absente") << "[C]"
                                 << "[A]1\r\n"
                                 << "3"
                                 << "[A]1\r\n";
        QTest::newRow("texte vide") << "[A]"
                                    << ""
                                    << "3"
                                    << "";
        // An empty value leaves the key followed directly by its line end.
        QTest::newRow("valeur vidée") << "[A]"
                                      << "[A]long texte\r\n[B]"
                                      << ""
                                      << "[A]\r\n[B]";
    }
    void remplacement()
    {
        QFETCH(QString, cle);
        QFETCH(QString, texte);
        QFETCH(QString, valeur);
        QFETCH(QString, attendu);
        QCOMPARE(Fn_RemplaceValeur(cle, texte, valeur), attendu);
    }

    void codec()
    {
        // Every byte survives a decode/encode round trip; unknown characters become '?'.
        QByteArray tous;
        // char(i) for i above 127 may be negative where char is signed, but it still stores the
        // intended byte, so all 256 byte values are covered.
        for (int i = 0; i < 256; ++i)
            tous += char(i);
        QCOMPARE(Cp1252::encode(Cp1252::decode(tous)), tous);
        // A character Windows-1252 lacks becomes a single '?', while Œ, which it has, encodes to
        // its one byte.
        QCOMPARE(Cp1252::encode(QStringLiteral("a\u4e2d\u0152")), QByteArray("a?\x8c"));
    }

    void sauvegardeImpossible()
    {
        // Saving returns false when the target folder does not exist.
        QVERIFY(!SauveScript(dir.filePath(QStringLiteral("absent/f.txt")), QStringLiteral("[A]1\r\n")));
    }
};

// QTEST_MAIN supplies main(); the moc include that follows is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(TestScript)
#include "tst_script.moc"
