// The journal window: score picture and sound of a report, rights on a
// journal file, saving, the word processor, printing a selection or all.
#include "common/rtf/BoiteRTF.h"
#include "common/core/Cp1252.h"
#include "common/core/Crypte.h"
#include "common/core/FicGestion.h"
#include "common/ui/Ergonomie.h"
#include "common/ui/GlobalLexorama.h"
#include "common/tests/support/ImpressionTest.h"
#include "common/journal/Journal.h"
#include "common/ui/MessageBox.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPrinterInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

namespace
{
const QString CRLF = QStringLiteral("\r\n");
const QChar S(0xAC);

// Builds a body in the form the journal parses: each line ends with \par and ¬, and the score line
// is "Score sur 10 : \fs28\b\cf<colour> <score>". With a one-digit colour the score begins 27
// characters after the label.
QString rapport(const QString &scoreSur10, const QString &couleur = QStringLiteral("2"))
{
    return QStringLiteral("samedi 12 décembre 2026\\par ") + S + QStringLiteral("Les noms\\par ") + S +
           QStringLiteral("Score sur 10 : \\fs28\\b\\cf") + couleur + QLatin1Char(' ') + scoreSur10 +
           QStringLiteral("\\fs20\\b0\\cf0 \\par ") + S;
}
// A script with one key per line; the journal reads only the text, file, aspect and profile keys,
// and aspect is always 0 here.
QString parametres(const QString &corps, const QString &fichier, const QString &profil = QString())
{
    return QStringLiteral("[TITRE]Lexorama - Pupitre - Bilan") + CRLF + QStringLiteral("[TEXTE_RTF]") + corps + CRLF +
           QStringLiteral("[CHFICHIER_TEXTE_RTF]") + fichier + CRLF + QStringLiteral("[ASPECT_FENETRE]0") + CRLF +
           QStringLiteral("[PROFIL]") + profil + CRLF;
}
// Counts pages by the "/Type /Page" marker followed by a newline in the raw PDF bytes. It gives -1
// when the file cannot be opened, so a print that wrote nothing fails the checks.
int pages(const QString &pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return int(f.readAll().count("/Type /Page\n"));
}
}

