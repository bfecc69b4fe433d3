// The catalogue: progression list, offered progressions, free choice and its
// printable list, module list, colour settings text, dependent files.
#include "main_program/src/Apparence.h"
#include "main_program/src/Catalogue.h"
#include "main_program/src/Dependants.h"
#include "main_program/tests/Outils.h"

#include "common/core/Cp1252.h"
#include "common/core/Script.h"

namespace
{
// N separates the keys inside one entry built by exo, while each line of a test file ends with
// CRLF.
const QString N = QString(kSautEnLigne);
// Test files are written in Windows-1252; listeDesModules shows byte \xe9 read back as é.
QByteArray cp(const QString &t) { return Cp1252::encode(t); }
// Builds one exercise entry with the keys in a fixed order: [LIVRE], [TOME], [CHAPITRE],
// [SECTION], [FICHIER], [TITRE].
QString exo(const QString &livre, const QString &tome, const QString &chap, const QString &sect, const QString &fichier,
            const QString &titre)
{
    return QStringLiteral("[EXERCICE]ExoQCM") + N + "[LIVRE]" + livre + N + "[TOME]" + tome + N + "[CHAPITRE]" + chap +
           N + "[SECTION]" + sect + N + "[FICHIER]" + fichier + N + "[TITRE]" + titre;
}
}

class TestCatalogue : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // All paths lie under one temporary directory kept for the whole test case; d() alone gives
    // its root with a trailing slash.
    QString d(const QString &r = QString()) const { return tmp.path() + QLatin1Char('/') + r; }

