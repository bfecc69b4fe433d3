/*
 * Checks the text scrambler: Fn_Decrypte against fixed hexadecimal vectors and malformed input,
 * round trips through the salted Fn_Crypte, empty input, the range of the salt, and the key stream
 * of Fn_Brouille. The tests show Fn_Crypte putting a random salt in front of the text, scrambling
 * with Fn_Brouille and writing each Windows-1252 code as two upper-case hex digits. Fn_Decrypte
 * undoes all of it.
 */
#include "common/core/Cp1252.h"
#include "common/core/Crypte.h"

#include <QtTest>

// The scrambled texts below were made once, by hand from the scrambler's
// definition, and stand for files written by existing installations.
static const QString kCle = QStringLiteral("Tq#8m!Pv=Lb°Wn");

class TestCrypte : public QObject
{
    Q_OBJECT
private slots:
    void vecteursDeReference_data()
    {
        QTest::addColumn<QString>("hexa");
        QTest::addColumn<QString>("clair");
        QTest::newRow("mot de passe") << "FBF4FEF4CDB5C7F5AFDCE622D6ECC1"
                                      << "motdepasse";
        QTest::newRow("accent") << "EBCE9C87D282C768"
                                << "Zoé";
        // Trailing CR LF, surrounding spaces and lower-case digits all decode to the same text.
        QTest::newRow("CR LF finaux") << "EBCE9C87D282C768\r\n\r\n"
                                      << "Zoé";
        QTest::newRow("espaces autour") << "  EBCE9C87D282C768 "
                                        << "Zoé";
        QTest::newRow("minuscules") << "ebce9c87d282c768"
                                    << "Zoé";
        QTest::newRow("vide") << ""
                              << "";
        // A non-hex pair or an odd count of digits gives an empty string, never part of the text.
        QTest::newRow("pas hexadécimal") << "EBCE9C87D2XYC768"
                                         << "";
        QTest::newRow("nombre impair") << "EBCE9C87D282C76"
                                       << "";
    }
    void vecteursDeReference()
    {
        QFETCH(QString, hexa);
        QFETCH(QString, clair);
        QCOMPARE(Fn_Decrypte(hexa, kCle), clair);
    }

    void allerRetour_data()
    {
        QTest::addColumn<QString>("clair");
        QTest::newRow("10 caractères") << "Secret1234";
        QTest::newRow("Windows-1252") << "Œuvre € ça";
        QTest::newRow("script") << "[ELV_IMPRIMER]1\r\n[ENS_GERER_BILANS]1\r\n";
        QTest::newRow("long") << QString(600, QLatin1Char('x'));
    }
    void allerRetour()
    {
        QFETCH(QString, clair);
        const QString a = Fn_Crypte(clair, kCle);
        const QString b = Fn_Crypte(clair, kCle);
        // For "Secret1234" this is (10 + 5) × 2 = 30 hex digits.
        QCOMPARE(a.size(), (clair.size() + 5) * 2); // five salt characters
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(a).hasMatch());
        // Each call draws a new salt, so the same text scrambles differently every time.
        QVERIFY(a != b); // salted
        QCOMPARE(Fn_Decrypte(a, kCle), clair);
        QCOMPARE(Fn_Decrypte(b, kCle), clair);
    }

    void videOuEspaces()
    {
        QCOMPARE(Fn_Crypte(QString(), kCle), QString());
        // Text made only of spaces counts as empty.
        QCOMPARE(Fn_Crypte(QStringLiteral("    "), kCle), QString());
    }

    void selImprimable()
    {
        // A fixed seed makes the 50 draws the same on every run.
        Fn_GraineCrypte(42);
        for (int n = 0; n < 50; ++n) {
            const QString a = Fn_Crypte(QStringLiteral("x"), kCle);
            // Unscramble without dropping the salt: codes 32 to 123.
            QString octets;
            // Each hex pair is turned back into the character of that Windows-1252 code.
            // Fn_Brouille applied again then restores the salted text, whose first five characters
            // are the salt.
            for (int i = 0; i < a.size(); i += 2)
                octets += Cp1252::caractere(a.mid(i, 2).toInt(nullptr, 16));
            const QString clair = Fn_Brouille(octets, kCle);
            for (int i = 0; i < 5; ++i) {
                const int c = Cp1252::code(clair[i]);
                QVERIFY(c >= 32 && c <= 123);
            }
            QCOMPARE(clair.mid(5), QStringLiteral("x"));
        }
        Fn_GraineCrypte(0);
    }

    void fluxDeCle()
    {
        // Character 255 is combined with 255 - 0, character 256 with 255 - 1.
        const QString zeros(256, QChar(0));
        // With zero input and a key of code 1, each output code is the key stream's value XOR 1.
        // The expected values fit 255 minus the 1-based position modulo 255: position 1 gives 254,
        // 255 gives 255, and 256 gives 254 again.
        const QString b = Fn_Brouille(zeros, QStringLiteral("\x01"));
        QCOMPARE(Cp1252::code(b[254]), 255 ^ 1);
        QCOMPARE(Cp1252::code(b[255]), 254 ^ 1);
        QCOMPARE(Cp1252::code(b[0]), 254 ^ 1);
        QCOMPARE(Cp1252::code(b[1]), 253 ^ 1);
        // Scrambling twice with the same key gives the input back.
        QCOMPARE(Fn_Brouille(b, QStringLiteral("\x01")), zeros);
    }
};

QTEST_MAIN(TestCrypte)
#include "tst_crypte.moc"
