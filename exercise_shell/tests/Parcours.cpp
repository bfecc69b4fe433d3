// A pupil's path through a sample progression to one kind's module: the main
// program's loop launches the module (a real process: the module played by a
// scripted pupil, see LancePiloteModule) on the sample package the
// progression names, reads its record back, shows the report, takes the note,
// stores the result and moves the place on.
//
// What to expect comes from the kind's description (LX_PARCOURS), one
// "key value" a line:
//   progression <file under Volumes/Progressions>   etape <module, e.g. ExoTrous>
//   actions <the pupil's actions, relative to the description>
//   journal <text the report holds>  (any number)   dialogues <dialogs the loop showed>
//   note <the note taken>   suivant <start of the next line of the progression>
//   bilan <text the stored result line holds>  (any number)
#include "main_program/boucle/Boucle.h"
#include "exercise_shell/tests/CasModule.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/boucle/Lancement.h"
#include "main_program/boucle/tests/Outils.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/core/Script.h"
#include "main_program/boucle/Suivi.h"
#include <QDirIterator>

namespace
{
const QString kData = QStringLiteral(LX_DATA "/");

QString LitUtf8(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}

class Parcours : public QObject
{
    Q_OBJECT
    Installation inst;
    QString description;
    QString valeur(const char *cle) const
    {
        const QStringList v = Fn_ValeursParcours(description, QString::fromLatin1(cle));
        return v.isEmpty() ? QString() : v.first();
    }

private slots:
    void initTestCase()
    {
        description = LitUtf8(QStringLiteral(LX_PARCOURS));
        QVERIFY2(!valeur("progression").isEmpty() && !valeur("etape").isEmpty(), LX_PARCOURS);
        inst.prepare();
        // The pilot stands as the module.
        const QString cible = Chemins().dossierModules + QStringLiteral(LX_PROGRAMME);
        QVERIFY(QFile::copy(QStringLiteral(LX_PILOTE), cible));
        QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("LX_PILOTE_RAPPORT", inst.chemin(QStringLiteral("rapport_pilote.txt")).toLocal8Bit());
    }

    void etape()
    {
        QStringList journaux, dialogues;
        InterfaceBoucle ui;
        ui.journal = [&journaux](const QString &s, bool) { journaux << s; };
        ui.dialogue = [&dialogues](const QString &s) {
            dialogues << s;
            return QStringLiteral("droit");
        };
        ui.titreFenetre = [] { return QStringLiteral("Lexorama - Pupitre"); };
        Boucle boucle(ui);
        boucle.Membre = {QStringLiteral("9F8E-7D6C-5B4A-3928"),
                         QStringLiteral("Martin"),
                         QStringLiteral("Zoé"),
                         QStringLiteral("ELV"),
                         QStringLiteral("F"),
                         QStringLiteral("2017-03-02"),
                         true};
        boucle.Suivi.FichierProgression = QStringLiteral("Progressions/") + valeur("progression");
        boucle.Suivi.ScriptProgression = LitTexte(kData + QStringLiteral("Volumes/") + boucle.Suivi.FichierProgression);
        QVERIFY2(!boucle.Suivi.ScriptProgression.isEmpty(), qPrintable(boucle.Suivi.FichierProgression));

        // The place on the first line of the progression naming the step.
        const QStringList lignes = boucle.Suivi.ScriptProgression.split(QStringLiteral("\r\n"));
        const QString debut = QStringLiteral("[EXERCICE]") + valeur("etape") + QChar(0xAC);
        qsizetype place = 0;
        while (place < lignes.size() && !lignes[place].startsWith(debut))
            ++place;
        QVERIFY2(place < lignes.size(), qPrintable(debut));
        // The sample package, zipped where the line names it.
        const QString cles = QString(lignes[place]).replace(QChar(0xAC), QStringLiteral("\r\n"));
        const QString zip = Fn_PaquetDesCles(Chemins().dossierVolumes, cles);
        QString sources = Fn_PaquetDesCles(kData + QStringLiteral("Volumes/"), cles);
        QVERIFY2(!zip.isEmpty() && sources.endsWith(QLatin1String(".zip")), qPrintable(cles));
        sources.chop(4);
        QList<QPair<QString, QByteArray>> membres;
        QDirIterator it(sources, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            membres.append({it.fileName(), f.readAll()});
        }
        QVERIFY2(!membres.isEmpty(), qPrintable(sources));
        QDir().mkpath(QFileInfo(zip).path());
        QVERIFY(EcritZip(zip, membres));

        EcritTexte(Fn_CheminSuivi(Chemins().dossierBilans, boucle.Membre.IdentifiantMembre),
                   Fn_CleSuivi(boucle.Suivi.FichierProgression) + QStringLiteral(" %1\r\n").arg(place));
        boucle.ChargeSuivi();
        QVERIFY2(boucle.Suivi.LigneCourante().startsWith(debut), qPrintable(boucle.Suivi.LigneCourante()));
        boucle.Btn_Suite();

        // The pilot played every action.
        const QString erreurs = LitUtf8(inst.chemin(QStringLiteral("rapport_pilote.txt")));
        QVERIFY2(erreurs.isEmpty(), qPrintable(erreurs));
        // The module's report shown, the note taken, the place moved on.
        QCOMPARE(journaux.size(), 1);
        for (const QString &j : Fn_ValeursParcours(description, QStringLiteral("journal")))
            QVERIFY2(journaux[0].contains(j), qPrintable(j + QStringLiteral("\n--- not in:\n") + journaux[0]));
        QVERIFY2(dialogues.size() == valeur("dialogues").toInt(),
                 qPrintable(QStringLiteral("%1 dialogs:\n").arg(dialogues.size()) +
                            dialogues.join(QStringLiteral("\n---\n"))));
        QCOMPARE(boucle.Suivi.NoteDerniere, valeur("note").toInt());
        QVERIFY2(boucle.Suivi.LigneCourante().startsWith(valeur("suivant")), qPrintable(boucle.Suivi.LigneCourante()));
        // Stored for the pupil: one line with the module's figures.
        const QString bilans =
            LitTexte(Chemins().dossierBilans + boucle.Membre.IdentifiantMembre + QStringLiteral("-LxBilan.txt"));
        QCOMPARE(bilans.count(QStringLiteral("\r\n")), 1);
        for (const QString &cle : Fn_ValeursParcours(description, QStringLiteral("bilan")))
            QVERIFY2(bilans.contains(cle), qPrintable(cle + QStringLiteral("\n--- not in:\n") + bilans));
        QVERIFY(QFile::exists(Chemins().dossierBilans + boucle.Membre.IdentifiantMembre +
                              QStringLiteral("-LxJournal.rtf")));
    }
};

QTEST_MAIN(Parcours)
#include "Parcours.moc"
