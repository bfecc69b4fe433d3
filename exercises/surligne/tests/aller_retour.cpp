// The handoff file both ways with the real programs' code: the main program
// writes the launch keys and starts the highlighting module (a real process),
// the module reads them and writes its result record, and the main program
// reads the record back.
#include "common/core/Echange.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/boucle/Lancement.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/core/Script.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class AllerRetour : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void initTestCase()
    {
        PrepareEnvironnementTest(tmp.path());
        QVERIFY(
            QFile::copy(QStringLiteral(LX_PILOTE_SURLIGNE), Chemins().dossierModules + QStringLiteral("Lx_ExoPilote")));
    }

    void allerRetour_data()
    {
        QTest::addColumn<bool>("libreChoix");
        QTest::newRow("progression") << false;
        QTest::newRow("libre choix") << true;
    }
    void allerRetour()
    {
        QFETCH(bool, libreChoix);
        const QString zip = tmp.path() + QStringLiteral("/exo.zip");
        QVERIFY(EcritZip(zip, {{QStringLiteral("Lx_Exercice.xml"),
                                Fn_DocumentExercice({"<Data.TypePage>Exercice</Data.TypePage>"
                                                     "<Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                                                     "<Texte.DelimiteurJaune>noms</Texte.DelimiteurJaune>"
                                                     "<Texte.Exercice>&lt;a&gt; &lt;b&gt; c</Texte.Exercice>"})},
                               {QStringLiteral("Meta.xml"), Fn_MetaXml(QStringLiteral("Aller et retour"))}}));
        const QString lancement =
            libreChoix ? Fn_ScriptLancementLibreChoix(zip, QStringLiteral("Dupont Jean"), QString(), true)
                       : Fn_ScriptLancementProgression(zip, QStringLiteral("Dupont Jean"), QString());
        // What the module will read is what the main program meant.
        const Lancement lu = Fn_LitLancement(lancement);
        QCOMPARE(lu.fichierExerciceZip, zip);
        QCOMPARE(lu.nomComplet, QStringLiteral("Dupont Jean"));
        QVERIFY(!lu.modeTBI);
        QVERIFY(lu.jingle != 0);

        const std::optional<QString> resultat = Fn_LanceExercice(QStringLiteral("ExoPilote"), lancement);
        QVERIFY2(resultat, "the module left no result");
        // The record holds the 22 keys, in order, and nothing else.
        const QStringList lignes = resultat->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lignes.size(), Fn_ClesResultat().size());
        for (int i = 0; i < lignes.size(); ++i)
            QVERIFY2(lignes.at(i).startsWith(Fn_ClesResultat().at(i)), qPrintable(lignes.at(i)));
        // Two right of two, no wrong mark: 100.
        QCOMPARE(Fn_ScoreResultat(*resultat), QStringLiteral("100"));
        int note = 0;
        QVERIFY(Fn_NoteDuScore(Fn_ScoreResultat(*resultat), note));
        QCOMPARE(note, 10);
        QCOMPARE(Fn_LitValeur(kCleTitre, *resultat), QStringLiteral("Aller et retour"));
        QCOMPARE(Fn_LitValeur(kCleNbPages, *resultat), QStringLiteral("1"));
        QCOMPARE(Fn_LitValeur(kCleNbJustes, *resultat), QStringLiteral("2"));
        const QString rapport = Fn_RapportResultat(*resultat);
        QVERIFY(!rapport.contains(QLatin1Char('\r')) && !rapport.contains(QLatin1Char('\n')));
        QVERIFY(rapport.contains(QStringLiteral("A trouver : 2 - Trouvés : 2 - Erreurs : 0")));
        // The journal window gets the report as the module wrote it.
        QVERIFY(Fn_ScriptJournal(QStringLiteral("Lexorama"), rapport)
                    .contains(QStringLiteral("[TEXTE_RTF]") + rapport + QStringLiteral("\r\n")));
    }
};

QTEST_MAIN(AllerRetour)
#include "aller_retour.moc"
