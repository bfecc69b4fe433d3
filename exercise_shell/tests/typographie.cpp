// Typed answers against expected ones: the typography folded first, then the
// kind's tolerances.
#include "exercise_shell/core/Typographie.h"
#include <QtTest>

// Qt Test fixture for Fn_ReponseEgale: each row compares a typed answer with an expected one under
// a tolerance set whose ligature, accent and case flags come from the row, checking the result in
// both directions. A second test passes a kind's own normalisation function and shows that it
// receives text whose typography is already folded.
class Typographie : public QObject
{
    Q_OBJECT
private slots:
    void comparaison_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<bool>("ligatures");
        QTest::addColumn<bool>("accents");
        QTest::addColumn<bool>("majuscules");
        QTest::addColumn<bool>("egal");
        // U+00A0 is the no-break space and U+202F the narrow no-break space; the rows show both
        // treated like an ordinary space or like no space.
        const QString nbsp(QChar(0x00A0)), fine(QChar(0x202F));
        // Curly, opening and letter apostrophes all match the plain '\''.
        QTest::newRow("apostrophe courbe")
            << "l'école" << QString::fromUtf8("l’école") << false << false << false << true;
        QTest::newRow("apostrophe ouvrante")
            << "aujourd'hui" << QString::fromUtf8("aujourd‘hui") << false << false << false << true;
        QTest::newRow("lettre apostrophe")
            << "l'arbre" << QString::fromUtf8("lʼarbre") << false << false << false << true;
        // French guillemets match plain double quotes whatever space sits inside them: no-break,
        // narrow, none or ordinary.
        QTest::newRow("guillemets insécables")
            << "\"Bonjour\"" << QString::fromUtf8("«") + nbsp + "Bonjour" + nbsp + QString::fromUtf8("»") << false
            << false << false << true;
        QTest::newRow("guillemets espaces fines")
            << "\"Bonjour\"" << QString::fromUtf8("«") + fine + "Bonjour" + fine + QString::fromUtf8("»") << false
            << false << false << true;
        QTest::newRow("guillemets collés")
            << "\"oui\"" << QString::fromUtf8("«oui»") << false << false << false << true;
        QTest::newRow("guillemets anglais")
            << "\"oui\"" << QString::fromUtf8("“oui”") << false << false << false << true;
        QTest::newRow("guillemets, espaces ordinaires")
            << "il dit \"oui\"" << QString::fromUtf8("il dit « oui »") << false << false << false << true;
        // A no-break or narrow space before !, ?, ; or : matches an ordinary space, but a missing
        // space does not match.
        QTest::newRow("insécable avant !") << "Bonjour !"
                                           << "Bonjour" + nbsp + "!" << false << false << false << true;
        QTest::newRow("fine avant ?") << "Qui est-ce ?"
                                      << "Qui est-ce" + fine + "?" << false << false << false << true;
        QTest::newRow("insécable avant ;") << "oui ; non"
                                           << "oui" + nbsp + "; non" << false << false << false << true;
        QTest::newRow("insécable avant :") << "note : bien"
                                           << "note" + fine + ": bien" << false << false << false << true;
        QTest::newRow("espace manquante avant !") << "Bonjour!"
                                                  << "Bonjour" + nbsp + "!" << false << false << false << false;
        // Non-breaking and typographic hyphens match '-', while an en dash does not.
        QTest::newRow("trait d'union insécable")
            << "peut-être" << QString::fromUtf8("peut‑être") << false << false << false << true;
        QTest::newRow("trait d'union typographique")
            << "arc-en-ciel" << QString::fromUtf8("arc‐en‐ciel") << false << false << false << true;
        QTest::newRow("tiret n'est pas trait d'union")
            << "a-b" << QString::fromUtf8("a–b") << false << false << false << false;
        // œ matches "oe" only when ligatures are tolerated; with that tolerance, Œ matches both
        // "Oe" and "OE".
        QTest::newRow("oe sans tolérance") << "coeur" << QString::fromUtf8("cœur") << false << false << false << false;
        QTest::newRow("oe toléré") << "coeur" << QString::fromUtf8("cœur") << true << false << false << true;
        QTest::newRow("ae toléré") << "ex aequo" << QString::fromUtf8("ex æquo") << true << false << false << true;
        QTest::newRow("Oe capitale") << "Oeuvre" << QString::fromUtf8("Œuvre") << true << false << false << true;
        QTest::newRow("OE capitales") << "OEUVRE" << QString::fromUtf8("ŒUVRE") << true << false << false << true;
        QTest::newRow("mot faux reste faux") << "chien" << QString::fromUtf8("chat") << true << true << true << false;
        // the typography first, then the kind's accents and case
        QTest::newRow("accents tolérés ensuite")
            << "l'ecole" << QString::fromUtf8("l’école") << false << true << false << true;
        QTest::newRow("accents non tolérés")
            << "l'ecole" << QString::fromUtf8("l’école") << false << false << false << false;
        QTest::newRow("majuscules tolérées")
            << "L'ARBRE" << QString::fromUtf8("l’arbre") << false << false << true << true;
        // Even with both accent and case tolerance on, "ecole" does not match "École": the capital
        // keeps its accent.
        QTest::newRow("majuscule accentuée non pliée")
            << "ecole" << QString::fromUtf8("École") << false << true << true << false;
        // Blanks at either end of the typed answer are ignored.
        QTest::newRow("blancs aux bouts") << "  chat "
                                          << "chat" << false << false << false << true;
    }
    void comparaison()
    {
        QFETCH(QString, tape);
        QFETCH(QString, attendu);
        QFETCH(bool, ligatures);
        QFETCH(bool, accents);
        QFETCH(bool, majuscules);
        QFETCH(bool, egal);
        ToleranceSaisie t;
        t.ligatures = ligatures;
        t.accents = accents;
        t.majuscules = majuscules;
        QCOMPARE(Fn_ReponseEgale(tape, attendu, t), egal);
        // Folding is applied to both sides, so swapping the arguments gives the same answer.
        QCOMPARE(Fn_ReponseEgale(attendu, tape, t), egal); // the same both ways
    }
    void toleranceDuGenre()
    {
        // A kind's own normalisation sees the folded text: here '-' and '\'' as spaces.
        auto genre = [](const QString &s) {
            QString r = s;
            r.replace(u'-', u' ').replace(u'\'', u' ');
            return r.simplified();
        };
        // The non-breaking hyphen and the curly apostrophe reach the function already folded to
        // '-' and '\'', so they become spaces and match the typed text.
        QVERIFY(Fn_ReponseEgale(QStringLiteral("peut etre l ami"), QString::fromUtf8("peut‑etre l’ami"), false, genre));
        // Without the kind's function, the typed spaces still differ from the folded hyphen and
        // apostrophe.
        QVERIFY(!Fn_ReponseEgale(QStringLiteral("peut etre l ami"), QString::fromUtf8("peut‑etre l’ami"), false));
    }
};

// Runs the tests without creating an application object; the comparisons here need none.
QTEST_APPLESS_MAIN(Typographie)
#include "typographie.moc"
