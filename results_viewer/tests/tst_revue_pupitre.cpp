// From the main program to the viewer: the logged-in member's results button
// starts the installed RevueBilans, which shows that member.
#include "common/core/FicGestion.h"
#include "results_viewer/tests/Installation.h"
#include "main_program/src/Pupitre.h"
#include "main_program/src/SaisieMotPasse.h"
#include "common/core/Script.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QPushButton>

class TestRevuePupitre : public QObject
{
    Q_OBJECT
private slots:
    // The student row expects the summary and histogram buttons on, which matches the results file
    // that only the student gets below. The teacher row expects the list plus the statistics and
    // reset buttons, with every per-member view off.
    void boutonBilansOuvreLaVisionneuse_data()
    {
        QTest::addColumn<QString>("qui");
        QTest::addColumn<QString>("identifiant");
        QTest::addColumn<QString>("etat");
        QTest::newRow("élève")
            << "DUPONT Jean"
            << "AAAA-0000-0000-0001"
            << "[PROFIL]ELV\r\n[UTILISATEUR]Nom et prénom : DUPONT Jean  Date de naissance : 01/09/2014  "
               "Statut : ELV   Sexe : M\r\n[LISTE]0\r\n[Btn_Journal]0\r\n[Btn_Bilan]1\r\n[Btn_Histogramme]1\r\n"
               "[Btn_HistogrammeComparatif]0\r\n[Btn_StatExo]0\r\n[Btn_SuppressionBilans]0\r\n";
        QTest::newRow("enseignant")
            << "MARTIN Paul"
            << "EEEE-0000-0000-0002"
            << "[PROFIL]ENS\r\n[UTILISATEUR]Nom et prénom : MARTIN Paul  Date de naissance : "
               "02/01/1980  Statut : ENS   Sexe : M\r\n[LISTE]1\r\n[Btn_Journal]0\r\n[Btn_Bilan]0\r\n"
               "[Btn_Histogramme]0\r\n[Btn_HistogrammeComparatif]0\r\n[Btn_StatExo]1\r\n"
               "[Btn_SuppressionBilans]1\r\n";
    }
    void boutonBilansOuvreLaVisionneuse()
    {
        QFETCH(QString, qui);
        QFETCH(QString, identifiant);
        QFETCH(QString, etat);
        Installation inst;
        inst.prepare();
        // Both members exist in every row, so the list holds two entries and each row picks its
        // own by surname.
        inst.Membre(QStringLiteral("DUPONT"), QStringLiteral("Jean"), QStringLiteral("AAAA-0000-0000-0001"), 1);
        inst.Membre(QStringLiteral("MARTIN"), QStringLiteral("Paul"), QStringLiteral("EEEE-0000-0000-0002"), 2,
                    QStringLiteral("1980-01-02"));
        // Only the student gets a results file; the teacher has none.
        EcritLignes(Chemins().dossierBilans + QStringLiteral("AAAA-0000-0000-0001") + kSuffixeBilan,
                    {LigneResultat({})});
        // The built viewer is installed under the name the main program starts. QFile::copy never
        // overwrites, so this check fails if a RevueBilans is already there.
        QVERIFY(QFile::copy(QStringLiteral(LX_REVUE), Chemins().dossierModules + QStringLiteral("RevueBilans")));
        QFile::setPermissions(Chemins().dossierModules + QStringLiteral("RevueBilans"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString instantane = inst.chemin(QStringLiteral("etat.txt"));
        // Set in this process, the variable is inherited by the viewer it starts. The file at this
        // path is read back below.
        qputenv("LX_REVUE_INSTANTANE", instantane.toLocal8Bit());
        qputenv("LX_MESSAGES_SUR_SORTIE", "1"); // the viewer's messages, if any, on its error output

        Pupitre w;
        w.Demarre(false);
        w.show();
        bool trouve = false;
        for (int i = 0; i < w.Liste_Membres->count(); ++i)
            if (w.Liste_Membres->item(i)->text().startsWith(qui.section(QLatin1Char(' '), 0, 0))) {
                w.Liste_Membres->setCurrentRow(i);
                w.Liste_Membres->item(i)->setSelected(true);
                trouve = true;
            }
        QVERIFY(trouve);
        // a teacher gives the generic password
        QTimer::singleShot(200, [] {
            if (auto *f = qobject_cast<SaisieMotPasse *>(QApplication::activeModalWidget())) {
                f->Saisie_texte->setText(MotPasseGenerique);
                f->Btn_Ok->click();
            }
        });
        w.Btn_MembreConnexion->click();
        QVERIFY(w.Btn_MembreBilan->isEnabled());
        w.Btn_MembreBilan->click();
        // The snapshot is read as soon as click() returns, so the viewer must have written it by
        // then.
        const QString lu = Fn_ChargeScript(instantane);
        // The expected text is the identifier line followed by the row's state, in the format that
        // Fn_EtatAccueil writes.
        QCOMPARE(lu, QStringLiteral("[IDENTIFIANT]") + identifiant + QStringLiteral("\r\n") + etat);
        QVERIFY(!QFile::exists(Fn_DossierTemporaire() + kNomFichierEchange)); // read, then deleted
        // The main window must still be shown after the viewer has finished.
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(TestRevuePupitre)
#include "tst_revue_pupitre.moc"
