// The real main program, killed while the report of a finished exercise is
// on screen (a pupil closing the session, a power cut): the result is already
// stored and the place has moved. Runs Lx_Pupitre2 on its own X server and
// drives it with the keyboard, as a pupil would; the module is the stand-in.
#include "main_program/src/Catalogue.h"
#include "common/core/Cp1252.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/src/Membre.h"
#include "common/tests/support/OctetsTest.h"
#include "common/core/Script.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace
{
const QString kId = QStringLiteral("1A2B-3C4D-5E6F-7A8B");
const QString kEtab = QString::fromLatin1(kIdEtablissementDefaut);
}

class TestCoupure : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    QProcess xvfb;
    QString affichage;

    // Maps a path relative to the installation root into the temporary tree under its X folder,
    // where the program is installed and run.
    QString x(const QString &r) const { return tmp.path() + QStringLiteral("/X/") + r; }
    // The folder where the program stores the pupil's results. It ends with a slash so that file
    // names can be appended directly.
    QString bilans() const { return x(QStringLiteral("Lexorama/Etabliss-") + kEtab + QStringLiteral("/Bilans/")); }

    // Points home, config and runtime folders into the temporary directory so that no real user
    // settings are read or written, and sends audio to SDL's dummy driver. The LX_MODULE_*
    // variables are read by the module process the program launches and make it hand back
    // resultat_a.txt.
    QProcessEnvironment environnement() const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), tmp.path() + QStringLiteral("/maison"));
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.path() + QStringLiteral("/maison/.config"));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.path() + QStringLiteral("/run"));
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.insert(QStringLiteral("DISPLAY"), affichage);
        e.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        e.insert(QStringLiteral("LX_MESSAGES_SUR_SORTIE"), QStringLiteral("1"));
        e.insert(QStringLiteral("LX_MODULE_MODE"), QStringLiteral("bilan"));
        e.insert(QStringLiteral("LX_MODULE_BILAN"), QStringLiteral(LX_DONNEES "/resultat_a.txt"));
        return e;
    }
    // xdotool on our display; its output, trimmed.
    QString xdotool(const QStringList &arguments) const
    {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("DISPLAY"), affichage);
        p.setProcessEnvironment(e);
        p.start(QStringLiteral("xdotool"), arguments);
        // The output is read even if the 10 s wait ran out, so a hung xdotool yields whatever it
        // printed so far, possibly nothing.
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    // First visible window whose title matches, or "".
    QString fenetre(const QString &titre, int attente) const
    {
        QElapsedTimer t;
        t.start();
        // The do-while searches at least once, even with attente 0, then polls every 200 ms until
        // attente milliseconds have passed.
        do {
            const QString w =
                xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titre});
            // xdotool prints one window id per line, and only the first is kept.
            if (!w.isEmpty()) return w.section(QLatin1Char('\n'), 0, 0);
            QTest::qWait(200);
        } while (t.elapsed() < attente);
        return QString();
    }

