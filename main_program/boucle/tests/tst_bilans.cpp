// Results storage against expected files: the pupil's results lines and
// journal, the anonymous lines, the export file and the statistics.
#include "main_program/boucle/Bilans.h"
#include "common/ui/VerrouFenetre.h"
#include "main_program/boucle/tests/Outils.h"
#include "main_program/boucle/Suivi.h"
#include "common/rtf/RtfLecteur.h"

#include "common/core/Script.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTextDocument>
#include <QDirIterator>
#include <QTimer>
#include <ctime>
#include <sys/stat.h>
#include <QRegularExpression>

namespace
{
// The build supplies the data folder through LX_DONNEES; the trailing slash lets file names be
// appended directly.
const QString kDonnees = QStringLiteral(LX_DONNEES "/");
// A fixed clock for every store and age lookup, so ages and the export file's name do not depend
// on when the test runs.
const QDateTime kMaintenant(QDate(2026, 12, 12), QTime(12, 0));

// Born 2019-06-12, Zoé is seven and a half at kMaintenant and in class 06.00, as the first age row
// expects.
MembreBilan zoe()
{
    return {QStringLiteral("1A2B-3C4D-5E6F-7A8B"),
            QStringLiteral("Dupont"),
            QStringLiteral("Zoé"),
            QStringLiteral("ELV"),
            QStringLiteral("F"),
            QStringLiteral("2019-06-12"),
            true};
}
// Born 2017-06-12, Léo is nine and a half at kMaintenant and in class 08.00. He is a second pupil
// with the same exercise, who must get his own results file.
MembreBilan leo()
{
    return {QStringLiteral("9F8E-7D6C-5B4A-3210"),
            QStringLiteral("Martin"),
            QStringLiteral("Léo"),
            QStringLiteral("ELV"),
            QStringLiteral("M"),
            QStringLiteral("2017-06-12"),
            true};
}
// Result texts go through Fn_ChargeScript, the same loader ecrivain_test uses, so the tests and
// the second workstation store the same input.
QString resultat(const char *nom) { return Fn_ChargeScript(kDonnees + QLatin1String(nom)); }
// Files only, sorted by name, so two listings compare equal whatever order the file system
// returns.
QStringList fichiers(const QString &dossier) { return QDir(dossier).entryList(QDir::Files, QDir::Name); }
// Deletes plain files but not folders. The folder must end with a slash, since names are appended
// to it as they are.
void vide(const QString &dossier)
{
    for (const QString &f : fichiers(dossier))
        QFile::remove(dossier + f);
}
}

// One Installation serves the whole run. initTestCase prepares it once. Before each test function
// and each data row, init empties the results and export folders and rewrites the nomenclature,
// because rienStocke and sansNomenclature replace or delete it.
class TestBilans : public QObject
{
    Q_OBJECT
    Installation inst;

private slots:
    void initTestCase() { inst.prepare(); }
    void init()
    {
        vide(Chemins().dossierBilans);
        vide(Chemins().dossierExpWeb);
        EcritTexte(Chemins().dossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"),
                   QStringLiteral("04.00 4 ans\r\n06.00 6 ans\r\n08.00 8 ans\r\n10.00 10 ans\r\n"));
    }

    // Each row is a birth date and the class it must fall in at kMaintenant. As the rows show,
    // that is the highest class not above the age, 04.00 below the first class, and an empty class
    // for a date that does not parse.
    void age_data()
    {
        QTest::addColumn<QString>("naissance");
        QTest::addColumn<QString>("classe");
        QTest::newRow("7_ans_et_demi") << "2019-06-12"
                                       << "06.00";
        QTest::newRow("9_ans_et_demi") << "2017-06-12"
                                       << "08.00";
        QTest::newRow("3_ans_et_demi_classe_par_defaut") << "2023-06-12"
                                                         << "04.00";
        QTest::newRow("25_ans_derniere_classe") << "2001-06-12"
                                                << "10.00";
        QTest::newRow("date_illisible") << "12/06/2019"
                                        << "";
    }
    void age()
    {
        QFETCH(QString, naissance);
        QFETCH(QString, classe);
        // The lookup reads the nomenclature file from the labels folder, so it sees the four
        // classes that init wrote.
        QCOMPARE(fn_RendAgeNomenclature(Chemins().dossierLibelles, naissance, kMaintenant), classe);
    }

