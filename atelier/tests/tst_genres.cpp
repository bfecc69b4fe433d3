// Every kind end to end: the sample package of the kind is opened in the
// editor, its title and its main text are typed again through the form, it is
// saved, opened anew and tried with "Essayer". The try goes through the
// handoff file to the kind's real module program, played by a scripted pupil
// (the actions of the kind's sample case), to "Terminer"; the record that
// comes back must be the case's expected one, with the new title.
#include "common/rtf/BoiteRTF.h"
#include "exercise_shell/tests/CasModule.h"
#include "atelier/src/FenetreAtelier.h"
#include "common/ui/GlobalLexorama.h"
#include "main_program/boucle/Lancement.h"
#include "common/ui/MessageBox.h"
#include "atelier/tests/OutilsAtelier.h"
#include "exercise_shell/tests/PaquetTest.h"

#include <QAction>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// Reads a text file as UTF-8 with CRLF turned into LF, so records compare line for line with the
// expected files; a file that cannot be opened gives an empty string.
QString litUtf8(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
               : QString();
}

// The decimal sign of the score line follows the module's locale.
QString sansSigneDecimal(QString record)
{
    // Matches the score line up to the separator and its two decimals, e.g. "Score sur 10 : X
    // 7,50" becomes "Score sur 10 : X 7.50"; either separator is accepted.
    static const QRegularExpression re(QStringLiteral("(Score sur 10 : \\S+ \\d+)[.,](\\d\\d)"));
    return record.replace(re, QStringLiteral("\\1.\\2"));
}
} // namespace

class TestGenres : public QObject
{
    Q_OBJECT
    QStringList messages;

private slots:
    void initTestCase()
    {
        // The test process runs with a French default locale.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        // Every message box is answered Yes; the texts are kept for inspection.
        DefinitRecepteurMessages([this](IconeMessage, const QString &, const QString &t, QMessageBox::StandardButtons) {
            messages << t;
            return int(QMessageBox::Yes);
        });
    }

