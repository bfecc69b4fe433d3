/*
 * Checks the shared helper functions, most of them through data-driven rows. It covers string
 * search and replace, list lookups that ignore case, list-widget selection, three rounding modes
 * and their clamping at integer bounds, and random choice of a sound file from a family. It also
 * covers closing registered windows by object name, serial day numbers and twip conversion. No
 * state is shared between test functions: windows and temporary folders live only inside the
 * function that makes them.
 */
#include "common/core/Dates.h"
#include "common/core/FicGestion.h"
#include "common/ui/ProceduresBase.h"
#include "common/ui/Son.h"
#include "common/ui/Plateforme.h"

#include <QListWidget>
#include <QWidget>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

class TestUtilitaires : public QObject
{
    Q_OBJECT
private slots:
    void dernierePosition_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("cherche");
        QTest::addColumn<int>("position");
        QTest::newRow("barre finale") << "C:\\A\\B\\"
                                      << "\\" << 7;
        QTest::newRow("absent") << "abc"
                                << "x" << 0;
        // Overlapping matches count, so the last aa in aaaa starts at 3, not at 1.
        QTest::newRow("chevauchement") << "aaaa"
                                       << "aa" << 3;
        // Matching is case-sensitive: the final A is not an a.
        QTest::newRow("casse") << "abcA"
                               << "a" << 1;
    }
    void dernierePosition()
    {
        QFETCH(QString, texte);
        QFETCH(QString, cherche);
        QFETCH(int, position);
        QCOMPARE(Fn_DernierePosition(texte, cherche), position);
    }

    void remplace_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("cherche");
        QTest::addColumn<QString>("par");
        QTest::addColumn<QString>("attendu");
        // The inserted text is not searched again, so each of the three a's becomes aa once.
        QTest::newRow("doublement") << "aaa"
                                    << "a"
                                    << "aa"
                                    << "aaaaaa";
        // Replaces a one-character marker with the two-character CR LF.
        QTest::newRow("saut de ligne") << "un¬deux¬"
                                       << "¬"
                                       << "\r\n"
                                       << "un\r\ndeux\r\n";
        // Matches are taken left to right without overlap, so aaaa holds two aa.
        QTest::newRow("sans chevauchement") << "aaaa"
                                            << "aa"
                                            << "b"
                                            << "bb";
        QTest::newRow("casse") << "Aa"
                               << "a"
                               << "x"
                               << "Ax";
    }
    void remplace()
    {
        QFETCH(QString, texte);
        QFETCH(QString, cherche);
        QFETCH(QString, par);
        QFETCH(QString, attendu);
        QCOMPARE(Fn_Remplace(texte, cherche, par), attendu);
    }

    void recherches_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("exact");
        QTest::addColumn<QList<int>>("debut"); // acceptable answers of the prefix search
        const QStringList l{"Albert", "Bernard", "Claire", "Clément", "Zoé"};
        // -1 means not found for both searches; an empty list finds nothing.
        QTest::newRow("vide") << QStringList() << "a" << -1 << QList<int>{-1};
        QTest::newRow("un seul, autre casse") << QStringList{"Paul"} << "PAUL" << 0 << QList<int>{0};
        // A text made only of spaces matches neither search.
        QTest::newRow("espaces") << l << "   " << -1 << QList<int>{-1};
        QTest::newRow("premier") << l << "albert" << 0 << QList<int>{0};
        QTest::newRow("dernier") << l << "Zoé" << 4 << QList<int>{4};
        // A prefix shared by two entries gives no exact match, and either entry is an accepted
        // answer of the prefix search.
        QTest::newRow("début commun") << l << "Cl" << -1 << QList<int>{2, 3};
        QTest::newRow("absent") << l << "Marc" << -1 << QList<int>{-1};
    }
    void recherches()
    {
        QFETCH(QStringList, liste);
        QFETCH(QString, texte);
        QFETCH(int, exact);
        QFETCH(QList<int>, debut);
        QCOMPARE(Fn_ChercheDansListe(liste, texte), exact);
        QVERIFY(debut.contains(Fn_ChercheDebutDansListe(liste, texte)));
    }

    void selectionneDansListe()
    {
        QListWidget l;
        l.addItems({"a", "b", "a"});
        // The list holds a duplicate so that the row chosen shows which end the search starts
        // from.
        SelectionneDansListe(QStringLiteral("a"), &l);
        QCOMPARE(l.currentRow(), 2); // searched from the end
        SelectionneDansListe(QStringLiteral("A"), &l);
        QCOMPARE(l.currentRow(), -1); // exact comparison
    }

    void arrondis_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("bancaire");
        QTest::addColumn<int>("loinDeZero");
        QTest::addColumn<int>("superieur");
        // Bankers' rounding sends halves to the even neighbour (2.5 to 2, 3.5 to 4),
        // away-from-zero sends them outward, and the upper mode sends them toward plus infinity,
        // so -2.5 gives -2.
        QTest::newRow("2,5") << 2.5 << 2 << 3 << 3;
        QTest::newRow("3,5") << 3.5 << 4 << 4 << 4;
        QTest::newRow("-2,5") << -2.5 << -2 << -3 << -2;
        // 62.5 is exact in binary, so this row tests the half case itself and not a nearby value.
        QTest::newRow("62,5") << 62.5 << 62 << 63 << 63;
        // Away from halves, all three modes agree.
        QTest::newRow("1,4") << 1.4 << 1 << 1 << 1;
    }
    void arrondis()
    {
        QFETCH(double, x);
        QFETCH(int, bancaire);
        QFETCH(int, loinDeZero);
        QFETCH(int, superieur);
        QCOMPARE(int(Fn_ArrondiBancaire(x)), bancaire);
        QCOMPARE(int(Fn_ArrondiLoinDeZero(x)), loinDeZero);
        QCOMPARE(int(Fn_ArrondiSuperieur(x)), superieur);
    }

    // Numbers far beyond the integer types (a settings file holding
    // "[VERT]9999999999999999999999") stop at the types' bounds.
    void horsBornes_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("arrondi");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("entier");
        // Each rounding mode clamps to the qint64 bounds, and Fn_Entier clamps the text form to
        // the int bounds.
        QTest::newRow("1e22") << 1e22 << std::numeric_limits<qint64>::max() << "9999999999999999999999"
                              << std::numeric_limits<int>::max();
        QTest::newRow("-1e22") << -1e22 << std::numeric_limits<qint64>::min() << "-9999999999999999999999"
                               << std::numeric_limits<int>::min();
        // 2^63 is one past the largest qint64 yet still gives that maximum; the text 3000000000
        // exceeds int and gives int's maximum.
        QTest::newRow("2^63") << 9223372036854775808.0 << std::numeric_limits<qint64>::max() << "3000000000"
                              << std::numeric_limits<int>::max();
        // NaN rounds to 0 in all three modes, and the text 1e400 is expected to give 1, not a
        // bound.
        QTest::newRow("NaN") << std::nan("") << qint64(0) << "1e400" << 1;
    }
    void horsBornes()
    {
        QFETCH(double, x);
        QFETCH(qint64, arrondi);
        QFETCH(QString, texte);
        QFETCH(int, entier);
        // The results are compared as qint64, the type of the expected column.
        QCOMPARE(qint64(Fn_ArrondiBancaire(x)), arrondi);
        QCOMPARE(qint64(Fn_ArrondiLoinDeZero(x)), arrondi);
        QCOMPARE(qint64(Fn_ArrondiSuperieur(x)), arrondi);
        QCOMPARE(Fn_Entier(texte), entier);
    }

    void sonAleatoire()
    {
        QTemporaryDir d;
        // The files are created empty: only their names matter to these checks.
        auto cree = [&](const char *n) { QFile(d.filePath(QString::fromLatin1(n))).open(QIODevice::WriteOnly); };
        // An empty folder yields an empty string.
        QCOMPARE(Fn_SonAleatoire(d.path() + QStringLiteral("/"), QStringLiteral("bilan")), QString());
        cree("bilan01.wav");
        cree("bilan123.wav"); // three more characters: not of the family
        // The wrong extension keeps it out, and echec01 belongs to another family.
        cree("bilanx.txt");
        cree("echec01.wav");
        // With one member, every draw must return that file as the folder followed by its name.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(Fn_SonAleatoire(d.path() + QStringLiteral("/"), QStringLiteral("bilan")),
                     d.path() + QStringLiteral("/bilan01.wav"));
        // A one-character suffix and no suffix at all are family members, while bilan123 stays
        // out.
        cree("bilan2.wav");
        cree("bilan.wav");
        QSet<QString> vus;
        // 200 draws must show exactly the three members and nothing else.
        for (int i = 0; i < 200; ++i)
            vus << Fn_NomFichier(Fn_SonAleatoire(d.path() + QStringLiteral("/"), QStringLiteral("bilan")));
        QCOMPARE(vus, (QSet<QString>{"bilan01.wav", "bilan2.wav", "bilan.wav"}));
    }

    void dechargeFenetre()
    {
        QWidget premiere, seconde, troisieme;
        premiere.setObjectName(QStringLiteral("Pupitre"));
        seconde.setObjectName(QStringLiteral("Journal"));
        troisieme.setObjectName(QStringLiteral("Journal"));
        // Registers the three windows in creation order, two of them sharing the name Journal.
        for (QWidget *w : {&premiere, &seconde, &troisieme}) {
            EnregistreFenetre(w);
            w->show();
        }
        DechargeFenetre(QStringLiteral("Journal")); // the most recent of that name
        // The older window of the same name stays open.
        QVERIFY(seconde.isVisible());
        QVERIFY(!troisieme.isVisible());
        DechargeFenetre(QStringLiteral("Pupitre")); // the first window is never closed here
        QVERIFY(premiere.isVisible());
    }

    // Serial day numbers as the stored files write them: the origin, the
    // missing 29 February 1900 of old spreadsheets plays no part (the count is
    // the calendar's), rounding of the time of day halves to even.
    void joursSerie_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<long long>("jour");
        QTest::newRow("origine") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0LL;
        // Counted by the real calendar: 31 December 1899 is day 1, 1 January day 2, 1 February day
        // 33, and 1 March day 61.
        QTest::newRow("1900") << QDateTime(QDate(1900, 3, 1), QTime(0, 0)) << 61LL;
        QTest::newRow("2024") << QDateTime(QDate(2024, 3, 5), QTime(9, 0)) << 45356LL;
        // 4 March 2024 is day 45355, so its noon is 45355.5 and rounds to even 45356; noon on 5
        // March, 45356.5, also rounds to even 45356.
        QTest::newRow("midi pair") << QDateTime(QDate(2024, 3, 4), QTime(12, 0)) << 45356LL;
        QTest::newRow("midi impair") << QDateTime(QDate(2024, 3, 5), QTime(12, 0)) << 45356LL;
        // 18:00 is 45356.75, which rounds up to 45357.
        QTest::newRow("soir") << QDateTime(QDate(2024, 3, 5), QTime(18, 0)) << 45357LL;
    }
    void joursSerie()
    {
        QFETCH(QDateTime, moment);
        QFETCH(long long, jour);
        QCOMPARE(Fn_JourSerie(moment), jour);
        // Turning the day back into a date and then into a day again must give the same number.
        QCOMPARE(Fn_JourDeDate(Fn_DateDeJour(jour)), jour);
    }
    void momentsSerie()
    {
        // An invalid date gives -1.
        QCOMPARE(Fn_JourDeDate(QDate()), -1LL);
        // The fraction .75 of a day is 18:00.
        QCOMPARE(Fn_MomentDeJourSerie(45356.75), QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
        // For -1.5 the day is the floor, -2 (28 December), and the fraction 0.5 counts forward
        // from it to noon.
        QCOMPARE(Fn_MomentDeJourSerie(-1.5), QDateTime(QDate(1899, 12, 28), QTime(12, 0)));
    }
    void twips()
    {
        // These values fit 15 twips per pixel: 10185 / 15 = 679 and 7620 / 15 = 508; the other
        // way, 2 pixels give 30 twips.
        QCOMPARE(Tw(15), 1);
        QCOMPARE(Tw(10185), 679);
        QCOMPARE(Tw(7620), 508);
        QCOMPARE(Fn_PixelsEnTwips(2), 30.0);
    }
};

QTEST_MAIN(TestUtilitaires)
#include "tst_utilitaires.moc"
