// The viewer's rules without windows: reading the results files, the summary
// table and export, the histogram's data, the per-exercise statistics, the
// home's profiles, rights and member list, the year reset.
#include "results_viewer/core/AccueilDonnees.h"
#include "results_viewer/core/Histo.h"
#include "results_viewer/tests/Installation.h"
#include "common/core/Nombres.h"
#include "common/rtf/RtfEcrivain.h"
#include "results_viewer/core/StatExoDonnees.h"
#include "results_viewer/core/Synthese.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QProcess>

namespace
{
// The decimal point that most calls below take as their separator; rows that need a comma pass one
// explicitly.
const QChar P = QLatin1Char('.');
// Turns a calendar date into the day number that ParametresVue uses for its start and end bounds,
// so the periods below can be written as plain dates.
long long jour(int a, int m, int j) { return Fn_JourDeDate(QDate(a, m, j)); }

// Builds the view parameters for one results file over a period. The age difference is kept both
// as text and in hundredths of a year: the default 6 months gives 6 / 12 * 100 = 50, the same
// tolerance the "6 mois" row of moyenneDeReference uses.
ParametresVue parametres(const QString &fichier, long long debut, long long fin, bool comparatif = false, int mois = 6)
{
    ParametresVue p;
    p.fichier = fichier;
    p.debut = debut;
    p.fin = fin;
    p.nom = QStringLiteral("Jean DUPONT");
    p.profil = QStringLiteral("ENS");
    p.comparatif = comparatif;
    p.differenceAge = QString::number(mois);
    p.toleranceCentiemes = int(Fn_ArrondiBancaire(mois / 12.0 * 100.0));
    return p;
}
}

// Qt Test class for the viewer's non-window rules; each private slot is a test function, and each
// "_data" slot feeds rows to the slot of the same name without the suffix.
class TestRevueLogique : public QObject
{
    Q_OBJECT
    std::unique_ptr<Installation> inst;
    // Path of the one results file most tests write and then read: the results folder, one fixed
    // identifier, then the results suffix.
    QString bilan() const { return Chemins().dossierBilans + QStringLiteral("AAAA-0000-0000-0001") + kSuffixeBilan; }

private slots:
    // Qt Test calls init before every test function, so each test starts from its own
    // Installation.
    void init()
    {
        // Assigning the unique_ptr destroys the previous test's Installation before this one is
        // prepared.
        inst = std::make_unique<Installation>();
        inst->prepare();
        // The receiver answers every message with Ok, so any message the code under test raises is
        // acknowledged and the test goes on.
        DefinitRecepteurMessages(
            [](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
    }

    // Rows of value, integer digits and expected text, all with two decimals. 8.125 shows as 8.13.
    // 9.995 carries into "10.00", wider than its two integer digits. With 0 integer digits, 0.5
    // loses its leading zero and shows as ".50". 8.3 with 2 digits is zero-padded to "08.30".
    void formats_data()
    {
        QTest::addColumn<double>("valeur");
        QTest::addColumn<int>("entiers");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("moitié exacte") << 8.125 << 1 << "8.13";
        QTest::newRow("moitié écrite, binaire en dessous") << 0.145 << 1 << "0.15";
        QTest::newRow("retenue") << 9.995 << 2 << "10.00";
        QTest::newRow("sous 1 sans chiffre") << 0.5 << 0 << ".50";
        QTest::newRow("zéro") << 0.0 << 0 << ".00";
        QTest::newRow("deux chiffres") << 8.3 << 2 << "08.30";
        QTest::newRow("pas une moitié") << 7.124999 << 1 << "7.12";
    }
    // Each row is checked twice: once with the point, and once with a comma, where the expected
    // text is the same string with its separator swapped.
    void formats()
    {
        QFETCH(double, valeur);
        QFETCH(int, entiers);
        QFETCH(QString, attendu);
        QCOMPARE(Fn_Format(valeur, entiers, 2, P), attendu);
        QCOMPARE(Fn_Format(valeur, entiers, 2, QLatin1Char(',')), QString(attendu).replace(P, QLatin1Char(',')));
    }

    // The expected row is what the default result line gives. Only the decimal character differs
    // between the two rows.
    void ligneDuTableau_data()
    {
        QTest::addColumn<QChar>("decimal");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("point") << QChar('.')
                               << "05-03-24 | 09.50 |  oui |    12 |     10 |    2 |     0 | 03:20 | 08.30";
        QTest::newRow("virgule") << QChar(',')
                                 << "05-03-24 | 09,50 |  oui |    12 |     10 |    2 |     0 | 03:20 | 08,30";
    }
    void ligneDuTableau()
    {
        QFETCH(QChar, decimal);
        QFETCH(QString, attendu);
        // A file holding a single default result line, read over March 2024, must give exactly one
        // table row.
        EcritLignes(bilan(), {LigneResultat({})});
        const TableauSynthese t =
            Fn_TableauSynthese(parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31)), false, decimal);
        QCOMPARE(t.lignes, QStringList{attendu});
        // every "|" under one of the header's
        QList<int> colonnes, barres;
        // Collects the 1-based positions of the header's "|" characters; the next loop does the
        // same for the row, so the comparison shows the columns line up.
        for (int i = 0; i < kEnteteSynthese.size(); ++i)
            if (kEnteteSynthese[i] == QLatin1Char('|')) colonnes << i + 1;
        for (int i = 0; i < attendu.size(); ++i)
            if (attendu[i] == QLatin1Char('|')) barres << i + 1;
        QCOMPARE(barres, colonnes);
        // Pins the eight separator columns, so a change in any column width shows up here as well
        // as in the header.
        QCOMPARE(colonnes, (QList<int>{10, 18, 25, 33, 42, 49, 57, 65}));
        // One line whose score shows as 08.30 gives an average of 8.30, written with the same
        // decimal character as the rows.
        QCOMPARE(t.moyenne, QStringLiteral("Moyenne : 8") + decimal + QStringLiteral("30/10"));
    }