    // Three exercises for one pupil (the first one twice) and one for another.
    void scenario()
    {
        // The first store creates exactly one export file. Here its name carries B520, one below
        // the B521 that exportJourDuCalendrier expects half an hour later on the same day,
        // followed by four upper-case hex digits.
        QVERIFY(SauveBilans(Chemins(), resultat("resultat_a.txt"), zoe(), kMaintenant));
        const QStringList exports = fichiers(Chemins().dossierExpWeb);
        QCOMPARE(exports.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Etablissement-LxBilan-Anonyme-B520-[0-9A-F]{4}\\.txt$"))
                     .match(exports.first())
                     .hasMatch(),
                 qPrintable(exports.first()));
        // resultat_a is stored twice for Zoé, so her results file and journal hold two attempts at
        // it. Léo then gets his own files for the same exercise.
        QVERIFY(SauveBilans(Chemins(), resultat("resultat_b.txt"), zoe(), kMaintenant));
        QVERIFY(SauveBilans(Chemins(), resultat("resultat_c.txt"), zoe(), kMaintenant));
        QVERIFY(SauveBilans(Chemins(), resultat("resultat_a.txt"), leo(), kMaintenant));

        // The QVERIFY2 on the reference file catches a missing one, which would otherwise compare
        // equal to an empty result. Decoding both sides prints a mismatch as readable text. A
        // failure returns from the lambda only, so the later comparisons still run.
        auto compare = [](const QString &obtenu, const char *attendu) {
            const QByteArray a = LitOctets(obtenu), b = LitOctets(kDonnees + QLatin1String(attendu));
            QVERIFY2(!b.isEmpty(), attendu);
            QCOMPARE(Cp1252::decode(a), Cp1252::decode(b));
        };
        compare(Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt"), "attendu_bilan_zoe.txt");
        compare(Chemins().dossierBilans + QStringLiteral("9F8E-7D6C-5B4A-3210-LxBilan.txt"), "attendu_bilan_leo.txt");
        compare(Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxJournal.rtf"),
                "attendu_journal_zoe.rtf");
        compare(Chemins().dossierBilans + QStringLiteral("Etablissement-LxBilan-Anonyme.txt"), "attendu_anonyme.txt");
        compare(Chemins().dossierBilans + QStringLiteral("Etablissement-LxStat.txt"), "attendu_stat.txt");
        // every anonymous line also went to the one export file
        QCOMPARE(fichiers(Chemins().dossierExpWeb), exports);
        compare(Chemins().dossierExpWeb + exports.first(), "attendu_anonyme.txt");
        // Zoé has two stored attempts at LX-SURL-0001, so her next ordinal is 3. A pupil with no
        // results file starts at 1.
        QCOMPARE(Fn_OrdinalTentative(Chemins().dossierBilans, QStringLiteral("1A2B-3C4D-5E6F-7A8B"),
                                     QStringLiteral("LX-SURL-0001")),
                 QStringLiteral("3"));
        QCOMPARE(Fn_OrdinalTentative(Chemins().dossierBilans, QStringLiteral("0000-1111-2222-3333"),
                                     QStringLiteral("LX-SURL-0001")),
                 QStringLiteral("1"));
    }

    void exportExistantReutilise()
    {
        // An export file already present, with a different day and suffix in its name, is appended
        // to rather than a new one being made.
        const QString existant =
            Chemins().dossierExpWeb + QStringLiteral("Etablissement-LxBilan-Anonyme-B00B-0001.txt");
        QVERIFY(EcritOctets(existant, "ancienne ligne\r\n"));
        QVERIFY(SauveBilans(Chemins(), resultat("resultat_a.txt"), zoe(), kMaintenant));
        QCOMPARE(fichiers(Chemins().dossierExpWeb), QStringList{Fn_NomFichier(existant)});
        // Splitting on CRLF leaves an empty last item after the final line end, so three items
        // mean the old line, the new line and nothing more.
        const QStringList lignes = LitTexte(existant).split(QStringLiteral("\r\n"));
        QCOMPARE(lignes.size(), 3);
        QCOMPARE(lignes[0], QStringLiteral("ancienne ligne"));
        QVERIFY(lignes[1].startsWith(QStringLiteral("[DC.IDENTIFIER]LX-SURL-0001¬")));
    }

    // A line torn by an interrupted write is not glued to the next one.
    void ligneCoupeeIsolee()
    {
        const QString bilan = Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt");
        // A results file cut mid-line, with no line end after the identifier.
        QVERIFY(EcritOctets(bilan, "[ELV.IDENTIFIANT]1A2B"));
        QVERIFY(SauveBilans(Chemins(), resultat("resultat_a.txt"), zoe(), kMaintenant));
        const QStringList lignes = LitTexte(bilan).split(QStringLiteral("\r\n"));
        // Three items show that a line end was added before the new line. Its attempt ordinal is
        // 1, so the torn fragment does not count as an earlier attempt.
        QCOMPARE(lignes.size(), 3);
        QCOMPARE(lignes[0], QStringLiteral("[ELV.IDENTIFIANT]1A2B"));
        QVERIFY(lignes[1].endsWith(QStringLiteral("[BILAN.ORD_TENTATIVE]1¬[BILAN.SCORE]075¬")));
    }

    // Nothing stored; a result lost for a wrong date of birth is reported.
    void rienStocke_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("naissance");
        QTest::addColumn<QString>("nomenclature");
        QTest::addColumn<QString>("message"); // "" : nothing to say
        // sans_score stores nothing yet counts as complete with no error. Every date row loses the
        // result and must say why.
        QTest::newRow("sans_score") << "resultat_sans_score.txt"
                                    << "2019-06-12"
                                    << ""
                                    << "";
        QTest::newRow("date_illisible") << "resultat_a.txt"
                                        << "n'importe"
                                        << ""
                                        << "sa date de naissance (n'importe) n'existe pas.";
        // 2018-04-31 has the right form, but April has only 30 days, so it is refused like an
        // unreadable date.
        QTest::newRow("date_inexistante") << "resultat_a.txt"
                                          << "2018-04-31"
                                          << ""
                                          << "sa date de naissance (2018-04-31) n'existe pas.";
        // These rows swap in their own nomenclature before storing. With its classes, the date
        // must be refused as outside the age classes.
        QTest::newRow("classe_de_3_ans") << "resultat_a.txt"
                                         << "2024-01-01"
                                         << "03.00\r\n04.00\r\n"
                                         << "sa date de naissance (2024-01-01) le place hors des classes d'âge.";
        QTest::newRow("classe_de_20_ans") << "resultat_a.txt"
                                          << "2000-01-01"
                                          << "04.00\r\n20.00\r\n"
                                          << "sa date de naissance (2000-01-01) le place hors des classes d'âge.";
    }
    void rienStocke()
    {
        QFETCH(QString, fichier);
        QFETCH(QString, naissance);
        QFETCH(QString, nomenclature);
        QFETCH(QString, message);
        // An empty nomenclature column keeps the four classes that init wrote.
        if (!nomenclature.isEmpty())
            EcritTexte(Chemins().dossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"), nomenclature);
        MembreBilan m = zoe();
        m.DateNaissanceMembre = naissance;
        // Set up before the store, so any message the store tried to show would be caught.
        MessagesVus vus;
        const CompteRenduBilan compte = SauveBilans(Chemins(), Fn_ChargeScript(kDonnees + fichier), m, kMaintenant);
        // The storage tells its caller; it shows nothing itself.
        QCOMPARE(vus.textes, QStringList());
        // complet is false exactly when a reason is expected. In no row does either folder gain a
        // file.
        QCOMPARE(compte.complet, message.isEmpty());
        QCOMPARE(fichiers(Chemins().dossierBilans), QStringList());
        QCOMPARE(fichiers(Chemins().dossierExpWeb), QStringList());
        if (message.isEmpty())
            QCOMPARE(compte.erreur, QString());
        else
            QVERIFY2(compte.erreur.startsWith(
                         QStringLiteral("Le résultat de Zoé Dupont n'a pas pu être enregistré :\r\n") + message),
                     qPrintable(compte.erreur));
    }

    // The journal keeps every earlier report whatever line ends it was saved
    // with, and whoever saved it last.
    void journalFinsDeLigne_data()
    {
        // In each row the new report must land right after whatever header the journal has, behind
        // a CRLF. The old body is kept byte for byte, its own line ends included.
        const QString entete = QString::fromLatin1(kEnteteJournal);
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("apres");
        QTest::newRow("CR_LF") << entete + "\r\nancien\\par\r\n}\r\n"
                               << entete + "\r\nNOUVEAU\\par\r\nancien\\par\r\n}\r\n";
        QTest::newRow("LF") << entete + "\nancien\\par\nautre\\par\n}\n"
                            << entete + "\r\nNOUVEAU\\par\r\nancien\\par\nautre\\par\n}\n";
        QTest::newRow("CR") << entete + "\rancien\\par\r}\r" << entete + "\r\nNOUVEAU\\par\r\nancien\\par\r}\r";
        QTest::newRow("sans_fin_de_ligne") << entete + "ancien\\par }" << entete + "\r\nNOUVEAU\\par\r\nancien\\par }";
        // A header written by another program, not kEnteteJournal. The report goes where its
        // header groups end, just before its first \pard.
        const QString traitement =
            "{\\rtf1\\ansi\\deff0\n{\\fonttbl{\\f0\\froman Times;}\n{\\f1 Arial;}}\n"
            "{\\colortbl;\\red255\\green0\\blue0;}\n{\\*\\generator Traitement;}\\viewkind4\\uc1 ";
        QTest::newRow("traitement_de_texte")
            << traitement + "\\pard\\f1 ancien{\\b gras}\\par\n}\n"
            << traitement + "\r\nNOUVEAU\\par\r\n\\pard\\f1 ancien{\\b gras}\\par\n}\n";
        // An empty journal is rebuilt as kEnteteJournal, the report and a closing brace, all with
        // CRLF line ends.
        QTest::newRow("vide") << "" << entete + "\r\nNOUVEAU\\par\r\n}\r\n";
    }
    void journalFinsDeLigne()
    {
        QFETCH(QString, avant);
        QFETCH(QString, apres);
        // The path has no extension; the journal itself is read and written with .rtf added.
        const QString journal = Chemins().dossierBilans + QStringLiteral("J-LxJournal");
        EcritTexte(journal + QStringLiteral(".rtf"), avant);
        // The report brings its own \par and CRLF; only the CRLF before it is added by
        // Sauve_Journal.
        QVERIFY(Sauve_Journal(journal, QStringLiteral("NOUVEAU\\par\r\n")));
        QCOMPARE(LitTexte(journal + QStringLiteral(".rtf")), apres);
    }

    // The export file's day count follows the calendar, whatever offset the
    // time zone had in 1899 (Paris was 9 minutes 21 seconds ahead of GMT).
    void exportJourDuCalendrier()
    {
        // The old TZ is saved, and tzset is called on each change so the C library rereads it.
        // isNull tells an unset TZ apart from an empty one.
        const QByteArray tz = qgetenv("TZ");
        qputenv("TZ", "Europe/Paris");
        tzset();
        // 12:30 is past the middle of the day: day 46368.52 rounds to 46369
        const bool ok = bool(
            SauveBilans(Chemins(), resultat("resultat_a.txt"), zoe(), QDateTime(QDate(2026, 12, 12), QTime(12, 30))));
        // TZ is restored before any check, because a failing QVERIFY returns at once and would
        // leave Paris time for the later tests.
        if (tz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", tz);
        tzset();
        QVERIFY(ok);
        const QStringList exports = fichiers(Chemins().dossierExpWeb);
        QCOMPARE(exports.size(), 1);
        // Only the day part of the name is checked here; the four hex digits after it are not.
        QVERIFY2(exports.first().startsWith(QStringLiteral("Etablissement-LxBilan-Anonyme-B521-")),
                 qPrintable(exports.first()));
    }

    // Without the nomenclature the result is still stored, in the default class;
    // the statistics record carries no class to count it in.
    void sansNomenclature()
    {
        // init writes the nomenclature again for the next test.
        QFile::remove(Chemins().dossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"));
        MessagesVus vus;
        const CompteRenduBilan compte = SauveBilans(Chemins(), resultat("resultat_a.txt"), zoe(), kMaintenant);
        // The store still succeeds. The notice comes back in compte.attention, naming the missing
        // file and the default class 04.00.
        QVERIFY(compte);
        // the window is told that the result counts in no class (storage shows nothing)
        QCOMPARE(vus.textes, QStringList());
        QVERIFY2(
            compte.attention.contains(QStringLiteral("Nomenclature_Niveaux.txt")) &&
                compte.attention.contains(QStringLiteral("dans la classe 04.00 mais n'est compté dans aucune classe")),
            qPrintable(compte.attention));
        QVERIFY(LitTexte(Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt"))
                    .contains(QStringLiteral("[ELV.AGE]04.00¬")));
        // The statistics line holds only the exercise identifier and version, with no T or N field
        // for any class.
        QCOMPARE(LitTexte(Chemins().dossierBilans + QStringLiteral("Etablissement-LxStat.txt")),
                 QStringLiteral("[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]1.0¬\r\n"));
    }

    // An old statistics record lacking a class: that class is not counted,
    // other records and other lines are kept as they were.
    void statistiquesAnciennes()
    {
        const QString stat = Chemins().dossierBilans + QStringLiteral("Etablissement-LxStat.txt");
        // Three records keyed by exercise identifier and version: X 1 with class 06.00,
        // LX-SURL-0001 1.0 with only class 04.00, and LX-SURL-0001 0.9 with 06.00.
        EcritTexte(stat, QStringLiteral("[DC.IDENTIFIER]X¬[VIE.VERSION]1¬[T06.00]10¬[N06.00]1¬\r\n"
                                        "[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]1.0¬[T04.00]3¬[N04.00]1¬\r\n"
                                        "[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]0.9¬[T06.00]7¬[N06.00]1¬\r\n"));
        // Score 075 is added to X's record: T06.00 goes from 10 to 10 + 75 = 85, and N06.00 goes
        // from 1 to 2.
        QVERIFY(StatEtab(Chemins(), QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("06.00"),
                         QStringLiteral("075")));
        // LX-SURL-0001 1.0 has no 06.00 fields, so this score of 050 changes nothing. The 0.9
        // record matches the identifier but not the version, so it is not touched either.
        QVERIFY(StatEtab(Chemins(), QStringLiteral("LX-SURL-0001"), QStringLiteral("1.0"), QStringLiteral("06.00"),
                         QStringLiteral("050")));
        QCOMPARE(LitTexte(stat),
                 QStringLiteral("[DC.IDENTIFIER]X¬[VIE.VERSION]1¬[T06.00]85¬[N06.00]2¬\r\n"
                                "[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]1.0¬[T04.00]3¬[N04.00]1¬\r\n"
                                "[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]0.9¬[T06.00]7¬[N06.00]1¬\r\n"));
        // The rewrite leaves no StatProv.txt behind in the results folder.
        QVERIFY(!QFile::exists(Chemins().dossierBilans + QStringLiteral("StatProv.txt")));
    }

    // Two workstations storing at once on one establishment folder: no line
    // lost or mixed, every result counted.
    void deuxPostes()
    {
        // Each of the two processes stores resultat_a 40 times for its own pupil. Both use the
        // same folders, so 80 stores compete for the establishment files.
        const int n = 40;
        QList<QProcess *> postes;
        for (const char *id : {"AAAA-0000-0000-0001", "BBBB-0000-0000-0002"}) {
            auto *p = new QProcess(this);
            // LX_ECRIVAIN_TEST is the path of the ecrivain_test program. The arguments follow the
            // order its main reads them in.
            p->start(QStringLiteral(LX_ECRIVAIN_TEST),
                     {Chemins().dossierBilans, Chemins().dossierExpWeb, Chemins().dossierLibelles,
                      kDonnees + QStringLiteral("resultat_a.txt"), QString::fromLatin1(id), QString::number(n)});
            postes << p;
        }
        for (QProcess *p : postes) {
            // Both must finish within 60 seconds and exit with 0, which ecrivain_test returns only
            // if every one of its stores succeeded.
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
        }
        const QStringList anonymes =
            LitTexte(Chemins().dossierBilans + QStringLiteral("Etablissement-LxBilan-Anonyme.txt"))
                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One anonymous line per store: none lost, none merged with another, each whole from
        // identifier to score.
        QCOMPARE(anonymes.size(), 2 * n);
        for (const QString &l : anonymes)
            QVERIFY2(l.startsWith(QStringLiteral("[DC.IDENTIFIER]LX-SURL-0001¬")) &&
                         l.endsWith(QStringLiteral("[BILAN.SCORE]075¬")),
                     qPrintable(l));
        const QStringList exports = fichiers(Chemins().dossierExpWeb);
        QCOMPARE(exports.size(), 1);
        QCOMPARE(LitTexte(Chemins().dossierExpWeb + exports.first()).count(QStringLiteral("\r\n")), 2 * n);
        const QString stat = LitTexte(Chemins().dossierBilans + QStringLiteral("Etablissement-LxStat.txt"));
        // A single statistics line holds 80 scores of 75, so T06.00 is 75 × 80 = 6000 and N06.00
        // is 80.
        QCOMPARE(stat.count(QStringLiteral("\r\n")), 1);
        QVERIFY2(stat.contains(QStringLiteral("[T06.00]%1¬[N06.00]%2¬").arg(75 * 2 * n).arg(2 * n)), qPrintable(stat));
    }

    // Waiting for another workstation's lock shows the busy pointer and keeps
    // the windows painted (events run meanwhile).
    void attenteDuVerrou()
    {
        // Holding the establishment lock file here plays the part of the other workstation.
        QLockFile autre(Chemins().dossierBilans + QStringLiteral("Etablissement-LxBilan.verrou"));
        QVERIFY(autre.tryLock(0));
        int pointeur = -1;
        // The timer fires only if the wait below runs the event loop. It records the override
        // cursor at that moment, or -2 if there is none, then lets go of the lock so the wait can
        // end. -1 is left if it never fired.
        QTimer::singleShot(300, [&] {
            const QCursor *c = QGuiApplication::overrideCursor();
            pointeur = c ? int(c->shape()) : -2;
            autre.unlock();
        });
        QElapsedTimer t;
        t.start();
        auto verrou = Fn_VerrouEtablissement();
        QVERIFY(verrou);
        // 20 seconds bounds the wait; the lock is freed after about 300 ms.
        QVERIFY(t.elapsed() < 20000);
        QCOMPARE(pointeur, int(Qt::WaitCursor));
        // The busy pointer must be taken down once the lock is held.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // The establishment lock keeps a second writer out until it is let go.
    void verrouEtablissement()
    {
        // The returned value holds the lock for as long as it lives. After reset(), another
        // QLockFile on the same file gets the lock at once.
        auto verrou = Fn_VerrouEtablissement();
        QVERIFY(verrou);
        QLockFile autre(Chemins().dossierBilans + QStringLiteral("Etablissement-LxBilan.verrou"));
        QVERIFY(!autre.tryLock(0));
        verrou.reset();
        QVERIFY(autre.tryLock(0));
    }

    // The results folders are shared by the school's accounts: what a store
    // creates there can be written by the group whatever the umask, and new
    // folders hand their group on (setgid).
    void dossierPartage()
    {
        // Removing the export folder makes the store create it, so the folder checks below cover a
        // folder the store itself made.
        QDir(Chemins().dossierExpWeb).removeRecursively();
        // A umask of 022 would strip group write from anything created. The old mask is restored
        // before any check can return early.
        const mode_t ancien = ::umask(022);
        const bool ok = bool(SauveBilans(Chemins(), resultat("resultat_a.txt"), zoe(), kMaintenant));
        ::umask(ancien);
        QVERIFY(ok);
        QStringList tous;
        for (const QString &f : fichiers(Chemins().dossierBilans))
            tous << Chemins().dossierBilans + f;
        for (const QString &f : fichiers(Chemins().dossierExpWeb))
            tous << Chemins().dossierExpWeb + f;
        QCOMPARE(tous.size(), 5); // results, journal, anonymous, statistics; export
        for (const QString &f : tous) {
            struct stat st {
            };
            QVERIFY(::stat(QFile::encodeName(f).constData(), &st) == 0);
            QVERIFY2((st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP), qPrintable(f));
        }
        for (const QString &d : {Chemins().dossierBilans, Chemins().dossierExpWeb}) {
            struct stat st {
            };
            QVERIFY(::stat(QFile::encodeName(d).constData(), &st) == 0);
            // Each folder must be group-writable and have setgid set, so files made in it later
            // take the folder's group.
            QVERIFY2((st.st_mode & (S_IWGRP | S_ISGID)) == (S_IWGRP | S_ISGID), qPrintable(d));
        }
    }

    // Temporary files left by a program killed during a rewrite are removed
    // at the next store; one still being written (recent) is left alone.
    void provisoiresAbandonnes()
    {
        // Temporary names are a store file's name followed by .<hex>.tmp. notes.tmp does not have
        // that form and must survive.
        const QString vieux = Chemins().dossierBilans + QStringLiteral("Etablissement-LxStat.txt.1a2b3c.tmp");
        const QString vieuxJournal =
            Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxJournal.rtf.ff.tmp");
        const QString recent = Chemins().dossierBilans + QStringLiteral("Etablissement-LxBilan-Anonyme.txt.9d.tmp");
        const QString autre = Chemins().dossierBilans + QStringLiteral("notes.tmp"); // not one of ours
        for (const QString &f : {vieux, vieuxJournal, recent, autre}) {
            QVERIFY(EcritOctets(f, "coupé"));
            // Every file but recent is backdated by an hour. setFileTime needs the file open,
            // hence ReadWrite.
            if (f != recent) {
                QFile fichier(f);
                QVERIFY(fichier.open(QIODevice::ReadWrite));
                QVERIFY(fichier.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                            QFileDevice::FileModificationTime));
            }
        }
        QVERIFY(SauveBilans(Chemins(), resultat("resultat_a.txt"), zoe(), kMaintenant));
        QVERIFY(!QFile::exists(vieux));
        QVERIFY(!QFile::exists(vieuxJournal));
        QVERIFY(QFile::exists(recent));
        QVERIFY(QFile::exists(autre));
    }

    // A value holding CR, LF or the break mark, from a package's Meta.xml or
    // a member record, stays inside its one line and makes no key.
    void valeursSurUneLigne()
    {
        QString r = resultat("resultat_a.txt");
        // The injected values are a LF followed by a key, a break mark between two words, and a
        // lone CR followed by a shell command.
        r = Fn_RemplaceValeur(QStringLiteral("[DC.TITLE]"), r, QStringLiteral("Titre\n[ELV.IDENTIFIANT]FAUX"));
        r = Fn_RemplaceValeur(QStringLiteral("[VIE.ETAT]"), r, QStringLiteral("Validé¬Relu"));
        r = Fn_RemplaceValeur(QStringLiteral("[DC.IDENTIFIER]"), r, QStringLiteral("LX-1\rchmod +x x"));
        // Fn_RemplaceValeur keeps the values raw. The text still counts 22 CRLF, because a lone CR
        // or LF is not one.
        QCOMPARE(r.count(QStringLiteral("\r\n")), 22);
        MembreBilan m = zoe();
        // The member fields get the same treatment: a LF before a key, and a break mark before two
        // keys.
        m.NomMembre = QStringLiteral("Dupont\n[ELV.NOM]Faux");
        m.PrenomMembre = QStringLiteral("Zoé¬[ELV.PROFIL]ENS[BILAN.SCORE]100");
        QVERIFY(SauveBilans(Chemins(), r, m, kMaintenant));
        const QString exportFichier = Chemins().dossierExpWeb + fichiers(Chemins().dossierExpWeb).value(0);
        struct Attendu {
            QString fichier;
            int cles;
        };
        // Each file must hold a single line ending with the break mark and CRLF. Every key ends
        // with a break mark, so the mark count equals the key count: 28 for the results line, 18
        // for the anonymous and export lines, 10 for the statistics line. No injected mark
        // survives.
        for (const Attendu &a :
             {Attendu{Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt"), 28},
              Attendu{Chemins().dossierBilans + QStringLiteral("Etablissement-LxBilan-Anonyme.txt"), 18},
              Attendu{exportFichier, 18},
              Attendu{Chemins().dossierBilans + QStringLiteral("Etablissement-LxStat.txt"), 10}}) {
            const QString t = LitTexte(a.fichier);
            QVERIFY2(t.endsWith(QStringLiteral("¬\r\n")), qPrintable(a.fichier));
            QCOMPARE(t.count(QLatin1Char('\n')), 1);
            QCOMPARE(t.count(QLatin1Char('\r')), 1);
            QCOMPARE(t.count(QChar(0xAC)), a.cles);
        }
        // Splitting the first line on the break mark gives one key per item: identifier at 0, then
        // surname, first name and profile, the title at 13, and the score last at 27.
        const QStringList cles = LitTexte(Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt"))
                                     .section(QStringLiteral("\r\n"), 0, 0)
                                     .split(QChar(0xAC));
        QCOMPARE(cles.value(0), QStringLiteral("[ELV.IDENTIFIANT]1A2B-3C4D-5E6F-7A8B"));
        // The line break became a space and the brackets became parentheses, so "(ELV.NOM)Faux" is
        // plain text inside the surname, not a key.
        QCOMPARE(cles.value(1), QStringLiteral("[ELV.NOM]Dupont (ELV.NOM)Faux"));
        // The break mark also became a space, so the planted profile and score stay inside the
        // first name. Index 3 still holds the real profile, ELV.
        QCOMPARE(cles.value(2), QStringLiteral("[ELV.PRENOM]Zoé (ELV.PROFIL)ENS(BILAN.SCORE)100"));
        QCOMPARE(cles.value(3), QStringLiteral("[ELV.PROFIL]ELV"));
        QCOMPARE(cles.value(13), QStringLiteral("[DC.TITLE]Titre (ELV.IDENTIFIANT)FAUX"));
        QCOMPARE(cles.value(27), QStringLiteral("[BILAN.SCORE]075"));
        // Read back as the viewer reads a stored line: each key finds its own value.
        const QString relu = cles.join(QStringLiteral("\r\n"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.SCORE]"), relu), QStringLiteral("075"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[ELV.PROFIL]"), relu), QStringLiteral("ELV"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[ELV.IDENTIFIANT]"), relu), QStringLiteral("1A2B-3C4D-5E6F-7A8B"));
    }

    // An identifier not of the suite's form names no file: nothing is written.
    void identifiantInvalide_data()
    {
        // Each row breaks the form of four groups of four upper-case hex digits joined by hyphens:
        // a path, lower case, empty, a trailing LF, a G, or a fifth digit in the last group.
        QTest::addColumn<QString>("identifiant");
        QTest::newRow("chemin") << "../x/evil";
        QTest::newRow("minuscules") << "1a2b-3c4d-5e6f-7a8b";
        QTest::newRow("vide") << "";
        QTest::newRow("saut de ligne") << "1A2B-3C4D-5E6F-7A8B\n";
        QTest::newRow("pas hexadécimal") << "1A2B-3C4D-5E6F-7A8G";
        QTest::newRow("trop long") << "1A2B-3C4D-5E6F-7A8B0";
    }
    void identifiantInvalide()
    {
        QFETCH(QString, identifiant);
        // Lists every file under the scratch root, in all subfolders and including hidden and
        // system files, then sorts the list. Any new file, lock or temporary would therefore show
        // up.
        auto tout = [this] {
            QStringList l;
            QDirIterator it(inst.racine.path(), QDir::Files | QDir::System | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                l << it.next();
            l.sort();
            return l;
        };
        const QStringList avant = tout();
        MembreBilan m = zoe();
        m.IdentifiantMembre = identifiant;
        QVERIFY(!SauveBilans(Chemins(), resultat("resultat_a.txt"), m, kMaintenant));
        // Equal listings before and after mean that not even a lock file or a temporary was made.
        QCOMPARE(tout(), avant);
    }

    // A link planted in the shared results folder is never followed: its
    // target is left as it was, and a message names the link.
    void lienRefuse_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("résultats de l'élève") << "1A2B-3C4D-5E6F-7A8B-LxBilan.txt";
        QTest::newRow("journal") << "1A2B-3C4D-5E6F-7A8B-LxJournal.rtf";
        QTest::newRow("anonymes") << "Etablissement-LxBilan-Anonyme.txt";
        QTest::newRow("statistiques") << "Etablissement-LxStat.txt";
        QTest::newRow("verrou") << "Etablissement-LxBilan.verrou";
    }
    void lienRefuse()
    {
        QFETCH(QString, nom);
        QStringList messages;
        // Messages are caught in a local list. The receiver goes back to the always-Ok one right
        // after the store, before any check could return and leave it pointing at a dead list.
        DefinitRecepteurMessages([&messages](IconeMessage, const QString &, const QString &texte, auto) {
            messages << texte;
            return int(QMessageBox::Ok);
        });
        const QString victime = inst.chemin(QStringLiteral("victime.txt"));
        // The target lies outside the results folder. Its bytes are compared after the store, so
        // any write made through the link would show.
        const QByteArray contenu = "[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]1.0¬ à moi\r\n";
        QVERIFY(EcritOctets(victime, contenu));
        const QString lien = Chemins().dossierBilans + nom;
        // The link takes the name of one of the store's own files, the lock file included.
        QVERIFY(QFile::link(victime, lien));
        const CompteRenduBilan compte = SauveBilans(Chemins(), resultat("resultat_a.txt"), zoe(), kMaintenant);
        DefinitRecepteurMessages(
            [](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
        QVERIFY(!compte);
        QCOMPARE(LitOctets(victime), contenu);
        QVERIFY(QFileInfo(lien).isSymLink());
        // Nothing is shown during the store; the refusal reaches the caller only through
        // compte.erreur.
        QCOMPARE(messages, QStringList());
        QVERIFY2(compte.erreur.contains(lien), qPrintable(compte.erreur));
        QFile::remove(lien);
        QFile::remove(victime);
    }

    // A report whose braces do not pair (an instruction "} le chat \ la
    // souris {" written raw by a module) does not hide the older reports.
    void journalRapportDesequilibre()
    {
        const QString chemin = Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxJournal");
        // Three reports are saved in turn, each placed right after the header. The file therefore
        // holds them newest first, with the unbalanced one in the middle.
        QVERIFY(Sauve_Journal(chemin, QStringLiteral("Premier rapport\\par \r\n")));
        QVERIFY(Sauve_Journal(chemin, QStringLiteral("Complète : } le chat \\ la souris {\\par \r\n")));
        QVERIFY(Sauve_Journal(chemin, QStringLiteral("Troisième rapport\\par \r\n")));
        QTextDocument doc;
        // The journal is parsed as RTF and turned into plain text. All three reports, including
        // the text of the unbalanced one, must be found in it.
        QVERIFY(RtfLecteur::Charge(doc, RtfLecteur::Fn_TexteDepuisOctets(LitOctets(chemin + QStringLiteral(".rtf")))));
        const QString texte = doc.toPlainText();
        for (const char *attendu : {"Troisième rapport", "le chat", "Premier rapport"})
            QVERIFY2(texte.contains(QString::fromUtf8(attendu)), qPrintable(texte));
    }
};

// QTEST_MAIN creates the application object before running the slots, which the cursor and timer
// checks in attenteDuVerrou need.
QTEST_MAIN(TestBilans)
#include "tst_bilans.moc"