private slots:
    void initTestCase()
    {
        // Missing tools fail the whole case at once rather than letting every key press silently
        // do nothing.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QFAIL("Xvfb and xdotool are needed (scripts/setup installs them)");
        // -displayfd 1 lets Xvfb pick a free display and write its number on standard output, so
        // runs in parallel do not clash; TCP listening is turned off.
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY(xvfb.waitForStarted(10000));
        QElapsedTimer t;
        t.start();
        // If no line comes within 10 s, affichage stays ":" alone and the QVERIFY2 below fails.
        while (!xvfb.canReadLine() && t.elapsed() < 10000)
            xvfb.waitForReadyRead(200);
        affichage = QLatin1Char(':') + QString::fromLatin1(xvfb.readLine()).trimmed();
        QVERIFY2(affichage.size() > 1, "Xvfb gave no display");

        // The installation: program, stand-in module, one progression of one
        // exercise, one pupil whose results are counted.
        const QString programme = x(QStringLiteral("Lexorama/Programme/"));
        QDir().mkpath(programme + QStringLiteral("Modules"));
        QDir().mkpath(programme + QStringLiteral("Libelles"));
        // Qt checks that XDG_RUNTIME_DIR is owner-only and warns otherwise, hence the 0700
        // permissions.
        QDir().mkpath(tmp.path() + QStringLiteral("/run"));
        QFile::setPermissions(tmp.path() + QStringLiteral("/run"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QFile::copy(QStringLiteral(LX_PUPITRE), programme + QStringLiteral("Lx_Pupitre2")));
        QVERIFY(QFile::copy(QStringLiteral(LX_MODULE_TEST), programme + QStringLiteral("Modules/Lx_ExoTest")));
        // Four level lines in CRLF form, the format the levels in the statistics key below are
        // matched against.
        QVERIFY(EcritOctets(programme + QStringLiteral("Libelles/Nomenclature_Niveaux.txt"),
                            "04.00\r\n06.00\r\n08.00\r\n10.00\r\n"));
        const QString volumes = x(QStringLiteral("Lexorama/Volumes/"));
        QVERIFY(EcritOctets(volumes + QStringLiteral("Francais/T/C/S/f.zip"), "PK"));
        QVERIFY(EcritOctets(volumes + QStringLiteral("Progressions/Prog_Essai.txt"),
                            Cp1252::encode(QStringLiteral(
                                "[DESCRIPTION]Essai de la boucle¬[TYPE]Progression\r\n"
                                "[EXERCICE]ExoTest¬[LIVRE]Francais¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]f.zip¬"
                                "[TITRE]Essai\r\n[MESSAGE]Bravo !\r\n[FIN]\r\n"))));
        const QString droits = x(QStringLiteral("Lexorama/Etabliss-") + kEtab + QStringLiteral("/Droits/"));
        QDir().mkpath(droits);
        // The exercise list is built with the same scanning and formatting functions the program
        // uses, so it agrees with the progression written above.
        QVERIFY(EcritOctets(
            droits + Fn_NomListeExercices(),
            Cp1252::encode(Fn_TexteListeExercices(Fn_ScanneProgressions(volumes + QStringLiteral("Progressions/"))))));
        FicheMembre m;
        m.champs[ChampNom] = QStringLiteral("Dupont");
        m.champs[ChampPrenom] = QStringLiteral("Jean");
        m.champs[ChampIdentifiant] = kId;
        m.annee = QStringLiteral("2018");
        m.mois = QStringLiteral("03");
        m.jour = QStringLiteral("01");
        const QString membres = x(QStringLiteral("_Membres-") + kEtab + QStringLiteral("/"));
        QDir().mkpath(membres);
        // The member file is named from name, first name and identifier, the way the program looks
        // it up.
        QVERIFY(Enregistrer(membres + Fn_NomFichierMembre(m.champs[ChampNom], m.champs[ChampPrenom], kId), m));
    }
    void cleanupTestCase()
    {
        xvfb.kill();
        xvfb.waitForFinished(5000);
    }

    void tueAvecLeJournalOuvert()
    {
        QProcess pupitre;
        pupitre.setProcessEnvironment(environnement());
        // The program's own output goes straight into the test log, which helps when the report
        // window never shows.
        pupitre.setProcessChannelMode(QProcess::ForwardedChannels);
        pupitre.start(x(QStringLiteral("Lexorama/Programme/Lx_Pupitre2")), {});
        QVERIFY(pupitre.waitForStarted(10000));
        // The title is a regular expression anchored at both ends, so only the main window itself
        // matches.
        const QString principale = fenetre(QStringLiteral("^Lexorama - Pupitre$"), 20000);
        QVERIFY2(!principale.isEmpty(), "the main window did not show");
        QTest::qWait(1500); // the splash goes away
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), principale});
        QTest::qWait(300);
        // the member list has the focus: pick the pupil, log in, then "&Suite"
        // twice (the progression's header, then the exercise)
        for (const char *touche : {"Down", "space", "alt+c", "alt+s", "alt+s"}) {
            xdotool({QStringLiteral("key"), QString::fromLatin1(touche)});
            QTest::qWait(700);
        }
        const QString journal = fenetre(QStringLiteral("Journal du bilan"), 20000);
        // On failure, every visible window is listed by title (the name pattern "." matches any
        // non-empty title). If LX_CAPTURE names a file, ImageMagick's import saves a screenshot of
        // the root window. The program is killed so it does not outlive the test.
        if (journal.isEmpty()) {
            QStringList titres;
            for (const QString &w : xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral(".")})
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                titres << xdotool({QStringLiteral("getwindowname"), w});
            if (!qEnvironmentVariableIsEmpty("LX_CAPTURE"))
                QProcess::execute(QStringLiteral("import"),
                                  {QStringLiteral("-display"), affichage, QStringLiteral("-window"),
                                   QStringLiteral("root"), qEnvironmentVariable("LX_CAPTURE")});
            pupitre.kill();
            pupitre.waitForFinished(5000);
            QFAIL(qPrintable(QStringLiteral("the report window did not show; windows: ") +
                             titres.join(QStringLiteral(" | "))));
        }
        QTest::qWait(500);
        // The program must still be running, so the result cannot have been written by a normal
        // exit.
        QCOMPARE(pupitre.state(), QProcess::Running);
        ::kill(pid_t(pupitre.processId()), SIGKILL);
        QVERIFY(pupitre.waitForFinished(10000));

        // Everything of the result was stored before the window showed.
        const QString ligne = Cp1252::decode(LitOctets(bilans() + kId + QStringLiteral("-LxBilan.txt")));
        // Exactly one CRLF means exactly one result record for the pupil.
        QCOMPARE(ligne.count(QStringLiteral("\r\n")), 1);
        QVERIFY(ligne.contains(QStringLiteral("[ELV.NOM]Dupont¬[ELV.PRENOM]Jean¬")));
        QVERIFY(ligne.endsWith(QStringLiteral("[BILAN.SCORE]075¬\r\n")));
        QVERIFY(Cp1252::decode(LitOctets(bilans() + kId + QStringLiteral("-LxJournal.rtf")))
                    .contains(QStringLiteral("Score sur 10")));
        // The anonymous establishment-wide record file also got exactly one line.
        QCOMPARE(Cp1252::decode(LitOctets(bilans() + QStringLiteral("Etablissement-LxBilan-Anonyme.txt")))
                     .count(QStringLiteral("\r\n")),
                 1);
        // The statistics file holds a key of the form [Ndd.dd], shaped like the levels in the
        // nomenclature, with the value 1.
        QVERIFY(QRegularExpression(QStringLiteral("\\[N\\d\\d\\.\\d\\d\\]1¬"))
                    .match(Cp1252::decode(LitOctets(bilans() + QStringLiteral("Etablissement-LxStat.txt"))))
                    .hasMatch());
        // the place moved on: the next start offers the step after the exercise
        QCOMPARE(Cp1252::decode(LitOctets(bilans() + kId + QStringLiteral("-LxSuivi.txt"))),
                 QStringLiteral("[Essai] 2\r\n"));
    }
};

QTEST_MAIN(TestCoupure)
#include "tst_coupure.moc"