    void periodeScoresEtEvaluations()
    {
        // Five lines: one before and one after March, the two bounds, and a mid-month line whose
        // evaluation flag is 0.
        EcritLignes(
            bilan(),
            {LigneResultat({{kCleDateRealisation, QStringLiteral("2024-02-29")}}), // before
             LigneResultat({{kCleDateRealisation, QStringLiteral("2024-03-01")}, {kCleScore, QStringLiteral("120")}}),
             LigneResultat({{kCleDateRealisation, QStringLiteral("2024-03-15")},
                            {kCleFlagEvaluation, QStringLiteral("0")},
                            {kCleScore, QStringLiteral("50")}}),
             LigneResultat({{kCleDateRealisation, QStringLiteral("2024-03-31")}, {kCleScore, QStringLiteral("81")}}),
             LigneResultat({{kCleDateRealisation, QStringLiteral("2024-04-01")}})}); // after
        const ParametresVue p = parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31));
        TableauSynthese t = Fn_TableauSynthese(p, false, P);
        QCOMPARE(t.lignes.size(), 3);                             // both ends included
        // A raw score of 120 is capped at 10.00 on the row.
        QVERIFY(t.lignes[0].endsWith(QStringLiteral("| 10.00"))); // 120 shown as 10
        QVERIFY(t.lignes[1].contains(QStringLiteral("|  non |")));
        QCOMPARE(t.moyenne, QStringLiteral("Moyenne : 7.70/10")); // (10 + 5 + 8.1) / 3
        t = Fn_TableauSynthese(p, true, P);
        QCOMPARE(t.lignes.size(), 2);
        // Only the two evaluation lines remain, 10 and 8.1, and (10 + 8.1) / 2 gives 9.05.
        QCOMPARE(t.moyenne, QStringLiteral("Moyenne : 9.05/10"));
        // a start after the end selects nothing
        t = Fn_TableauSynthese(parametres(bilan(), jour(2024, 4, 1), jour(2024, 3, 1)), false, P);
        // A start on 1 April and an end on 1 March select no line, and the average text is then
        // empty rather than a zero.
        QVERIFY(t.lignes.isEmpty() && t.moyenne.isEmpty());
    }

    void moyenneSurUneMoitie()
    {
        // 81, 82, 81, 81: 8.125 shown 8.13 (halves away from zero)
        QStringList l;
        // The four raw scores show as 8.1, 8.2, 8.1 and 8.1; their sum 32.5 divided by 4 is
        // exactly 8.125.
        for (const char *s : {"81", "82", "81", "81"})
            l << LigneResultat({{kCleScore, QString::fromLatin1(s)}});
        EcritLignes(bilan(), l);
        const TableauSynthese t =
            Fn_TableauSynthese(parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31)), false, P);
        QCOMPARE(t.moyenne, QStringLiteral("Moyenne : 8.13/10"));
        // The histogram must round the same mean the same way as the table.
        const Histo h = Fn_Histo(parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31)), false, QString(), P);
        QCOMPARE(h.moyenne, QStringLiteral("Moyenne : 8.13/10"));
    }

    // Columns: lines written, rows expected in the table, whether the table reports its limit, and
    // bars in the simple and the compared histogram. The table stops at 500 and sets its flag only
    // past it, the simple histogram at 53 and the compared one at 30.
    void limites_data()
    {
        QTest::addColumn<int>("lignes");
        QTest::addColumn<int>("synthese");
        QTest::addColumn<bool>("messageSynthese");
        QTest::addColumn<int>("simple");
        QTest::addColumn<int>("compare");
        QTest::newRow("29") << 29 << 29 << false << 29 << 29;
        QTest::newRow("31") << 31 << 31 << false << 31 << 30;
        QTest::newRow("54") << 54 << 54 << false << 53 << 30;
        QTest::newRow("499") << 499 << 499 << false << 53 << 30;
        QTest::newRow("501") << 501 << 500 << true << 53 << 30;
    }
    void limites()
    {
        QFETCH(int, lignes);
        QFETCH(int, synthese);
        QFETCH(bool, messageSynthese);
        QFETCH(int, simple);
        QFETCH(int, compare);
        QStringList l;
        for (int i = 0; i < lignes; ++i)
            l << LigneResultat({{kCleScore, QString::number(i % 101)},
                                {kCleTemps, QStringLiteral("%1:00").arg(i % 60, 2, 10, QLatin1Char('0'))}});
        EcritLignes(bilan(), l);
        const ParametresVue p = parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31));
        const TableauSynthese t = Fn_TableauSynthese(p, false, P);
        QCOMPARE(t.lignes.size(), synthese);
        QCOMPARE(t.limite, messageSynthese);
        QVERIFY(t.lignes.first().endsWith(QStringLiteral("| 00.00"))); // the first ones, in file order
        QCOMPARE(Fn_Histo(p, false, QString(), P).barres.size(), simple);
        ParametresVue c = parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31), true);
        QCOMPARE(Fn_Histo(c, false, QString(), P).barres.size(), compare);
        // The three limit messages are pinned to the same 500, 53 and 30 that the rows check.
        QCOMPARE(kMessageLimiteSynthese, QStringLiteral("L'affichage est limité à 500 éléments."));
        QCOMPARE(Fn_MessageLimiteHisto(kBarresSimples),
                 QStringLiteral("L'histogramme sera limité aux 53 premiers éléments."));
        QCOMPARE(Fn_MessageLimiteHisto(kBarresComparees),
                 QStringLiteral("L'histogramme sera limité aux 30 premiers éléments."));
    }

    void lignesIllisibles()
    {
        // The default line must read correctly; each broken line below is built from it or from
        // one changed key.
        const QString bonne = LigneResultat({});
        QString sansSaut = bonne;
        // Removes every kMarqueSaut character from the copy, so that line lacks the end marker.
        sansSaut.remove(QChar(kMarqueSaut));
        // Seven lines: one cut at 40 characters, one without the marker, a non-numeric score, the
        // impossible date 30 February, an unknown key, a line with its score key repeated and
        // ended by LF alone followed by two empty CRLF lines, and a good line with no final line
        // end.
        QVERIFY(EcritOctets(
            bilan(), Cp1252::encode(bonne.left(40) + QStringLiteral("\r\n") + // cut short
                                    sansSaut + QStringLiteral("\r\n") +       // no "¬"
                                    LigneResultat({{kCleScore, QStringLiteral("beaucoup")}}) + QStringLiteral("\r\n") +
                                    LigneResultat({{kCleDateRealisation, QStringLiteral("2024-02-30")}}) +
                                    QStringLiteral("\r\n") +
                                    LigneResultat({{QStringLiteral("[INCONNUE]"), QStringLiteral("x")}}) +
                                    QStringLiteral("\r\n") + bonne + kCleScore + QStringLiteral("10") +
                                    QChar(kMarqueSaut) + QStringLiteral("\n") + // repeated key, LF only
                                    QStringLiteral("\r\n\r\n") + bonne)));      // no final line end
        const TableauSynthese t =
            Fn_TableauSynthese(parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31)), false, P);
        // the key's first place counts (as everywhere in the suite): the no-"¬" line reads
        // "[BILAN.SCORE]83" too but its date runs into the next key and is no date
        QCOMPARE(t.lignes.size(), 3);
        // Four lines are unreadable: the cut one, the one without the marker, the bad score and
        // the bad date. The unknown key and the repeated key do not make a line unreadable, and
        // the empty lines are counted as neither kind.
        QCOMPARE(t.illisibles, 4);
        // The three kept lines all end in 08.30, so the repeated line's second score of 10 is
        // ignored.
        for (const QString &l : t.lignes)
            QVERIFY2(l.endsWith(QStringLiteral("| 08.30")), qPrintable(l));
        // The count is written in words, with the plural for four lines.
        QCOMPARE(Fn_TexteIllisibles(4), QStringLiteral("4 lignes illisibles du fichier ne sont pas montrées."));
    }

    void fichierAbsentVideEtTresLong()
    {
        const ParametresVue p = parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31));
        // A missing file and an empty file both give an empty table rather than a failure.
        QVERIFY(Fn_TableauSynthese(p, false, P).lignes.isEmpty());
        QVERIFY(EcritOctets(bilan(), QByteArray()));
        QVERIFY(Fn_TableauSynthese(p, false, P).lignes.isEmpty());
        // 100 000 lines, and one line of 3 MB without a line end in the middle
        QByteArray gros;
        // One default result line, encoded with Cp1252 and ended by CRLF, repeated 50 000 times
        // before and 50 000 times after the long line.
        const QByteArray l = Cp1252::encode(LigneResultat({}) + QStringLiteral("\r\n"));
        for (int i = 0; i < 50000; ++i)
            gros += l;
        // 3 << 20 is 3 145 728 bytes of 'x' with no line end until the trailing CRLF.
        gros += QByteArray(3 << 20, 'x') + "\r\n";
        for (int i = 0; i < 50000; ++i)
            gros += l;
        QVERIFY(EcritOctets(bilan(), gros));
        QElapsedTimer t;
        t.start();
        const TableauSynthese s = Fn_TableauSynthese(p, false, P);
        // Only the first 500 rows are shown, yet the unreadable count below still includes the
        // long line, which lies after 50 000 good lines, so reading goes on past the display
        // limit.
        QCOMPARE(s.lignes.size(), 500);
        QCOMPARE(s.illisibles, 1); // the long line, read once, cut
        QVERIFY2(t.elapsed() < 20000, "the whole file is read in one pass");
    }

    // The boolean decides whether the detail carries the version line; the teacher row expects it
    // and the pupil row does not.
    void detailDuneLigne_data()
    {
        QTest::addColumn<bool>("version");
        QTest::newRow("enseignant") << true;
        QTest::newRow("élève") << false;
    }
    void detailDuneLigne()
    {
        QFETCH(bool, version);
        // A result whose description has spaces at both ends and braces, and whose version is 125.
        const Enregistrement r = Enregistrement::DeTexte(LigneResultat(
            {{kCleDescription, QStringLiteral("  Accorder {le} nom.  ")}, {kCleVersion, QStringLiteral("125")}}));
        const QString rtf = Fn_DetailRTF(r, version);
        QVERIFY(rtf.startsWith(QString::fromLatin1(RtfEcrivain::EnTete)));
        // Non-ASCII letters appear as RTF \'hh escapes of their Cp1252 code, such as \'e7 and
        // \'e9.
        QVERIFY(rtf.contains(QStringLiteral("\\fs18\\b Les accords - QCM\\fs16\\b0 \\par \r\n")));
        QVERIFY(rtf.contains(QStringLiteral("\\b Fran\\'e7ais / Cycle 3 / Grammaire / Accords\\b0\\par \r\n")));
        QVERIFY(rtf.contains(QStringLiteral("Exercice : LX-GRA-001\\par \r\n")));
        // Version 125 is written as 1.25, and the line exists only when the version flag is true.
        QCOMPARE(rtf.contains(QStringLiteral("Version : 1.25 - Valid\\'e9 - Age cibl\\'e9 : CM1 (9 ans)\\par ")),
                 version);
        QVERIFY(rtf.contains(QStringLiteral("Accorder \\{le\\} nom.\\par \r\n}"))); // trimmed, braces escaped
        // The print reference joins title and type with " - ", while the export reference joins
        // title, type and exercise with semicolons.
        QCOMPARE(Fn_ReferenceImpression(r), QStringLiteral("Les accords - QCM"));
        QCOMPARE(Fn_ReferenceExport(r), QStringLiteral("Les accords;QCM;LX-GRA-001"));
    }

    void exportLuParUnLecteurCSV()
    {
        // The second line's title holds double quotes and a semicolon, its score is 7 and its
        // evaluation flag is 0.
        EcritLignes(bilan(), {LigneResultat({}), LigneResultat({{kCleTitre, QStringLiteral("Le \"bon\" mot; ou pas")},
                                                                {kCleScore, QStringLiteral("7")},
                                                                {kCleFlagEvaluation, QStringLiteral("0")}})});
        const TableauSynthese t =
            Fn_TableauSynthese(parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31)), false, P);
        const QString fichier = inst->chemin(QStringLiteral("export.csv"));
        QVERIFY(Fn_EcritExport(fichier, t));
        const QByteArray octets = LitOctets(fichier);
        // Every header field is in double quotes and the line ends with CRLF.
        QVERIFY(
            octets.startsWith("\"Date\",\"Age\",\"Evaluation\",\"Items\",\"Justes\",\"Erreurs\",\"Aides\",\"Temps\","
                              "\"Score\",\"Titre\",\"type\",\"Exercice\"\r\n"));
        // Splitting on LF leaves the CR at the end of each line; the first data line is the
        // default result written as 12 quoted fields.
        QCOMPARE(octets.split('\n')[1], QByteArray("\"05-03-24\",\"09.50\",\"oui\",\"12\",\"10\",\"2\",\"0\",\"03:20\","
                                                   "\"08.30\",\"Les accords\",\"QCM\",\"LX-GRA-001\"\r"));
        // A Python interpreter, named by LX_PYTHON, parses the file with its csv module in cp1252
        // and prints the rows as JSON, so quoting is checked by an independent reader.
        QProcess py;
        py.start(QStringLiteral(LX_PYTHON),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv,json,sys\n"
                                 "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))"),
                  fichier});
        QVERIFY(py.waitForFinished(20000));
        QCOMPARE(py.exitCode(), 0);
        const QJsonArray lignes = QJsonDocument::fromJson(py.readAllStandardOutput()).array();
        // Header plus two data rows, each with 12 fields: the quotes and the semicolon in the
        // title do not split or join fields.
        QCOMPARE(lignes.size(), 3);
        for (const auto &l : lignes)
            QCOMPARE(l.toArray().size(), 12);
        const QJsonArray deux = lignes[2].toArray();
        QCOMPARE(deux[2].toString(), QStringLiteral("non"));
        // Raw score 7 shows as 00.70, and the flag 0 shows as "non".
        QCOMPARE(deux[8].toString(), QStringLiteral("00.70"));
        QCOMPARE(deux[9].toString(), QStringLiteral("Le \"bon\" mot; ou pas"));
        QCOMPARE(deux[11].toString(), QStringLiteral("LX-GRA-001"));
        // The name joins the date with underscores, the number as four uppercase hex digits
        // (0x0A1F gives 0A1F) and the name with its space turned into an underscore.
        QCOMPARE(Fn_NomExport(QDate(2024, 3, 5), 0x0A1F, QStringLiteral("Jean DUPONT")),
                 QStringLiteral("Bilan_2024_03_05_0A1F_Jean_DUPONT.csv"));
        // 7 is padded to 0007, and the "/" in "../x" becomes "_", giving ".._x".
        QCOMPARE(Fn_NomExport(QDate(2024, 3, 5), 7, QStringLiteral("../x")),
                 QStringLiteral("Bilan_2024_03_05_0007_.._x.csv"));
    }

    void pageImprimee()
    {
        EcritLignes(bilan(), {LigneResultat({})});
        const ParametresVue p = parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31));
        // The page is built from the parameters and the table already computed for them.
        const QList<LigneImprimee> page = Fn_PageSynthese(p, Fn_TableauSynthese(p, false, P));
        QStringList textes;
        for (const LigneImprimee &l : page)
            textes << l.texte;
        // Expected page: name, period in day/month/year form, a blank line, the header with a
        // reference column, one row, a blank line and the average.
        QCOMPARE(
            textes,
            (QStringList{
                QStringLiteral("Jean DUPONT"), QStringLiteral("Bilan de la période du 01/03/2024 au 31/03/2024"),
                QString(), kEnteteSynthese + QStringLiteral(" | Référence"),
                QStringLiteral(
                    "05-03-24 | 09.50 |  oui |    12 |     10 |    2 |     0 | 03:20 | 08.30    | Les accords - QCM"),
                QString(), QStringLiteral("Moyenne : 8.30/10")}));
        QCOMPARE(textes[3].indexOf(QStringLiteral(" | Réf")) + 2, 76); // the extra "|" in column 76
        QCOMPARE(textes[4].indexOf(QStringLiteral("    | Les")) + 5, 76);
    }

    // Months become hundredths of a year, months / 12 * 100: 3 gives 25 and 9 gives 75. Halves go
    // to the even neighbour: 1.5 gives 12.5, which becomes 12, and 4.5 gives 37.5, which becomes
    // 38.
    void toleranceEnCentiemes_data()
    {
        QTest::addColumn<QString>("mois");
        QTest::addColumn<int>("centiemes");
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("3") << "3" << 25;
        QTest::newRow("6") << "6" << 50;
        QTest::newRow("9") << "9" << 75;
        QTest::newRow("1,5 mois: 12,5 -> 12") << "1.5" << 12;
        QTest::newRow("4,5 mois: 37,5 -> 38") << "4.5" << 38;
    }
    void toleranceEnCentiemes()
    {
        QFETCH(QString, mois);
        QFETCH(int, centiemes);
        // The tolerance is read from a "[DIFFERENCE_AGE]" line of text, with the month count as
        // its value.
        QCOMPARE(
            Fn_LitParametresVue(QStringLiteral("[DIFFERENCE_AGE]") + mois + QStringLiteral("\r\n")).toleranceCentiemes,
            centiemes);
    }

    // With age 950 and a tolerance of 50 hundredths, classes 09.00 to 10.00 count: 2 + 3 + 4 + 5 +
    // 6 = 20 pupils and a total of 1470, which gives 73.5, shown as 7.35. A tolerance of 0 keeps
    // 09.50 alone (4 pupils, 292, 7.30). A tolerance of 100 keeps all seven classes (28 pupils,
    // 2072, 7.40).
    void moyenneDeReference_data()
    {
        QTest::addColumn<int>("tolerance");
        QTest::addColumn<QString>("bulle");
        QTest::addColumn<double>("moyenne");
        // classes 08.75 .. 10.25 hold 1..7 pupils with 70..76 each
        QTest::newRow("6 mois") << 50 << "Echantillon de 20 élève(s) - Moyenne : 7.35" << 7.35;
        QTest::newRow("0 mois") << 0 << "Echantillon de 4 élève(s) - Moyenne : 7.30" << 7.3;
        QTest::newRow("1 an") << 100 << "Echantillon de 28 élève(s) - Moyenne : 7.40" << 7.4;
    }
    void moyenneDeReference()
    {
        QFETCH(int, tolerance);
        QFETCH(QString, bulle);
        QFETCH(double, moyenne);
        QList<std::tuple<QString, int, int>> classes;
        int n = 1;
        for (const char *c : {"08.75", "09.00", "09.25", "09.50", "09.75", "10.00", "10.25"}) {
            // Each class is a tuple of name, total and pupil count; the total (69 + n) * n makes
            // its average 69 + n.
            classes.append({QString::fromLatin1(c), (69 + n) * n, n});
            ++n;
        }
        const Enregistrement stat =
            Enregistrement::DeTexte(LigneStat(QStringLiteral("LX-GRA-001"), QStringLiteral("100"), classes));
        // The second argument is the pupil's age in hundredths; the mean is checked within 1e-9
        // because it is a double.
        const Reference r = fn_TailleBarreReference(stat, 950, tolerance, P);
        QCOMPARE(r.bulle, bulle);
        QVERIFY(qAbs(r.moyenne - moyenne) < 1e-9);
        // Age 500 with 50 hundredths spans 4.50 to 5.50, where no class lies, so the tooltip stays
        // empty.
        QVERIFY(fn_TailleBarreReference(stat, 500, 50, P).bulle.isEmpty()); // no pupil: no tooltip
    }

    void histogrammeCompare()
    {
        const QString stat = Chemins().dossierBilans + kFichierStatEtablissement;
        // Two statistics lines for the same exercise: version 200 gives 100 / 1, an average of 10,
        // and version 100 gives 600 / 10, an average of 6.
        EcritLignes(
            stat,
            {LigneStat(QStringLiteral("LX-GRA-001"), QStringLiteral("200"), {{QStringLiteral("09.50"), 100, 1}}),
             LigneStat(QStringLiteral("LX-GRA-001"), QStringLiteral("100"), {{QStringLiteral("09.50"), 600, 10}})});
        // Scores 0 and 125, then a line for another exercise that keeps the default score, shown
        // as 8.3.
        EcritLignes(bilan(), {LigneResultat({{kCleScore, QStringLiteral("0")}}),
                              LigneResultat({{kCleScore, QStringLiteral("125")}}),
                              LigneResultat({{kCleIdentifiant, QStringLiteral("LX-AUTRE")}})});
        const Histo h = Fn_Histo(parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31), true), false, stat, P);
        QCOMPARE(h.barres.size(), 3);
        // A score of 0 is drawn with a height of 60 rather than 0.
        QCOMPARE(h.barres[0].hauteur, 60.0);                    // a score of 0 can still be clicked
        QCOMPARE(h.barres[1].hauteur, kHistoBase - kHistoHaut); // 125 drawn full height
        QVERIFY(h.barres[0].reference);                         // the line of version 100, not 200
        QCOMPARE(h.barres[0].bulleReference, QStringLiteral("Echantillon de 10 élève(s) - Moyenne : 6.00"));
        // The reference bar is the full height scaled by the average: full / 10 * 6.
        QCOMPARE(h.barres[0].hauteurReference, (kHistoBase - kHistoHaut) / 10.0 * 6.0);
        QVERIFY(!h.barres[2].reference);                          // no line for that exercise
        QCOMPARE(h.moyenne, QStringLiteral("Moyenne : 6.10/10")); // (0 + 10 + 8.3) / 3
        const QString detail = Fn_DetailBarre(h.barres[1], true, true, P);
        QVERIFY(detail.contains(QStringLiteral("     Score : \\b 12.50\\b0 ")));
        QVERIFY(detail.contains(
            QStringLiteral("\\i R\\'e9f\\'e9rence : Echantillon de 10 \\'e9l\\'e8ve(s) - Moyenne : 6.00\\i0 \\par")));
        QVERIFY(detail.contains(QStringLiteral("Date : \\b 2024-03-05\\b0      Items : \\b 12\\b0 ")));
    }

    // A single score of 5 gives ".50", with no leading zero as in formats. A score of 0 gives no
    // average text at all. 99 gives 9.90.
    void moyenneDuneHistogramme_data()
    {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("moyenne");
        QTest::newRow("0.5") << "5"
                             << "Moyenne : .50/10";
        QTest::newRow("0") << "0"
                           << "";
        QTest::newRow("9.9") << "99"
                             << "Moyenne : 9.90/10";
    }
    void moyenneDuneHistogramme()
    {
        QFETCH(QString, score);
        QFETCH(QString, moyenne);
        EcritLignes(bilan(), {LigneResultat({{kCleScore, score}})});
        QCOMPARE(Fn_Histo(parametres(bilan(), jour(2024, 3, 1), jour(2024, 3, 31)), false, QString(), P).moyenne,
                 moyenne);
    }

    void listeDesExercices()
    {
        // Two results files in the same folder; per exercise, the list keeps the first line found
        // at an accepted age.
        const QString a = Chemins().dossierBilans + QStringLiteral("AAAA-0000-0000-0001") + kSuffixeBilan;
        const QString b = Chemins().dossierBilans + QStringLiteral("BBBB-0000-0000-0002") + kSuffixeBilan;
        // In the first file, exercise LX-X appears at age 20.00 before a default line titled
        // "Premier".
        EcritLignes(a, {LigneResultat({{kCleElvAge, QStringLiteral("20.00")},
                                       {kCleIdentifiant, QStringLiteral("LX-X")},
                                       {kCleTitre, QStringLiteral("Trop âgé")}}),
                        LigneResultat({{kCleTitre, QStringLiteral("Premier")}})});
        // In the second file, a default line is followed by LX-X at age 09.00 and LX-Y at age
        // 03.75.
        EcritLignes(
            b, {LigneResultat({{kCleTitre, QStringLiteral("Second")}}),
                LigneResultat({{kCleElvAge, QStringLiteral("09.00")},
                               {kCleIdentifiant, QStringLiteral("LX-X")},
                               {kCleTitre, QStringLiteral("Dans l'âge")}}),
                LigneResultat({{kCleElvAge, QStringLiteral("03.75")}, {kCleIdentifiant, QStringLiteral("LX-Y")}})});
        // The establishment statistics file lies in the same folder, yet the list must still hold
        // only the two exercises below.
        EcritLignes(Chemins().dossierBilans + kFichierStatEtablissement,
                    {LigneStat(QStringLiteral("LX-GRA-001"), QStringLiteral("100"), {})});
        const ListeExercices l = Fn_ListeExercices(Chemins().dossierBilans);
        QCOMPARE(l.exercices.size(), 2);
        // The key is the category path joined with backslashes, ending with the exercise
        // identifier.
        QCOMPARE(l.exercices[0].cle, QStringLiteral("Français\\Cycle 3\\Grammaire\\Accords\\LX-GRA-001"));
        QCOMPARE(l.exercices[0].premier.Valeur(kCleTitre), QStringLiteral("Premier"));
        QCOMPARE(l.exercices[1].cle, QStringLiteral("Français\\Cycle 3\\Grammaire\\Accords\\LX-X"));
        // The 20.00 line of LX-X is passed over for the 09.00 one, and LX-Y at 03.75 is left out.
        QCOMPARE(l.exercices[1].premier.Valeur(kCleTitre), QStringLiteral("Dans l'âge"));
        // A folder where nothing was written gives an empty list.
        QCOMPARE(Fn_ListeExercices(inst->chemin(QStringLiteral("vide/"))).exercices.size(), 0);
    }

    void barresParClasse()
    {
        QList<ClasseAge> classes;
        QVERIFY(Fn_LitNomenclature(Chemins().dossierLibelles + kFichierNomenclature, classes));
        // The nomenclature holds 36 age classes; index 17 is named 09.50 and index 16 has the
        // label "9 ans".
        QCOMPARE(classes.size(), 36);
        QCOMPARE(classes[17].nom, QStringLiteral("09.50"));
        QCOMPARE(classes[16].libelle, QStringLiteral("9 ans"));
        // Class 09.00 holds 870 over 12 pupils, an average of 7.25; class 09.50 holds 0 over 3, an
        // average of 0; class 10.00 has no pupil.
        const Enregistrement stat = Enregistrement::DeTexte(LigneStat(
            QStringLiteral("LX-GRA-001"), QStringLiteral("200"),
            {{QStringLiteral("09.00"), 870, 12}, {QStringLiteral("09.50"), 0, 3}, {QStringLiteral("10.00"), 500, 0}}));
        const QList<BarreClasse> e = Fn_BarresClasses(stat, classes, true, P);
        QCOMPARE(e.size(), 36);
        QCOMPARE(e[16].bulle, QStringLiteral("Etablissement : 9 ans - Echantillon de 12 élève(s) - Moyenne : 7.25"));
        // 288 per point of average: 288 * 7.25 = 2088.
        QCOMPARE(e[16].hauteur, 288 * 7.25);
        QVERIFY(e[17].visible);
        QCOMPARE(e[17].hauteur, 50.0); // an average of 0 still shows
        QVERIFY(e[17].bulle.endsWith(QStringLiteral("Moyenne : 0.00")));
        QVERIFY(!e[18].visible && !e[0].visible); // no pupil, or a class missing
        // With false, the tooltip begins "Global" instead of "Etablissement" and uses the comma it
        // is given.
        const QList<BarreClasse> n = Fn_BarresClasses(stat, classes, false, QLatin1Char(','));
        QCOMPARE(n[17].hauteur, 0.0);
        QCOMPARE(n[16].bulle, QStringLiteral("Global : 9 ans - Echantillon de 12 élève(s) - Moyenne : 7,25"));
        // the statistics of another version serve here: only the identifier is compared
        EcritLignes(Chemins().dossierBilans + kFichierStatEtablissement, {stat.Brut()});
        QVERIFY(!Fn_LigneStatistiques(Chemins().dossierBilans + kFichierStatEtablissement, QStringLiteral("LX-GRA-001"))
                     .Vide());
        const QString cent = QStringLiteral("100");
        // When a version is passed, it must match too: asking for "100" finds nothing in a file
        // that holds only version 200.
        QVERIFY(Fn_LigneStatistiques(Chemins().dossierBilans + kFichierStatEtablissement, QStringLiteral("LX-GRA-001"),
                                     &cent)
                    .Vide());
    }

    // "2" and "ENS" give ENS, "3" and "ADM" give ADM, and any other text, including empty and
    // lowercase "ens", falls back to ELV.
    void profils_data()
    {
        QTest::addColumn<QString>("passe");
        QTest::addColumn<QString>("profil");
        QTest::newRow("2") << "2"
                           << "ENS";
        QTest::newRow("ENS") << "ENS"
                             << "ENS";
        QTest::newRow("3") << "3"
                           << "ADM";
        QTest::newRow("ADM") << "ADM"
                             << "ADM";
        QTest::newRow("1") << "1"
                           << "ELV";
        QTest::newRow("vide") << ""
                              << "ELV";
        QTest::newRow("ens") << "ens"
                             << "ELV";
    }
    void profils()
    {
        QFETCH(QString, passe);
        QFETCH(QString, profil);
        QCOMPARE(Fn_NormaliseProfil(passe), profil);
    }

    void passation()
    {
        const QString f = inst->chemin(QStringLiteral("Lx_script.dat"));
        // A handoff file with CRLF lines for identifier, surname, first name and profile code 2.
        EcritTexte(f,
                   QStringLiteral("[IDENTIFIANT]AAAA-0000-0000-0001\r\n[NOM]DUPONT\r\n[PRENOM]Jean\r\n[PROFIL]2\r\n"));
        const Passation p = Fn_LitPassation(f);
        QVERIFY(p.lue);
        QCOMPARE(p.identifiant, QStringLiteral("AAAA-0000-0000-0001"));
        // The name is the surname, a space, then the first name; profile 2 is normalised to ENS.
        QCOMPARE(p.nom, QStringLiteral("DUPONT Jean"));
        QCOMPARE(p.profil, QStringLiteral("ENS"));
        QVERIFY(!QFile::exists(f)); // read once, then deleted
        // A second read finds no file and returns an unread result with an empty profile and
        // identifier.
        const Passation rien = Fn_LitPassation(f);
        QVERIFY(!rien.lue && rien.profil.isEmpty() && rien.identifiant.isEmpty());
    }

    void tableDesDroits_data()
    {
        QTest::addColumn<QString>("profil");
        QTest::addColumn<bool>("consulter");
        QTest::addColumn<bool>("gerer");
        QTest::addColumn<bool>("bilan");
        // Every row passes the same fifth argument, true.
        QTest::addColumn<QString>("attendu"); // one letter per view: list, results, journal, histogram, exercise
                                              // statistics, comparison, age, deletion
        QTest::newRow("élève sans droit") << "ELV" << false << false << true << "-BJH----";
        QTest::newRow("élève qui consulte") << "ELV" << true << false << true << "-BJHS---";
        QTest::newRow("enseignant") << "ENS" << true << false << true << "LBJHSCA-";
        QTest::newRow("enseignant qui gère") << "ENS" << false << true << true << "LBJHSCAG";
        QTest::newRow("sans bilan") << "ADM" << true << true << false << "L-J-S--G";
        QTest::newRow("enseignant sans droit") << "ENS" << false << false << true << "-BJH----";
    }
    void tableDesDroits()
    {
        QFETCH(QString, profil);
        QFETCH(bool, consulter);
        QFETCH(bool, gerer);
        QFETCH(bool, bilan);
        QFETCH(QString, attendu);
        const EtatBoutons e = Fn_Testeboutons(profil, consulter, gerer, bilan, true);
        // Builds one letter per view, or "-" when it is off, in the order of the column comment,
        // so one string compares all eight flags.
        const QString etat = QString(e.liste ? 'L' : '-') + (e.bilan ? 'B' : '-') + (e.journal ? 'J' : '-') +
                             (e.histogramme ? 'H' : '-') + (e.statExo ? 'S' : '-') + (e.comparatif ? 'C' : '-') +
                             (e.age ? 'A' : '-') + (e.suppression ? 'G' : '-');
        QCOMPARE(etat, attendu);
    }

    void droitsDuFichier()
    {
        // the default rights: pupils see their own results only
        QVERIFY(!Fn_TesteboutonsDroits(QStringLiteral("ELV"), true, false).statExo);
        // Teachers may delete by default.
        QVERIFY(Fn_TesteboutonsDroits(QStringLiteral("ENS"), true, false).suppression);
        QVERIFY(!Fn_TesteboutonsDroits(QString(), true, true).statExo); // no handoff: no right
        // Writes a rights file; from then on, pupils get the exercise statistics but still not the
        // list.
        inst->Droits(QStringLiteral("[ELV_CONSULTER_BILANS]1\r\n"));
        QVERIFY(Fn_TesteboutonsDroits(QStringLiteral("ELV"), true, false).statExo);
        QVERIFY(!Fn_TesteboutonsDroits(QStringLiteral("ELV"), true, false).liste);
    }

    void listeDesMembres()
    {
        // First member: given birth date and an explicit file name "u12.xml".
        inst->Membre(QStringLiteral("DUPONT"), QStringLiteral("Jean"), QStringLiteral("AAAA-0000-0000-0001"), 1,
                     QStringLiteral("2014-09-01"), QStringLiteral("u12.xml"));
        // Second member: a long name, no birth date and no file name, so the default file name
        // applies.
        inst->Membre(QStringLiteral("MARTIN-DELACOURT-SAINT-ANDRÉ"), QStringLiteral("Marie-Hélène"),
                     QStringLiteral("AAAA-0000-0000-0002"), 1);
        // A truncated XML file in the members folder; it is still listed.
        QVERIFY(EcritOctets(Chemins().dossierMembres + QStringLiteral("abime.xml"), "<membre><nomFamille>"));
        QVERIFY(
            EcritOctets(Chemins().dossierMembres + QStringLiteral("autre.XML"), "<membre/>")); // not ".xml" as written
        // Three entries: the damaged file, then both members. The uppercase ".XML" file is not
        // listed.
        const QStringList l = Fn_ListeMembres(Chemins().dossierMembres);
        QCOMPARE(l.size(), 3);
        // Names are padded to 30 columns: "DUPONT Jean" has 11 characters, so 19 spaces follow
        // before the file name.
        QCOMPARE(l[1], QStringLiteral("DUPONT Jean") + QString(19, QLatin1Char(' ')) + QStringLiteral("u12.xml"));
        // A name longer than 30 columns is cut at 30 characters.
        QCOMPARE(l[2].left(30), QStringLiteral("MARTIN-DELACOURT-SAINT-ANDRÉ M"));
        // The file name comes back whole from the cut line, in the form Lx_ surname _ first name _
        // identifier .xml; the damaged entry maps back to its own file name.
        QCOMPARE(Fn_FichierDeLigne(l[2]),
                 QStringLiteral("Lx_MARTIN-DELACOURT-SAINT-ANDRÉ_Marie-Hélène_AAAA-0000-0000-0002.xml"));
        QCOMPARE(Fn_FichierDeLigne(l[0]), QStringLiteral("abime.xml"));
        // The search goes by full name and returns the index in the list, even for the cut name;
        // an unknown name gives -1.
        QCOMPARE(Fn_ChercheMembre(l, QStringLiteral("DUPONT Jean")), 1);
        QCOMPARE(Fn_ChercheMembre(l, QStringLiteral("MARTIN-DELACOURT-SAINT-ANDRÉ Marie-Hélène")), 2);
        QCOMPARE(Fn_ChercheMembre(l, QStringLiteral("Personne")), -1);
        const IdentiteMembre f = Fn_LitFicheMembre(Chemins().dossierMembres + QStringLiteral("u12.xml"));
        // The record shows the 2014-09-01 birth date as 01/09/2014 and lines end with CRLF.
        QCOMPARE(f.identite(), QStringLiteral("Nom et prénom : DUPONT Jean\r\nDate de naissance : 01/09/2014\r\n"
                                              "Statut : ELV   Sexe : M"));
        // The truncated XML file reads as not readable.
        QVERIFY(!Fn_LitFicheMembre(Chemins().dossierMembres + QStringLiteral("abime.xml")).lisible);
    }

    void toleranceDAge()
    {
        int m = 6;
        QList<int> suite;
        // Each step lowers the tolerance by 3 months and stops at 0, giving 3, 0, 0 from 6.
        for (int i = 0; i < 3; ++i)
            suite << (m = Fn_AgeMoins(m));
        QCOMPARE(suite, (QList<int>{3, 0, 0}));
        // Raising from 0 gives 3, and the text is right-aligned to two characters.
        QCOMPARE(Fn_AgePlus(0), 3);
        QCOMPARE(Fn_TexteAge(6), QStringLiteral(" 6"));
        QCOMPARE(Fn_TexteAge(0), QStringLiteral(" 0"));
    }

    void remiseAZero_data()
    {
        QTest::addColumn<bool>("conserver");
        QTest::addColumn<QStringList>("restent");
        // .cache stays in both rows; with statistics kept, the anonymous establishment file, the
        // statistics file and notes.txt stay too.
        const QStringList tous = {QStringLiteral(".cache")};
        QTest::newRow("statistiques gardées")
            << true
            << (tous + QStringList{QStringLiteral("Etablissement-LxBilan-Anonyme.txt"), kFichierStatEtablissement,
                                   QStringLiteral("notes.txt")});
        QTest::newRow("tout") << false << tous;
    }
    void remiseAZero()
    {
        QFETCH(bool, conserver);
        QFETCH(QStringList, restent);
        // Each member's results, journal and tracking files, the shared files, a hidden file and
        // the establishment lock file, each holding one short line.
        const QStringList noms = {QStringLiteral("AAAA-0000-0000-0001-LxBilan.txt"),
                                  QStringLiteral("AAAA-0000-0000-0001-LxJournal.rtf"),
                                  QStringLiteral("AAAA-0000-0000-0001-LxSuivi.txt"),
                                  QStringLiteral("BBBB-0000-0000-0002-LxBilan.txt"),
                                  QStringLiteral("Etablissement-LxBilan-Anonyme.txt"),
                                  kFichierStatEtablissement,
                                  QStringLiteral("notes.txt"),
                                  QStringLiteral(".cache"),
                                  kFichierVerrouEtablissement};
        for (const QString &n : noms)
            QVERIFY(EcritOctets(Chemins().dossierBilans + n, "x\r\n"));
        QStringList attendus;
        // Expected deletions are the full paths of every name not left behind, in sorted order.
        for (const QString &n : noms)
            if (!restent.contains(n) && n != kFichierVerrouEtablissement) // the lock is never listed
                attendus << Chemins().dossierBilans + n;
        attendus.sort();
        // Listing without deleting must already give the sorted list of files to delete.
        QCOMPARE(Fn_FichiersRemiseAZero(Chemins().dossierBilans, conserver), attendus);
        QFile::remove(Chemins().dossierBilans + kFichierVerrouEtablissement); // a stand-in, not a lock held
        // The reset reports that it obtained the establishment lock.
        const BilanRemise b = Fn_RemiseAZero(Chemins().dossierBilans, conserver);
        QVERIFY(b.verrou);
        QStringList supprimes = b.supprimes;
        // Deletion goes in reverse order: the first file deleted is the last one in sorted order.
        QCOMPARE(supprimes.first(), attendus.last()); // the last first
        supprimes.sort();
        QCOMPARE(supprimes, attendus);
        // Files and hidden files are listed, so .cache counts among what remains.
        QStringList reste = QDir(Chemins().dossierBilans).entryList(QDir::Files | QDir::Hidden);
        reste.sort();
        restent.sort();
        QCOMPARE(reste, restent);
    }

    void remiseAZeroPendantUnEnregistrement()
    {
        // a workstation stores a result while the reset deletes: it waits for the
        // establishment's lock and stores everything once the reset is done
        QVERIFY(EcritOctets(Chemins().dossierBilans + QStringLiteral("AAAA-0000-0000-0001-LxBilan.txt"), "ancien\r\n"));
        const QString id = QStringLiteral("CCCC-0000-0000-0003");
        QProcess poste;
        // The helper's error output goes straight to the test's own error output, so its standard
        // output can be watched for the "debut" line.
        poste.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The callback runs during the reset and starts the storing helper, whose arguments are
        // the results, web export and label folders, the identifier and the values that appear
        // later as "poste-1".
        const BilanRemise b = Fn_RemiseAZero(Chemins().dossierBilans, true, [&] {
            poste.start(QStringLiteral(LX_PILOTE_BILANS),
                        {QStringLiteral("stocke"), Chemins().dossierBilans, Chemins().dossierExpWeb,
                         Chemins().dossierLibelles, id, QStringLiteral("poste"), QStringLiteral("1"),
                         QStringLiteral("1")});
            QVERIFY(poste.waitForReadyRead(20000)); // "debut 1": it is storing
            // After the helper reports that it has started storing, a short wait shows that its
            // file is still absent while the reset runs.
            QTest::qWait(300);
            QVERIFY(!QFile::exists(Chemins().dossierBilans + id + kSuffixeBilan)); // held at the lock
        });
        QVERIFY(b.verrou);
        // The old results file is gone once the reset returns.
        QVERIFY(!QFile::exists(Chemins().dossierBilans + QStringLiteral("AAAA-0000-0000-0001-LxBilan.txt")));
        QVERIFY(poste.waitForFinished(60000));
        QCOMPARE(poste.exitCode(), 0);
        const QByteArray stocke = LitOctets(Chemins().dossierBilans + id + kSuffixeBilan);
        // The stored file holds exactly one CRLF line, written by the helper after the reset.
        QCOMPARE(stocke.count("\r\n"), 1);
        QVERIFY(stocke.contains("[BILAN.TEMPS_REALISATION]poste-1"));
        // The helper also wrote the journal and a statistics line for its exercise.
        QVERIFY(LitOctets(Chemins().dossierBilans + id + QStringLiteral("-LxJournal.rtf")).contains("poste-1"));
        QVERIFY(LitOctets(Chemins().dossierBilans + kFichierStatEtablissement).contains("LX-HARNAIS-1"));
    }
};

// Creates a QCoreApplication without a GUI and runs every test slot of the class.
QTEST_GUILESS_MAIN(TestRevueLogique)
#include "tst_revue_logique.moc"
