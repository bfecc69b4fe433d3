// Results storage against expected files: the pupil's results lines and
// journal, the anonymous lines, the export file and the statistics.
#include "Bilans.h"
#include "Outils.h"

#include "Script.h"

#include <QProcess>
#include <QRegularExpression>

namespace {
const QString kDonnees = QStringLiteral(LX_DONNEES "/");
const QDateTime kMaintenant(QDate(2026, 12, 12), QTime(12, 0));

MembreBilan zoe()
{
    return {QStringLiteral("1A2B-3C4D-5E6F-7A8B"), QStringLiteral("Dupont"), QStringLiteral("Zoé"),
            QStringLiteral("ELV"), QStringLiteral("F"), QStringLiteral("2019-06-12"), true};
}
MembreBilan leo()
{
    return {QStringLiteral("9F8E-7D6C-5B4A-3210"), QStringLiteral("Martin"), QStringLiteral("Léo"),
            QStringLiteral("ELV"), QStringLiteral("M"), QStringLiteral("2017-06-12"), true};
}
QString resultat(const char *nom) { return Fn_ChargeScript(kDonnees + QLatin1String(nom)); }
QStringList fichiers(const QString &dossier) { return QDir(dossier).entryList(QDir::Files, QDir::Name); }
void vide(const QString &dossier)
{
    for (const QString &f : fichiers(dossier))
        QFile::remove(dossier + f);
}
}

class TestBilans : public QObject {
    Q_OBJECT
    Installation inst;

private slots:
    void initTestCase() { inst.prepare(); }
    void init()
    {
        vide(Ch_DossierBilans);
        vide(Ch_DossierExpWeb);
        EcritTexte(Ch_DossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"),
                   QStringLiteral("04.00 4 ans\r\n06.00 6 ans\r\n08.00 8 ans\r\n10.00 10 ans\r\n"));
    }

    void age_data()
    {
        QTest::addColumn<QString>("naissance");
        QTest::addColumn<QString>("classe");
        QTest::newRow("7_ans_et_demi") << "2019-06-12" << "06.00";
        QTest::newRow("9_ans_et_demi") << "2017-06-12" << "08.00";
        QTest::newRow("3_ans_et_demi_classe_par_defaut") << "2023-06-12" << "04.00";
        QTest::newRow("25_ans_derniere_classe") << "2001-06-12" << "10.00";
        QTest::newRow("date_illisible") << "12/06/2019" << "";
    }
    void age()
    {
        QFETCH(QString, naissance);
        QFETCH(QString, classe);
        QCOMPARE(fn_RendAgeNomenclaturé(naissance, kMaintenant), classe);
    }