    void joue_data()
    {
        QTest::addColumn<QString>("genre");
        // The sample case folder under LX_EXERCISES: paquet.txt points to its package, attendu.txt
        // holds the expected record.
        QTest::addColumn<QString>("cas");
        // The screen field cleared and typed again through the form.
        QTest::addColumn<QString>("element");
        QTest::newRow("surligner") << "ExoSurligne"
                                   << "surligne/cas/exemple_nature_des_mots"
                                   << "Texte.Exercice";
        QTest::newRow("trous") << "ExoTrous"
                               << "trous/cas/exemple_homophones"
                               << "Texte.Exercice";
        QTest::newRow("qcm") << "ExoQCM"
                             << "qcm/cas/exemple_homophones"
                             << "Texte.Question";
        QTest::newRow("transformer") << "ExoTransforme"
                                     << "transforme/cas/exemple_pluriel"
                                     << "Texte.ExerciceDepart";
        QTest::newRow("classer") << "ExoAssocie"
                                 << "associe/cas/exemple_genre"
                                 << "Texte.Table1";
        QTest::newRow("souligner") << "ExoSouligne"
                                   << "souligne/cas/exemple_verbes"
                                   << "Texte.Exercice";
        QTest::newRow("désordre") << "ExoDesordrePhrase"
                                  << "desordrephrase/cas/exemple_phrases"
                                  << "Texte.Exercice";
        QTest::newRow("relier") << "ExoRelieTexte"
                                << "relietexte/cas/exemple_relier"
                                << "Texte.Exercice";
    }
    void joue()
    {
        QFETCH(QString, genre);
        QFETCH(QString, cas);
        QFETCH(QString, element);
        messages.clear();
        QTemporaryDir inst;
        PrepareEnvironnementTest(inst.path());
        // The pilot stands as the kind's module, beside the editor.
        const QString module = Chemins().dossierModules + QStringLiteral("Lx_") + genre;
        QVERIFY(QFile::copy(QStringLiteral(LX_PILOTES "/Lx_") + genre, module));
        // The copy is made executable by its owner so it can be started.
        QFile::setPermissions(module, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString rapportPilote = inst.filePath(QStringLiteral("pilote.txt"));
        // The pilot writes what went wrong to this file; the variable is inherited by the launched
        // module, and an empty or missing file means nothing was reported.
        qputenv("LX_PILOTE_RAPPORT", QFile::encodeName(rapportPilote));

        const QString dossierCas = QStringLiteral(LX_EXERCISES "/") + cas;
        // paquet.txt holds the package folder's path relative to the case folder; trimmed of its
        // line end, then resolved.
        const QString source =
            QDir(dossierCas).absoluteFilePath(litUtf8(dossierCas + QStringLiteral("/paquet.txt")).trimmed());
        const QString zip = inst.filePath(QStringLiteral("exercice.zip"));
        QVERIFY(EcritZip(zip, Fn_MembresDossier(source)));

        // The edits, through the form.
        FenetreAtelier f;
        QVERIFY(f.Ouvre(zip));
        QCOMPARE(f.Paquet().Genre(), genre);
        auto *titre = f.findChild<QLineEdit *>(QStringLiteral("Saisie_DC.TITLE"));
        QVERIFY(titre);
        // Kept to put the sample's own title back into the record before comparing it with
        // attendu.txt.
        const QString ancienTitre = titre->text();
        const QString nouveauTitre = QStringLiteral("Essai de l'atelier");
        titre->selectAll();
        Tape(titre, nouveauTitre);
        QCOMPARE(f.Paquet().ValeurMeta(QStringLiteral("DC.TITLE")), nouveauTitre);
        int n = 0;
        // The first exercise screen, skipping screens that are not exercises.
        while (n < f.Paquet().NbEcrans() && !f.Paquet().EstExercice(n))
            ++n;
        QVERIFY(n < f.Paquet().NbEcrans());
        f.ChoisitEcran(n);
        auto *champ = f.findChild<QPlainTextEdit *>(QStringLiteral("Saisie_") + element);
        QVERIFY(champ);
        const QString valeur = f.Paquet().Valeur(n, element);
        QVERIFY(!valeur.isEmpty());
        champ->selectAll();
        // Delete empties the field, so the value below can only come back from the typing.
        QTest::keyClick(champ, Qt::Key_Delete);
        QCOMPARE(f.Paquet().Valeur(n, element), QString());
        Tape(champ, valeur);
        QCOMPARE(f.Paquet().Valeur(n, element), valeur);
        f.findChild<QAction *>(QStringLiteral("Action_Enregistrer"))->trigger();
        QVERIFY(!f.Paquet().Modifie());

        // The saved package, opened anew and tried from its first screen.
        FenetreAtelier g;
        // A second window reads the package from disk, so the try plays what was saved.
        QVERIFY(g.Ouvre(zip));
        QCOMPARE(g.Paquet().ValeurMeta(QStringLiteral("DC.TITLE")), nouveauTitre);
        g.ChoisitEcran(0);
        g.findChild<QAction *>(QStringLiteral("Action_Essayer"))->trigger(); // F5
        const ResultatEssai &r = g.DernierEssai();
        QVERIFY2(r.erreur.isEmpty(), qPrintable(r.erreur));
        // No record means the module did not reach "Terminer"; the pilot's report is shown to say
        // why.
        QVERIFY2(r.termine, qPrintable(QStringLiteral("no record; pilot: ") + litUtf8(rapportPilote)));
        QCOMPARE(litUtf8(rapportPilote), QString());
        const QString obtenu = Fn_RecordLisible(r.record);
        QVERIFY(obtenu.contains(QStringLiteral("[DC.TITLE]") + nouveauTitre + u'\n'));
        const QString attendu = litUtf8(dossierCas + QStringLiteral("/attendu.txt"));
        const QString a = sansSigneDecimal(attendu),
                      o = sansSigneDecimal(QString(obtenu).replace(nouveauTitre, ancienTitre));
        if (a != o) QFAIL(qPrintable(QStringLiteral("record differs (- expected, + found):\n") + Fn_DiffLignes(a, o)));

        // What the editor shows of the try: the score and the report's lines.
        const QString score = g.findChild<QLabel *>(QStringLiteral("Etiq_Score"))->text();
        if (!r.score.isEmpty())
            QVERIFY2(score.contains(QStringLiteral("score %1 sur 100").arg(r.score.toInt())), qPrintable(score));
        const QString montre = g.findChild<BoiteRTF *>(QStringLiteral("Boite_Rapport"))->toPlainText();
        QVERIFY(r.lignes.size() > 4);
        for (const QString &ligne : r.lignes)
            QVERIFY2(montre.contains(ligne), qPrintable(ligne));
        // One of the report's two markers must appear in what the editor shows.
        QVERIFY(montre.contains(QStringLiteral("A trouver :")) || montre.contains(QStringLiteral("Page n°")));
        // The handoff file must be gone once the try is over.
        QVERIFY(!QFile::exists(Fn_FichierEchange()));
    }

    // "Essayer" on the third screen: the module starts there (the pupil's
    // first clicks are that screen's answers), its page is the first one.
    void essaiDepuisUnEcran()
    {
        messages.clear();
        QTemporaryDir inst;
        PrepareEnvironnementTest(inst.path());
        const QString module = Chemins().dossierModules + QStringLiteral("Lx_ExoQCM");
        // A pilot scripted for a start at the third screen, placed as the QCM module.
        QVERIFY(QFile::copy(QStringLiteral(LX_PILOTE_DEPUIS "/Lx_ExoQCM"), module));
        QFile::setPermissions(module, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString rapportPilote = inst.filePath(QStringLiteral("pilote.txt"));
        qputenv("LX_PILOTE_RAPPORT", QFile::encodeName(rapportPilote));
        const QString cas = QStringLiteral(LX_EXERCISES "/qcm/cas/exemple_homophones");
        const QString source = QDir(cas).absoluteFilePath(litUtf8(cas + QStringLiteral("/paquet.txt")).trimmed());
        const QString zip = inst.filePath(QStringLiteral("qcm.zip"));
        QVERIFY(EcritZip(zip, Fn_MembresDossier(source)));
        FenetreAtelier f;
        QVERIFY(f.Ouvre(zip));
        QCOMPARE(f.Paquet().NbEcrans(), 4);
        // Index 2 is the third screen, where the try starts.
        f.ChoisitEcran(2);
        f.Essaie();
        const ResultatEssai &r = f.DernierEssai();
        QVERIFY2(r.termine, qPrintable(QStringLiteral("no record; pilot: ") + litUtf8(rapportPilote)));
        QCOMPARE(litUtf8(rapportPilote), QString());
        // The raw record uses CRLF; a single counted page shows the module played only from the
        // chosen screen, since the pupil's clicks after it reach "Terminer".
        QVERIFY(r.record.contains(QStringLiteral("[BILAN.NB_PAGES_COMPTABILISEES]1\r\n")));
        QCOMPARE(r.score, QStringLiteral("100"));
        const QString rapport = r.lignes.join(u'\n');
        QVERIFY2(rapport.contains(QStringLiteral(
                     "Page n° 1 - Coche toutes les phrases bien écrites.\nA trouver : 3 - Trouvés : 3 - Erreurs : 0")),
                 qPrintable(rapport));
        // The first screen's consigne must not appear, proving the earlier screens were not
        // played.
        QVERIFY(!rapport.contains(QStringLiteral("Coche la bonne réponse.")));
        QVERIFY(f.findChild<QLabel *>(QStringLiteral("Etiq_Score"))
                    ->text()
                    .contains(QStringLiteral("à partir de l'écran 3 : score 100")));
        // the package itself is untouched by the try
        QVERIFY(!f.Paquet().Modifie());
        QCOMPARE(f.Paquet().NbEcrans(), 4);
    }
};

QTEST_MAIN(TestGenres)
#include "tst_genres.moc"