private slots:
    // Messages are captured instead of shown, so no test can stop on a modal message box.
    void initTestCase() { CaptureMessages(); }

    void listeDesProgressions()
    {
        const QString prog = d(QStringLiteral("Volumes/Progressions/"));
        QVERIFY(
            EcritOctets(prog + "CE1.txt", cp("[DESCRIPTION]Conjugaison CE1" + N + "[TYPE]Progression\r\n[FIN]\r\n")));
        QVERIFY(EcritOctets(prog + "libre.txt", cp("[DESCRIPTION]Tous les exercices" + N + "[TYPE]Libre choix\r\n")));
        QVERIFY(EcritOctets(prog + "sansentete.txt", cp(exo("L", "T", "C", "S", "a.zip", "A") + "\r\n")));
        QVERIFY(EcritOctets(prog + "long.txt",
                            cp("[DESCRIPTION]" + QString(120, QLatin1Char('x')) + N + "[TYPE]Progression")));
        QVERIFY(EcritOctets(prog + "notes.doc", cp("[DESCRIPTION]Pas une progression")));
        // Four files qualify and notes.doc does not; the expected order follows the displayed
        // text, not the file names, so the entry with no header and the text " () " comes first.
        const QStringList l = Fn_ScanneProgressions(prog);
        QCOMPARE(l.size(), 4);
        QCOMPARE(l[0], QString(" () ").leftJustified(100) + "sansentete.txt"); // no header: empty description
        QCOMPARE(l[1], QString("Conjugaison CE1 (Progression) ").leftJustified(100) + "CE1.txt");
        QCOMPARE(l[2], QString("Tous les exercices (Libre choix) ").leftJustified(100) + "libre.txt");
        // A 120-character description fills the whole 100-character column, so the type is dropped
        // and the file name follows directly.
        QCOMPARE(l[3], QString(100, QLatin1Char('x')) + "long.txt");
        for (const QString &e : l)
            QVERIFY(QFileInfo::exists(prog + Fn_FichierDeProgression(e)));

        // every one offered, in the list's order; then read back
        const QString liste = d(QStringLiteral("Droits/Liste_Exercices.txt"));
        QDir().mkpath(d(QStringLiteral("Droits")));
        QVERIFY(SauveScript(liste, Fn_TexteListeExercices(l)));
        // Four offered lines each start with 1; the first begins the file and the other three
        // follow a CRLF, hence a count of 3.
        QCOMPARE(LitOctets(liste).count("\r\n1"), 3);
        QCOMPARE(Fn_ProgressionsOffertes(liste), l);
    }

    void progressionsOffertes_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QStringList>("offertes");
        QTest::newRow("toutes à 0") << QByteArray("0A\r\n0B\r\n") << QStringList();
        // A line holding only "1" has no text and is skipped, and "1C" is read even without a
        // final CRLF.
        QTest::newRow("mélange, '1' seul ignoré") << QByteArray("1A\r\n0B\r\n1\r\n1C") << QStringList{"A", "C"};
        QTest::newRow("vide") << QByteArray() << QStringList();
    }
    void progressionsOffertes()
    {
        QFETCH(QByteArray, fichier);
        const QString chemin = d(QStringLiteral("offertes.txt"));
        QVERIFY(EcritOctets(chemin, fichier));
        QTEST(Fn_ProgressionsOffertes(chemin), "offertes");
        // A missing file gives an empty list rather than an error.
        QVERIFY(Fn_ProgressionsOffertes(d(QStringLiteral("absente.txt"))).isEmpty());
    }

    void listeDesModules()
    {
        const QString chemin = d(QStringLiteral("modules.txt"));
        // The line "1" and the empty line are dropped, leaving two modules; the first text keeps
        // its trailing space.
        QVERIFY(EcritOctets(chemin, "1Premier (Progression) \r\n1\r\n0Second \xe9\r\n\r\n"));
        ListeModules m = Fn_LitModules(chemin);
        QCOMPARE(m.size(), 2);
        QCOMPARE(m[0], qMakePair(true, QStringLiteral("Premier (Progression) ")));
        QCOMPARE(m[1], qMakePair(false, QStringLiteral("Second é")));
        m[0].first = false;
        // Writing back puts the flag digit before each text and ends every line with CRLF.
        QCOMPARE(Fn_TexteModules(m), QStringLiteral("0Premier (Progression) \r\n0Second é\r\n"));
    }

    void libreChoix()
    {
        const QString chemin = d(QStringLiteral("Volumes/Progressions/libre.txt"));
        const QString lignes[] = {
            "[DESCRIPTION]Exercices du CE2" + N + "[TYPE]Libre choix",
            exo("Livre 1", "Tome A", "Accords", "S1", "acc_01.zip", "Le nom"),
            exo("Livre 1", "Tome A", "Homophones", "S1", "hom.zip", "a ou à"),
            "",
            exo("Livre 1", "Tome A", "Homophones", "S1", "hom2.zip", "et ou est"),
            exo("Livre 2", "Tome A", "Homophones", "S2", "ex(1).zip", "Parenthèses"),
        };
        QString texte;
        for (const QString &l : lignes)
            texte += l + "\r\n";
        QVERIFY(EcritOctets(chemin, cp(texte)));
        const LibreChoix lc = Fn_ChargeLibreChoix(chemin);
        QCOMPARE(lc.description, QStringLiteral("Exercices du CE2"));
        const QString fl = kMarqueExercice;
        // Headings are indented four spaces per level (book 0, volume 4, chapter 8, section 12)
        // and appear only when that level's value changes: hom2.zip adds none, and under Livre 2
        // only S2 appears because Tome A and Homophones are unchanged.
        const QStringList attendu = {
            "Livre 1",
            "    Tome A",
            "        Accords",
            "            S1",
            fl + "Le nom (acc_01.zip)",
            "        Homophones",
            fl + "a ou à (hom.zip)",
            fl + "et ou est (hom2.zip)",
            "Livre 2",
            "            S2",
            fl + "Parenthèses (ex(1).zip)",
        };
        QCOMPARE(lc.entrees, attendu);
        QCOMPARE(lc.script.size(), 4);
        // A script entry is the package file name, N, then the whole source line.
        QCOMPARE(lc.script[2], "hom.zip" + N + lignes[2]);

        // an entry finds its own line, headings none
        QCOMPARE(Fn_LigneDeEntree(lc, attendu[7]), "hom2.zip" + N + lignes[4]);
        QCOMPARE(Fn_LigneDeEntree(lc, attendu[6]), "hom.zip" + N + lignes[2]);
        QCOMPARE(Fn_LigneDeEntree(lc, attendu[5]), QString());
        QCOMPARE(Fn_LigneDeEntree(lc, attendu[0]), QString());
        // The package path joins the volumes folder, the book, volume, chapter and section values,
        // and the file name.
        QCOMPARE(Fn_CheminPaquet(QStringLiteral("/v/"), Fn_LigneDeEntree(lc, attendu[4])),
                 QStringLiteral("/v/Livre 1/Tome A/Accords/S1/acc_01.zip"));

        // keys that climb out of the volumes folder name no package
        for (const char *hors :
             {"x¬[EXERCICE]ExoTrous¬[LIVRE]..¬[FICHIER]x.zip",
              "x¬[EXERCICE]ExoTrous¬[LIVRE]L¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]../../../../../x.zip"})
            QCOMPARE(Fn_CheminPaquet(QStringLiteral("/v/"), QString::fromUtf8(hors)), QString());

        // A missing progression file gives no entries.
        QVERIFY(Fn_ChargeLibreChoix(d(QStringLiteral("absent.txt"))).entrees.isEmpty());
    }

    void imprimable_data()
    {
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<QString>("debut");
        // With a pupil's name the text starts with that name on its own line; for the teacher
        // (empty name) it starts with the title.
        QTest::newRow("élève") << "Dupont Jean"
                               << "Dupont Jean\r\nLx-Pupitre - Liste de libre choix : CE2\r\n";
        QTest::newRow("enseignant") << ""
                                    << "Lx-Pupitre - Liste de libre choix : CE2\r\n";
    }
    void imprimable()
    {
        QFETCH(QString, eleve);
        QFETCH(QString, debut);
        const QStringList entrees = {"Livre", "    Tome_A", kMarqueExercice + "Le nom (acc_01.zip)",
                                     kMarqueExercice + "Les mots (mots.zip)"};
        // The header is followed by 80 underscores and a blank line, and the list ends with a
        // blank line.
        const QString t = Fn_TexteImprimable(eleve, QStringLiteral("CE2"), entrees);
        QCOMPARE(t, debut + QString(80, QLatin1Char('_')) + "\r\n\r\n" + "Livre\r\n    Tome)\r\n" + kMarqueExercice +
                        "Le nom (acc)\r\n" + kMarqueExercice + "Les mots (mots.zip)\r\n\r\n");
    }

    void couleurs_data()
    {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("apres");
        const QString defaut = "[SOURCE_IMAGE]\r\n[SOURCE_SON]\r\n[SOURCE_VIDEO]\r\n[SOURCE_TEXTE]\r\n[SOURCE_RTF]\r\n";
        // Existing colour values are replaced in place, keeping key order and the source keys.
        QTest::newRow("défaut") << defaut + "[ROUGE]240\r\n[VERT]240\r\n[BLEU]216\r\n"
                                << defaut + "[ROUGE]200\r\n[VERT]252\r\n[BLEU]192\r\n";
        // The missing [VERT] is added after the other keys, and the unterminated last line gains a
        // CRLF.
        QTest::newRow("clé absente ajoutée") << "[SOURCE_SON]x\r\n[ROUGE]1\r\n[BLEU]2"
                                             << "[SOURCE_SON]x\r\n[ROUGE]200\r\n[BLEU]192\r\n[VERT]252\r\n";
        // From an empty text only the three colour keys are written, in red, green, blue order.
        QTest::newRow("fichier vide") << ""
                                      << "[ROUGE]200\r\n[VERT]252\r\n[BLEU]192\r\n";
    }
    void couleurs()
    {
        QFETCH(QString, avant);
        QTEST(Fn_TexteCouleurs(avant, 200, 252, 192), "apres");
    }

    void composantes()
    {
        QCOMPARE(Fn_ComposanteLue("[ROUGE]240\r\n", "[ROUGE]"), 240);
        // Decimals are cut to their integer part (240.5 gives 240); non-numeric text or an absent
        // key gives -1.
        QCOMPARE(Fn_ComposanteLue("[ROUGE]240.5\r\n", "[ROUGE]"), 240);
        QCOMPARE(Fn_ComposanteLue("[ROUGE]abc\r\n", "[ROUGE]"), -1);
        QCOMPARE(Fn_ComposanteLue("[VERT]2\r\n", "[ROUGE]"), -1);
        const QList<QColor> p = Fn_PaletteApparence();
        QCOMPARE(p.size(), 32);
        QCOMPARE(p[0], QColor(240, 240, 240));
        QCOMPARE(p[3], QColor(240, 240, 216));
        QCOMPARE(p[4], QColor(240, 232, 240));
        QCOMPARE(p[8], QColor(232, 240, 240));
        QCOMPARE(p[31], QColor(216, 232, 216));
    }

    void dependants()
    {
        const QString id = QStringLiteral("B1E1-64B9-444A-0B7E");
        const QString b = d(QStringLiteral("Etab/Bilans/"));
        // Three of the six files match: the id prefix is compared ignoring case, while another id,
        // the file in Archive and the one under Autre are left out.
        QVERIFY(EcritOctets(b + id + "-LxBilan.txt", "x"));
        QVERIFY(EcritOctets(b + id + "-LxSuivi.txt", "x"));
        QVERIFY(EcritOctets(b + "b1e1-64b9-444a-0b7e-LxJournal.rtf", "x")); // case ignored
        QVERIFY(EcritOctets(b + "B1E1-0000-0000-0000-LxBilan.txt", "x"));   // someone else
        QVERIFY(EcritOctets(b + "Archive/" + id + "-LxBilan.txt", "x"));    // not directly under Bilans
        QVERIFY(EcritOctets(d("Etab/Autre/") + id + "-LxBilan.txt", "x"));
        const QStringList trouves = Fn_ChercheDependants(d(QStringLiteral("Etab/")), id + "*.*");
        QStringList noms;
        for (const QString &t : trouves)
            noms.append(t.mid(d().size()));
        // Results are compared relative to the temporary root; the expected order sorts the names
        // ignoring case.
        QCOMPARE(noms,
                 (QStringList{"Etab/Bilans/" + id + "-LxBilan.txt", "Etab/Bilans/b1e1-64b9-444a-0b7e-LxJournal.rtf",
                              "Etab/Bilans/" + id + "-LxSuivi.txt"}));
        // No matching file, or a missing start folder, gives an empty list.
        QVERIFY(Fn_ChercheDependants(b, "FFFF-0000-0000-0000*.*").isEmpty());
        QVERIFY(Fn_ChercheDependants(d(QStringLiteral("absent/")), id + "*.*").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
