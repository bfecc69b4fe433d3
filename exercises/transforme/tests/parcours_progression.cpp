// A pupil's path through the sample progression "Orthographe" at its sentence
// transformation step: the main program's loop launches the module (a real
// process playing the sample package from data/Volumes), reads its record
// back, shows the report, stores the result and moves the place on.
#include "Boucle.h"
#include "Lancement.h"
#include "ParcoursModule.h"
#include "Script.h"
#include "Suivi.h"

namespace {
const QString kData = QStringLiteral(LX_DATA "/");
const QString kPaquet = QStringLiteral("Français/Cycles 2 et 3/Grammaire/Accords/singulier-pluriel");
}

class ParcoursProgression : public QObject {
    Q_OBJECT
    Installation inst;

private slots:
    void initTestCase()
    {
        InstalleParcours(inst, QStringLiteral(LX_PILOTE_TRANSFORME), QStringLiteral("Lx_ExoTransforme"),
                         QStringLiteral(LX_DATA), kPaquet);
    }

    void etapeTransforme()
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
        b.Membre = {QStringLiteral("9F8E-7D6C-5B4A-3928"), QStringLiteral("Durand"), QStringLiteral("Léo"),
                    QStringLiteral("ELV"), QStringLiteral("M"), QStringLiteral("2017-09-14"), true};
        b.Suivi.FichierProgression = QStringLiteral("Progressions/Prog_Orthographe.txt");
        b.Suivi.ScriptProgression = LitTexte(kData + QStringLiteral("Volumes/Progressions/Prog_Orthographe.txt"));
        // The place on the progression's transformation step.
        EcritTexte(Fn_CheminSuivi(b.Membre.IdentifiantMembre),
                   Fn_CleSuivi(b.Suivi.FichierProgression) + QStringLiteral(" 8\r\n"));
        b.ChargeSuivi();
        QVERIFY2(b.Suivi.LigneCourante().startsWith(QStringLiteral("[EXERCICE]ExoTransforme")),
                 qPrintable(b.Suivi.LigneCourante()));
        b.Btn_Suite();
        // The module's report shown, the note taken.
        QCOMPARE(journaux.size(), 1);
        QVERIFY(journaux[0].contains(QStringLiteral(" ===> Erreur sur :\\cf1  Des oiseau chantent dans l'arbre.\\cf0")));
        QVERIFY(journaux[0].contains(QStringLiteral("A trouver : 2 - Erreurs : 1")));
        QVERIFY(journaux[0].contains(QStringLiteral("A trouver : 3 - Erreurs : 0")));
        QCOMPARE(b.Suivi.NoteDerniere, 7);   // score 75 on 100
        // Stored for the pupil: one line with the module's figures.
        const QString bilans = LitTexte(Ch_DossierBilans + b.Membre.IdentifiantMembre + QStringLiteral("-LxBilan.txt"));
        QCOMPARE(bilans.count(QStringLiteral("\r\n")), 1);
        for (const QString &cle : {QStringLiteral("[DC.TITLE]Du singulier au pluriel"),
                                   QStringLiteral("[BILAN.NB_PAGES_COMPTABILISEES]2"), QStringLiteral("[BILAN.NB_ITEMS]7"),
                                   QStringLiteral("[BILAN.NB_JUSTES]4"), QStringLiteral("[BILAN.NB_FAUX]1"),
                                   QStringLiteral("[BILAN.SCORE]075")})
            QVERIFY2(bilans.contains(cle), qPrintable(cle));
        QVERIFY(QFile::exists(Ch_DossierBilans + b.Membre.IdentifiantMembre + QStringLiteral("-LxJournal.rtf")));
    }
};

QTEST_MAIN(ParcoursProgression)
#include "parcours_progression.moc"
