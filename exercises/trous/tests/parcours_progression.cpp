// A pupil's path through the sample progression "Orthographe" up to its
// gap-fill step: the main program's loop launches the module (a real process
// playing the sample package from data/Volumes), reads its record back, shows
// the report, stores the result and moves the place on.
#include "Boucle.h"
#include "Lancement.h"
#include "Outils.h"
#include "ParcoursModule.h"
#include "Script.h"
#include "Suivi.h"

namespace {
const QString kData = QStringLiteral(LX_DATA "/");
const QString kPaquet = QStringLiteral("Français/Cycles 2 et 3/Orthographe/Homophones/homophones-a-et");
}

class ParcoursProgression : public QObject {
    Q_OBJECT
    Installation inst;

private slots:
    void initTestCase()
    {
        InstalleParcours(inst, QStringLiteral(LX_PILOTE_TROUS), QStringLiteral("Lx_ExoTrous"), QStringLiteral(LX_DATA), kPaquet);
    }

    void etapeTrous()
    {
        QStringList journaux, dialogues;
        InterfaceBoucle ui;
        ui.journal = [&journaux](const QString &s, bool) { journaux << s; };
        ui.dialogue = [&dialogues](const QString &s) {
            dialogues << s;
            return QStringLiteral("droit");
        };
        ui.titreFenetre = [] { return QStringLiteral("Lexorama - Pupitre"); };
        Boucle b(ui);
        b.Membre = {QStringLiteral("1A2B-3C4D-5E6F-7A8B"), QStringLiteral("Martin"), QStringLiteral("Zoé"),
                    QStringLiteral("ELV"), QStringLiteral("F"), QStringLiteral("2018-03-02"), true};
        b.Suivi.FichierProgression = QStringLiteral("Progressions/Prog_Orthographe.txt");
        b.Suivi.ScriptProgression = LitTexte(kData + QStringLiteral("Volumes/Progressions/Prog_Orthographe.txt"));
        // The place on the progression's first exercise, the gap-fill one.
        EcritTexte(Fn_CheminSuivi(b.Membre.IdentifiantMembre),
                   Fn_CleSuivi(b.Suivi.FichierProgression) + QStringLiteral(" 2\r\n"));
        b.ChargeSuivi();
        QVERIFY(b.Suivi.LigneCourante().startsWith(QStringLiteral("[EXERCICE]ExoTrous")));
        b.Btn_Suite();
        // The module's report shown, the note taken, no retry offered.
        QCOMPARE(journaux.size(), 1);
        QVERIFY(journaux[0].contains(QStringLiteral("Page n° 3\\i  - Fais glisser et ou est dans les cases.")));
        QVERIFY(journaux[0].contains(QStringLiteral("A trouver : 4 - Trouvés : 4 - Erreurs : 0")));
        QVERIFY(dialogues.isEmpty());
        QCOMPARE(b.Suivi.NoteDerniere, 10);
        QVERIFY(b.Suivi.LigneCourante().startsWith(QStringLiteral("[EXERCICE]ExoQCM")));
        // Stored for the pupil: one line with the module's figures.
        const QString bilans = LitTexte(Ch_DossierBilans + b.Membre.IdentifiantMembre + QStringLiteral("-LxBilan.txt"));
        QCOMPARE(bilans.count(QStringLiteral("\r\n")), 1);
        for (const QString &cle : {QStringLiteral("[EXE.TITRE]Les homophones a, à, et, est"),
                                   QStringLiteral("[BILAN.NB_PAGES_COMPTABILISEES]2"), QStringLiteral("[BILAN.NB_ITEMS]11"),
                                   QStringLiteral("[BILAN.NB_JUSTES]8"), QStringLiteral("[BILAN.NB_FAUX]0"),
                                   QStringLiteral("[BILAN.SCORE]100")})
            QVERIFY2(bilans.contains(cle), qPrintable(cle));
        QVERIFY(QFile::exists(Ch_DossierBilans + b.Membre.IdentifiantMembre + QStringLiteral("-LxJournal.rtf")));
    }
};

QTEST_MAIN(ParcoursProgression)
#include "parcours_progression.moc"