    // Three exercises for one pupil (the first one twice) and one for another.
    void scenario()
    {
        QVERIFY(SauveBilans(resultat("resultat_a.txt"), zoe(), kMaintenant));
        const QStringList exports = fichiers(Ch_DossierExpWeb);
        QCOMPARE(exports.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Etablissement-LxBilan-Anonyme-B520-[0-9A-F]{4}\\.txt$"))
                     .match(exports.first()).hasMatch(), qPrintable(exports.first()));
        QVERIFY(SauveBilans(resultat("resultat_b.txt"), zoe(), kMaintenant));
        QVERIFY(SauveBilans(resultat("resultat_c.txt"), zoe(), kMaintenant));
        QVERIFY(SauveBilans(resultat("resultat_a.txt"), leo(), kMaintenant));

        auto compare = [](const QString &obtenu, const char *attendu) {
            const QByteArray a = LitOctets(obtenu), b = LitOctets(kDonnees + QLatin1String(attendu));
            QVERIFY2(!b.isEmpty(), attendu);
            QCOMPARE(Cp1252::decode(a), Cp1252::decode(b));
        };
        compare(Ch_DossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt"), "attendu_bilan_zoe.txt");
        compare(Ch_DossierBilans + QStringLiteral("9F8E-7D6C-5B4A-3210-LxBilan.txt"), "attendu_bilan_leo.txt");
        compare(Ch_DossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxJournal.rtf"), "attendu_journal_zoe.rtf");
        compare(Ch_DossierBilans + QStringLiteral("Etablissement-LxBilan-Anonyme.txt"), "attendu_anonyme.txt");
        compare(Ch_DossierBilans + QStringLiteral("Etablissement-LxStat.txt"), "attendu_stat.txt");
        // every anonymous line also went to the one export file
        QCOMPARE(fichiers(Ch_DossierExpWeb), exports);
        compare(Ch_DossierExpWeb + exports.first(), "attendu_anonyme.txt");
        QCOMPARE(Fn_OrdinalTentative(QStringLiteral("1A2B-3C4D-5E6F-7A8B"), QStringLiteral("LX-SURL-0001")),
                 QStringLiteral("3"));
        QCOMPARE(Fn_OrdinalTentative(QStringLiteral("0000-1111-2222-3333"), QStringLiteral("LX-SURL-0001")),
                 QStringLiteral("1"));
    }

    void exportExistantReutilise()
    {
        const QString existant = Ch_DossierExpWeb + QStringLiteral("Etablissement-LxBilan-Anonyme-B00B-0001.txt");
        QVERIFY(EcritOctets(existant, "ancienne ligne\r\n"));
        QVERIFY(SauveBilans(resultat("resultat_a.txt"), zoe(), kMaintenant));
        QCOMPARE(fichiers(Ch_DossierExpWeb), QStringList{Fn_NomFichier(existant)});
        const QStringList lignes = LitTexte(existant).split(QStringLiteral("\r\n"));
        QCOMPARE(lignes.size(), 3);
        QCOMPARE(lignes[0], QStringLiteral("ancienne ligne"));
        QVERIFY(lignes[1].startsWith(QStringLiteral("[DC.IDENTIFIER]LX-SURL-0001¬")));
    }

    // A line torn by an interrupted write is not glued to the next one.
    void ligneCoupeeIsolee()
    {
        const QString bilan = Ch_DossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt");
        QVERIFY(EcritOctets(bilan, "[ELV.IDENTIFIANT]1A2B"));
        QVERIFY(SauveBilans(resultat("resultat_a.txt"), zoe(), kMaintenant));
        const QStringList lignes = LitTexte(bilan).split(QStringLiteral("\r\n"));
        QCOMPARE(lignes.size(), 3);
        QCOMPARE(lignes[0], QStringLiteral("[ELV.IDENTIFIANT]1A2B"));
        QVERIFY(lignes[1].endsWith(QStringLiteral("[BILAN.ORD_TENTATIVE]1¬[BILAN.SCORE]075¬")));
    }

    void rienStocke_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("naissance");
        QTest::addColumn<QString>("nomenclature");
        QTest::newRow("sans_score") << "resultat_sans_score.txt" << "2019-06-12" << "";
        QTest::newRow("date_illisible") << "resultat_a.txt" << "n'importe" << "";
        QTest::newRow("classe_de_3_ans") << "resultat_a.txt" << "2024-01-01" << "03.00\r\n04.00\r\n";
        QTest::newRow("classe_de_20_ans") << "resultat_a.txt" << "2000-01-01" << "04.00\r\n20.00\r\n";
    }
    void rienStocke()
    {
        QFETCH(QString, fichier);
        QFETCH(QString, naissance);
        QFETCH(QString, nomenclature);
        if (!nomenclature.isEmpty())
            EcritTexte(Ch_DossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"), nomenclature);
        MembreBilan m = zoe();
        m.DateNaissanceMembre = naissance;
        QVERIFY(SauveBilans(Fn_ChargeScript(kDonnees + fichier), m, kMaintenant));
        QCOMPARE(fichiers(Ch_DossierBilans), QStringList());
        QCOMPARE(fichiers(Ch_DossierExpWeb), QStringList());
    }

    // Without the nomenclature the result is still stored, in the default class;
    // the statistics record carries no class to count it in.
    void sansNomenclature()
    {
        QFile::remove(Ch_DossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"));
        QVERIFY(SauveBilans(resultat("resultat_a.txt"), zoe(), kMaintenant));
        QVERIFY(LitTexte(Ch_DossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt"))
                    .contains(QStringLiteral("[ELV.AGE]04.00¬")));
        QCOMPARE(LitTexte(Ch_DossierBilans + QStringLiteral("Etablissement-LxStat.txt")),
                 QStringLiteral("[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]1.0¬\r\n"));
    }

    // An old statistics record lacking a class: that class is not counted,
    // other records and other lines are kept as they were.
    void statistiquesAnciennes()
    {
        const QString stat = Ch_DossierBilans + QStringLiteral("Etablissement-LxStat.txt");
        EcritTexte(stat, QStringLiteral("[DC.IDENTIFIER]X¬[VIE.VERSION]1¬[T06.00]10¬[N06.00]1¬\r\n"
                                        "[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]1.0¬[T04.00]3¬[N04.00]1¬\r\n"
                                        "[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]0.9¬[T06.00]7¬[N06.00]1¬\r\n"));
        QVERIFY(StatEtab(QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("06.00"), QStringLiteral("075")));
        QVERIFY(StatEtab(QStringLiteral("LX-SURL-0001"), QStringLiteral("1.0"), QStringLiteral("06.00"),
                         QStringLiteral("050")));
        QCOMPARE(LitTexte(stat), QStringLiteral("[DC.IDENTIFIER]X¬[VIE.VERSION]1¬[T06.00]85¬[N06.00]2¬\r\n"
                                                "[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]1.0¬[T04.00]3¬[N04.00]1¬\r\n"
                                                "[DC.IDENTIFIER]LX-SURL-0001¬[VIE.VERSION]0.9¬[T06.00]7¬[N06.00]1¬\r\n"));
        QVERIFY(!QFile::exists(Ch_DossierBilans + QStringLiteral("StatProv.txt")));
    }

    // Two workstations storing at once on one establishment folder: no line
    // lost or mixed, every result counted.
    void deuxPostes()
    {
        const int n = 40;
        QList<QProcess *> postes;
        for (const char *id : {"AAAA-0000-0000-0001", "BBBB-0000-0000-0002"}) {
            auto *p = new QProcess(this);
            p->start(QStringLiteral(LX_ECRIVAIN_TEST),
                     {Ch_DossierBilans, Ch_DossierExpWeb, Ch_DossierLibelles, kDonnees + QStringLiteral("resultat_a.txt"),
                      QString::fromLatin1(id), QString::number(n)});
            postes << p;
        }
        for (QProcess *p : postes) {
            QVERIFY(p->waitForFinished(60000));
            QCOMPARE(p->exitCode(), 0);
        }
        const QStringList anonymes = LitTexte(Ch_DossierBilans + QStringLiteral("Etablissement-LxBilan-Anonyme.txt"))
                                         .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(anonymes.size(), 2 * n);
        for (const QString &l : anonymes)
            QVERIFY2(l.startsWith(QStringLiteral("[DC.IDENTIFIER]LX-SURL-0001¬")) &&
                         l.endsWith(QStringLiteral("[BILAN.SCORE]075¬")), qPrintable(l));
        const QStringList exports = fichiers(Ch_DossierExpWeb);
        QCOMPARE(exports.size(), 1);
        QCOMPARE(LitTexte(Ch_DossierExpWeb + exports.first()).count(QStringLiteral("\r\n")), 2 * n);
        const QString stat = LitTexte(Ch_DossierBilans + QStringLiteral("Etablissement-LxStat.txt"));
        QCOMPARE(stat.count(QStringLiteral("\r\n")), 1);
        QVERIFY2(stat.contains(QStringLiteral("[T06.00]%1¬[N06.00]%2¬").arg(75 * 2 * n).arg(2 * n)), qPrintable(stat));
    }

    // The establishment lock keeps a second writer out until it is let go.
    void verrouEtablissement()
    {
        auto verrou = Fn_VerrouEtablissement();
        QVERIFY(verrou);
        QLockFile autre(Ch_DossierBilans + QStringLiteral("Etablissement-LxBilan.verrou"));
        QVERIFY(!autre.tryLock(0));
        verrou.reset();
        QVERIFY(autre.tryLock(0));
    }
};

QTEST_MAIN(TestBilans)
#include "tst_bilans.moc"