class TestJournal : public QObject
{
    Q_OBJECT
    QTemporaryDir dossier;
    // Journal file rewritten by init before every test, inside the temporary folder.
    QString fichierJournal;

private slots:
    void initTestCase()
    {
        QVERIFY(dossier.isValid());
        CheminsInstallation chemins = Chemins();
        chemins.dossierBoutons = QStringLiteral(LX_DATA "/Boutons/");
        chemins.dossierSons = QStringLiteral(LX_DATA "/Sons/");
        // The rights file goes into the temporary folder, so the rights used come only from the
        // script written below.
        chemins.dossierDroits = dossier.path() + QStringLiteral("/Droits/");
        PoseChemins(chemins);
        QDir().mkpath(Chemins().dossierDroits);
        // pupils print only; teachers print and manage; "ZZZ" manage only
        SauveScript(Chemins().dossierDroits + QStringLiteral("FichierDroits.txt"),
                    Fn_Crypte(QStringLiteral("[ELV_IMPRIMER]1\r\n[ELV_GERER_BILANS]0\r\n[ENS_IMPRIMER]1\r\n"
                                             "[ENS_GERER_BILANS]1\r\n[ZZZ_IMPRIMER]0\r\n[ZZZ_GERER_BILANS]1\r\n"),
                              CleCryptage));
        fichierJournal = dossier.path() + QStringLiteral("/1A2B-LxJournal.rtf");
        // Every message box is answered Ok, so error messages never block a test.
        DefinitRecepteurMessages(
            [](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
        // Sound is switched on, so the row with a score of 10 can check that the sound was played.
        SonActif = true;
    }
    // Restores the file before each test, so text saved by one test never shows up in another;
    // \'e9 and \'e8 read back as é and è.
    void init()
    {
        QFile f(fichierJournal);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Journal de Zo\\'e9\\par\r\n"
            "Deuxi\\'e8me ligne\\par\r\n}\r\n");
    }

    void imageScore_data()
    {
        QTest::addColumn<QString>("corps");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("image"); // "" : none
        QTest::addColumn<bool>("son");
        // Each row traces Fn_ScoreDuRapport and then Fn_ImageScore: 1 gives picture 1, 4 (from
        // "4,50", as only digits before the comma count) gives 2, 9 and 10 give 5, and 0 gives 0.
        QTest::newRow("1") << rapport(QStringLiteral("1,00"), QStringLiteral("1")) << 1 << "bilan1.gif" << false;
        QTest::newRow("4") << rapport(QStringLiteral("4,50"), QStringLiteral("1")) << 4 << "bilan2.gif" << false;
        QTest::newRow("9") << rapport(QStringLiteral("9,00")) << 9 << "bilan5.gif" << false;
        QTest::newRow("10") << rapport(QStringLiteral("10,00")) << 10 << "bilan5.gif" << true;
        QTest::newRow("0") << rapport(QStringLiteral("0,00"), QStringLiteral("1")) << 0 << "bilan0.gif" << false;
        // A dot stops the digits just as a comma does, so 7 gives picture 4.
        QTest::newRow("point_decimal") << rapport(QStringLiteral("7.50")) << 7 << "bilan4.gif" << false;
        // Neither a non-number nor a score over 10 yields a score, so no picture is shown.
        QTest::newRow("pas_un_nombre") << rapport(QStringLiteral("ab")) << -1 << "" << false;
        QTest::newRow("plus_de_10") << rapport(QStringLiteral("42")) << -1 << "" << false;
        QTest::newRow("sans_ligne_de_score") << QStringLiteral("Durée : 01:00\\par ") + S << -1 << "" << false;
    }
    void imageScore()
    {
        QFETCH(QString, corps);
        QFETCH(int, score);
        QFETCH(QString, image);
        QFETCH(bool, son);
        const QString script = parametres(corps, QString());
        // A report with no file: the score part is checked alone, and every button must stay off.
        Journal j(script);
        QCOMPARE(j.Score(), score);
        QCOMPARE(Fn_NomFichier(j.ImageScore()), image);
        // The label holds a pixmap exactly when a picture is expected.
        QCOMPARE(j.image_score->pixmap().isNull(), image.isEmpty());
        QCOMPARE(j.SonJoue(), son);
        if (son) QVERIFY(Fn_NomFichier(j.SonFelicitation()).startsWith(QStringLiteral("bilan")));
        // a report alone: read-only, no action, no advice
        QVERIFY(j.Saisie_texte->isReadOnly());
        QVERIFY(!j.Btn_OuvrirEditeur->isEnabled() && !j.Btn_Enregistrer->isEnabled() && !j.Btn_Imprimer->isEnabled());
        QVERIFY(j.etiq_conseil->isHidden());
        // Rows without a valid score may lack the names line, so they are excused.
        QVERIFY(j.Saisie_texte->toPlainText().contains(QStringLiteral("Les noms")) || score < 0);
        QCOMPARE(j.windowTitle(), QStringLiteral("Journal du bilan - ") + NomLogiciel);
    }

    void droits_data()
    {
        QTest::addColumn<QString>("profil");
        QTest::addColumn<bool>("fichier");
        QTest::addColumn<bool>("gerer");
        QTest::addColumn<bool>("imprimer");
        // the advice names only what the profile may do ("" : no advice)
        QTest::addColumn<QString>("conseil");
        QTest::newRow("eleve") << "ELV" << true << false << true
                               << "Vous pouvez imprimer tout ou partie du journal (sélection).";
        QTest::newRow("professeur") << "ENS" << true << true << true
                                    << "Vous pouvez imprimer tout ou partie du journal (sélection), en supprimer des "
                                       "parties et sauvegarder le reste.";
        // ZZZ can manage but not print: editing and saving are on, printing is off, and the advice
        // names only deleting and saving.
        QTest::newRow("gerer_sans_imprimer") << "ZZZ" << true << true << false
                                             << "Vous pouvez supprimer des parties du journal et sauvegarder le reste.";
        // A profile that is not in the rights file gets no right, so the file is shown read-only,
        // with no button and no advice.
        QTest::newRow("profil_inconnu") << "XYZ" << true << false << false << "";
        // A missing file disables everything even for a teacher, because charge returns before the
        // rights are read.
        QTest::newRow("fichier_absent") << "ENS" << false << false << false << "";
    }
    void droits()
    {
        QFETCH(QString, profil);
        QFETCH(bool, fichier);
        QFETCH(bool, gerer);
        QFETCH(bool, imprimer);
        // The ".absent" suffix makes Fn_FichierExiste fail while the profile stays the same.
        const QString script =
            parametres(QString(), fichier ? fichierJournal : fichierJournal + QStringLiteral(".absent"), profil);
        Journal j(script);
        QCOMPARE(j.Btn_OuvrirEditeur->isEnabled(), gerer);
        QCOMPARE(j.Btn_Enregistrer->isEnabled(), gerer);
        QCOMPARE(j.Saisie_texte->isReadOnly(), !gerer);
        QCOMPARE(j.Btn_Imprimer->isEnabled(), imprimer);
        QFETCH(QString, conseil);
        QCOMPARE(j.etiq_conseil->isHidden(), conseil.isEmpty());
        if (!conseil.isEmpty()) QCOMPARE(j.etiq_conseil->text(), conseil);
        QCOMPARE(j.Saisie_texte->toPlainText().contains(QStringLiteral("Journal de Zoé")), fichier);
        // No report body is given, so the score keeps its initial -1.
        QCOMPARE(j.Score(), -1);
    }

    // A report and a file: the file is shown, the report's picture stays.
    void rapportEtFichier()
    {
        const QString script = parametres(rapport(QStringLiteral("9,00")), fichierJournal, QStringLiteral("ENS"));
        Journal j(script);
        QVERIFY(j.Saisie_texte->toPlainText().startsWith(QStringLiteral("Journal de Zoé")));
        // The file replaces the report's text, while the score picture from the report stays.
        QVERIFY(!j.Saisie_texte->toPlainText().contains(QStringLiteral("Les noms")));
        QCOMPARE(Fn_NomFichier(j.ImageScore()), QStringLiteral("bilan5.gif"));
    }

    // The first window adds text and saves; its scope ends before the file is read. The second
    // window reloads the file and then hands it to the outside editor.
    void enregistreEtEditeur()
    {
        const QString script = parametres(QString(), fichierJournal, QStringLiteral("ENS"));
        {
            Journal j(script);
            QTextCursor c(j.Saisie_texte->document());
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral("Ajouté par le maître"));
            // The click reaches Enregistre through the connection made in the constructor.
            QTest::mouseClick(j.Btn_Enregistrer, Qt::LeftButton);
        }
        const QByteArray ecrit = [this] {
            QFile f(fichierJournal);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        QVERIFY(ecrit.startsWith("{\\rtf1"));
        // The saved file ends with the closing brace and the CR LF that Enregistre appends.
        QVERIFY(ecrit.endsWith("}\r\n"));
        {
            Journal j(script);
            QVERIFY(j.Saisie_texte->toPlainText().contains(QStringLiteral("Ajouté par le maître")));
            QVERIFY(j.Saisie_texte->toPlainText().contains(QStringLiteral("Deuxième ligne")));
            QVERIFY(j.Btn_Enregistrer->isEnabled());
            j.OuvreEditeur();
            // Once the outside editor has the file, saving is disabled but the editor button stays
            // available.
            QVERIFY(!j.Btn_Enregistrer->isEnabled());
            QVERIFY(j.Btn_OuvrirEditeur->isEnabled());
        }
    }

    void enregistrementImpossible()
    {
        QString recu;
        DefinitRecepteurMessages([&recu](IconeMessage, const QString &, const QString &texte, auto) {
            recu = texte;
            return int(QMessageBox::Ok);
        });
        // the file turned into a folder while the window was open
        const QString chemin = dossier.path() + QStringLiteral("/devenu_dossier.rtf");
        // Saving is enabled because the file exists at load time; only afterwards is the path
        // replaced by a folder.
        QFile::copy(fichierJournal, chemin);
        const QString script = parametres(QString(), chemin, QStringLiteral("ENS"));
        Journal j(script);
        QVERIFY(j.Btn_Enregistrer->isEnabled());
        QFile::remove(chemin);
        QDir().mkpath(chemin);
        // Writing onto a folder must fail and report the path through the message receiver.
        QVERIFY(!j.Enregistre());
        QVERIFY(recu.contains(QStringLiteral("devenu_dossier.rtf")));
        // The failed save leaves the folder in place.
        QVERIFY(QFileInfo(chemin).isDir());
        // Puts back the receiver that always answers Ok, for the tests that follow.
        DefinitRecepteurMessages(
            [](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
    }

    void impressionPdf()
    {
        QString longRapport;
        // 150 lines are enough to run past one page.
        for (int i = 0; i < 150; ++i)
            longRapport += QStringLiteral("Ligne %1 du bilan\\par ").arg(i) + S;
        const QString script = parametres(longRapport, QString());
        Journal j(script);
        const QString tout = dossier.path() + QStringLiteral("/tout.pdf");
        const QString partie = dossier.path() + QStringLiteral("/partie.pdf");
        auto imprime = [&j](const QString &pdf) {
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            j.ImprimeSur(&p);
        };
        imprime(tout); // nothing selected: everything
        QTextCursor c(j.Saisie_texte->document());
        // Moves three blocks down to "Ligne 3 du bilan" and selects up to the end of that block.
        c.movePosition(QTextCursor::NextBlock, QTextCursor::MoveAnchor, 3);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        j.Saisie_texte->setTextCursor(c);
        imprime(partie);
        // The page count is shown when the check fails.
        QVERIFY2(pages(tout) >= 2, qPrintable(QString::number(pages(tout))));
        QCOMPARE(pages(partie), 1);
        // The printed copy of the selection holds that single line and nothing more.
        QCOMPARE(j.Saisie_texte->Fn_DocumentAImprimer(true)->toPlainText(), QStringLiteral("Ligne 3 du bilan"));
    }

    // "Enregistrer en PDF" from the journal: a file of the documents folder is
    // proposed, the PDF is written where the user chose and a reader finds its text.
    void enregistrementPdf()
    {
        // Points the home and config folders into the temporary folder, so the documents folder
        // that is proposed lies there.
        qputenv("HOME", QFile::encodeName(dossier.path() + QStringLiteral("/maison")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dossier.path() + QStringLiteral("/maison/.config")));
        const QString script = parametres(rapport(QStringLiteral("7,00")), fichierJournal, QStringLiteral("ELV"));
        Journal j(script);
        QVERIFY(j.Btn_Imprimer->isEnabled() && j.Btn_Imprimer->menu());
        auto *action = j.Btn_Imprimer->menu()->findChild<QAction *>(QStringLiteral("Action_EnregistrerPdf"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("&Enregistrer en PDF..."));
        QString propose;
        const QString cible = dossier.path() + QStringLiteral("/choisi.pdf");
        RepondEnregistrementPdf(cible, &propose);
        action->trigger();
        QCOMPARE(propose, Fn_DossierSpecial(5) + QStringLiteral("/Journal du bilan ") +
                              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf"));
        const QString texte = Fn_TextePdf(cible);
        QVERIFY2(texte.contains(QStringLiteral("Journal de Zoé")) && texte.contains(QStringLiteral("Deuxième ligne")),
                 qPrintable(QStringLiteral("pdftotext: ") + texte));
    }

    // Without a printer, "Imprimer..." says so in French and offers the PDF
    // (refused here: nothing is written).
    void sansImprimante()
    {
        // The no-printer message can only be tested where no printer is installed.
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed on this computer");
        QStringList recus;
        DefinitRecepteurMessages([&recus](IconeMessage, const QString &, const QString &texte, auto) {
            recus << texte;
            // Answering No declines the PDF, so nothing is written.
            return int(QMessageBox::No);
        });
        const QString script = parametres(rapport(QStringLiteral("7,00")), fichierJournal, QStringLiteral("ELV"));
        Journal j(script);
        j.Btn_Imprimer->menu()->findChild<QAction *>(QStringLiteral("Action_Imprimer"))->trigger();
        DefinitRecepteurMessages(
            [](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
        QCOMPARE(recus, QStringList{QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur.\r\n"
                                                   "Voulez-vous enregistrer le document en PDF ?")});
    }

    // On a larger screen the window and its text grow with the scale; what is
    // saved keeps the sizes written in the file.
    void echelle()
    {
        // The scale is set before the Journal is built, because BoiteRTF reads it once, in its
        // constructor.
        auto ouvre = [this](double k, int *hauteur, double *points, QString *rtf) {
            DefinitEchelle(k);
            const QString script = parametres(rapport(QStringLiteral("7,00")), fichierJournal, QStringLiteral("ENS"));
            Journal j(script);
            *hauteur = j.height();
            QTextCursor c(j.Saisie_texte->document());
            // Position 2 is inside "Journal de Zoé", written at \fs20, which is 10 points at scale
            // 1.
            c.setPosition(2);
            *points = c.charFormat().fontPointSize();
            *rtf = j.Saisie_texte->TexteRTF();
        };
        int h1 = 0, h2 = 0;
        double p1 = 0, p2 = 0;
        QString rtf1, rtf2;
        ouvre(1.0, &h1, &p1, &rtf1);
        ouvre(2.0, &h2, &p2, &rtf2);
        // Scale 1 is restored so that later tests see sizes at scale 1.
        DefinitEchelle(1.0);
        QCOMPARE(p1, 10.0); // \fs20
        QCOMPARE(p2, 20.0);
        // Two pixels of slack allow for rounding in the twip conversions.
        QVERIFY(qAbs(h2 - 2 * h1) <= 2);
        // TexteRTF undoes the scale, so both scales save the same RTF.
        QCOMPARE(rtf2, rtf1);
    }

    void cadreCentre()
    {
        CheminsInstallation chemins = Chemins();
        chemins.dossierBoutons = QStringLiteral(LX_DATA "/Boutons/");
        PoseChemins(chemins);
        const QString script = parametres(rapport(QStringLiteral("5,00")), fichierJournal, QStringLiteral("ENS"));
        Journal j(script);
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        j.resize(1200, 900);
        QTest::qWait(20);
        // The same centring formula as resizeEvent, with a 200-twip strip taken from the height.
        QCOMPARE(j.Support_Bilan->x(), Tw((Fn_PixelsEnTwips(1200) - 9915) / 2));
        QCOMPARE(j.Support_Bilan->y(), Tw((Fn_PixelsEnTwips(900) - 7335 - 200) / 2));
        QCOMPARE(j.Btn_Fermer->accessibleName(), QStringLiteral("Fermer"));
        // a picture to look at when asked for
        if (qEnvironmentVariableIsSet("LX_CAPTURES"))
            j.grab().save(qEnvironmentVariable("LX_CAPTURES") + QStringLiteral("/journal.png"));
    }
};

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
