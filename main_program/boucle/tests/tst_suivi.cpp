// The walk through a progression: jumps, conditional jumps on the last note,
// labels, pauses, the end, the progress file and the step descriptions.
#include "main_program/boucle/tests/Outils.h"
#include "main_program/boucle/Suivi.h"

#include "common/core/Script.h"

namespace
{
// Progression and progress files use CRLF line ends throughout.
const QString CRLF = QStringLiteral("\r\n");
const QStringList kLignes = {
    QStringLiteral("[DESCRIPTION]Les mots¬[TYPE]Progression"),                                                  // 0
    QStringLiteral("[MESSAGE]Bonjour !¬Clique sur Suite."),                                                     // 1
    QStringLiteral("[EXERCICE]ExoSurligne¬[LIVRE]L¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]f.zip¬[TITRE]Noms"), // 2
    QStringLiteral("# Si note < 05 REVISION_NOMS"),                                                             // 3
    QStringLiteral("# Saut vers SUITE_PHRASES"),                                                                // 4
    QStringLiteral("# REVISION_NOMS"),                                                                          // 5
    QStringLiteral("[MESSAGE]Révision"),                                                                        // 6
    QStringLiteral("# SUITE_PHRASES"),                                                                          // 7
    QStringLiteral("[EXERCICE]ExoQCM¬[TITRE]Verbes"),                                                           // 8
    QStringLiteral("# Si note > 07 FIN_DU_MODULE"),                                                             // 9
    QStringLiteral("[MESSAGE]Encore un peu"),                                                                   // 10
    QStringLiteral("[PAUSE]"),                                                                                  // 11
    QStringLiteral("[PAUSE] et puis"),                                                                          // 12
    QStringLiteral("# Saut vers ETAPE_DEUX___"),                                                                // 13
    QStringLiteral("[MESSAGE]jamais montré"),                                                                   // 14
    QStringLiteral("# ETAPE_DEUX___"),                                                                          // 15
    QStringLiteral("# Saut vers ETAPE_TROIS__"),                                                                // 16
    QStringLiteral("[MESSAGE]jamais montré non plus"),                                                          // 17
    QStringLiteral("# ETAPE_TROIS__"),                                                                          // 18
    QStringLiteral("# Saut vers INCONNUE_____"),                                                                // 19
    QStringLiteral("[MESSAGE]après un saut sans étiquette"),                                                    // 20
    QStringLiteral("# Si note < 5  FIN_DU_MODULE"),                                                             // 21
    QStringLiteral("[MESSAGE]note pas sous 5"),                                                                 // 22
    QStringLiteral("# FIN_DU_MODULE"),                                                                          // 23
    QStringLiteral("[FIN]"),                                                                                    // 24
};
// The final CRLF adds an empty line at index 25, after [FIN] at 24. The walk can land on it.
QString progression() { return kLignes.join(CRLF) + CRLF; }
}

class TestSuivi : public QObject
{
    Q_OBJECT
    Installation inst;
    // Builds a state on the progression at the given place. In the progress text, other keys
    // surround [Mots], so tests can check that saving leaves them untouched. Nothing is written to
    // disk here.
    EtatSuivi etat(int pointeur, int note)
    {
        EtatSuivi e;
        e.FichierProgression = QStringLiteral("Progressions/Prog_Mots.txt");
        e.ScriptProgression = progression();
        e.CleSuivi = QStringLiteral("[Mots]");
        e.CheminSuivi = Chemins().dossierBilans + QStringLiteral("A-LxSuivi.txt");
        e.ScriptSuivi = QStringLiteral("[Autre] 5") + CRLF + QStringLiteral("[Mots] ") + QString::number(pointeur) +
                        CRLF + QStringLiteral("[Z] 7") + CRLF;
        e.Pointeur = pointeur;
        e.NoteDerniere = note;
        return e;
    }

private slots:
    void initTestCase() { inst.prepare(); }

    // The key is the bare file name between brackets. The folder is removed with either separator,
    // everything up to the first underscore is dropped ("Prog_a_b" gives "[a_b]"), and the
    // extension goes. A name without an underscore is kept whole.
    void cle_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("cle");
        QTest::newRow("prefixe") << "Progressions/Prog_Grammaire.txt"
                                 << "[Grammaire]";
        QTest::newRow("windows") << "Progressions\\Libre_Exemples.txt"
                                 << "[Exemples]";
        QTest::newRow("deux_tirets") << "Prog_a_b.txt"
                                     << "[a_b]";
        QTest::newRow("sans_tiret") << "Progressions/Sans.txt"
                                    << "[Sans]";
    }
    void cle()
    {
        QFETCH(QString, fichier);
        QFETCH(QString, cle);
        QCOMPARE(Fn_CleSuivi(fichier), cle);
    }

    // Example traces: from 2 with note 4, "< 05" at 3 holds, so the walk reaches the label at 5
    // and stops on the message at 6. With note 5 the test fails, the jump at 4 goes to the label
    // at 7, and the walk stops on the exercise at 8.
    void marche_data()
    {
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("arrivee");
        QTest::addColumn<bool>("suite");
        QTest::newRow("entete_vers_message") << 0 << 0 << 1 << true;
        QTest::newRow("note4_sous_5_saute") << 2 << 4 << 6 << true;
        QTest::newRow("note5_pas_sous_5_saut_simple") << 2 << 5 << 8 << true;
        // At 9 only a note strictly above 7 jumps. Note 8 reaches the label at 23 and stops on
        // [FIN] at 24 with Suite off; note 7 stops on the message at 10.
        QTest::newRow("note8_sur_7_saute_a_la_fin") << 8 << 8 << 24 << false;
        QTest::newRow("note7_egale_ne_saute_pas") << 8 << 7 << 10 << true;
        QTest::newRow("pause") << 10 << 7 << 11 << false;
        QTest::newRow("pause_suivie_de_texte_n_en_est_pas_une") << 11 << 7 << 12 << true;
        // From 12 the jumps at 13 and 16 reach labels 15 and 18. The jump at 19 names no existing
        // label, so the walk goes on to the message at 20.
        QTest::newRow("sauts_consecutifs_puis_etiquette_absente") << 12 << 7 << 20 << true;
        QTest::newRow("nombre_sur_un_chiffre") << 20 << 4 << 24 << false;
        QTest::newRow("nombre_sur_un_chiffre_egal") << 20 << 5 << 22 << true;
        // From [FIN] the walk reaches the empty last line at 25 and stays there on later calls.
        QTest::newRow("apres_fin_la_ligne_vide") << 24 << 0 << 25 << false;
        QTest::newRow("au_bout_on_reste") << 25 << 0 << 25 << false;
    }
    void marche()
    {
        QFETCH(int, depart);
        QFETCH(int, note);
        QFETCH(int, arrivee);
        QFETCH(bool, suite);
        // Each row starts from etat with the row's place and note, then takes a single step.
        EtatSuivi e = etat(depart, note);
        e.Incremente_Pointeur();
        QCOMPARE(e.Pointeur, arrivee);
        QCOMPARE(e.SuiteActive, suite);
        // the place is saved at once, the other progressions untouched
        QCOMPARE(LitTexte(e.CheminSuivi), QStringLiteral("[Autre] 5") + CRLF + QStringLiteral("[Mots] ") +
                                              QString::number(arrivee) + CRLF + QStringLiteral("[Z] 7") + CRLF);
    }

    // A label whose own jump leads back to it cannot trap the walk. Starting at 0, it ends on the
    // message at 3.
    void boucleDeSautsTermine()
    {
        EtatSuivi e;
        e.ScriptProgression = QStringLiteral("[DESCRIPTION]x¬[TYPE]Progression\r\n# ENCORE_______\r\n"
                                             "# Saut vers ENCORE_______\r\n[MESSAGE]sorti\r\n");
        e.CleSuivi = QStringLiteral("[B]");
        e.CheminSuivi = Chemins().dossierBilans + QStringLiteral("B-LxSuivi.txt");
        e.ScriptSuivi = QStringLiteral("[B] 0\r\n");
        e.Incremente_Pointeur();
        QCOMPARE(e.Pointeur, 3);
    }

    // Rows that read a value other than a usable number get place 0 and keep the file as it was.
    // 31000 is brought back to 25, the last line. A resumed pause at 11 moves on to 12 and is
    // saved.
    void charge_data()
    {
        QTest::addColumn<QByteArray>("fichier"); // progress file before; "-" for none
        QTest::addColumn<int>("pointeur");
        QTest::addColumn<bool>("suite");
        QTest::addColumn<QByteArray>("apres");
        QTest::newRow("nouveau") << QByteArray("-") << 0 << true << QByteArray("[Mots] 0\r\n");
        QTest::newRow("autre_progression")
            << QByteArray("[Autre] 3\r\n") << 0 << true << QByteArray("[Autre] 3\r\n[Mots] 0\r\n");
        QTest::newRow("reprise_apres_pause")
            << QByteArray("[Mots] 11\r\n") << 12 << true << QByteArray("[Mots] 12\r\n");
        QTest::newRow("sur_la_fin") << QByteArray("[Mots] 24\r\n") << 24 << false << QByteArray("[Mots] 24\r\n");
        QTest::newRow("valeur_pas_un_nombre")
            << QByteArray("[Mots] abc\r\n") << 0 << true << QByteArray("[Mots] abc\r\n");
        QTest::newRow("hors_de_la_progression")
            << QByteArray("[Mots] 31000\r\n") << 25 << false << QByteArray("[Mots] 31000\r\n");
        QTest::newRow("negatif") << QByteArray("[Mots]-4\r\n") << 0 << true << QByteArray("[Mots]-4\r\n");
        // Content that is not a progress file is kept, with its line ends rewritten to CRLF, and a
        // "[Mots] 0" line is added after it.
        QTest::newRow("dechets") << QByteArray("\x01\xff\x00zz\r\x80", 7) << 0 << true
                                 << QByteArray("\x01\xff\x00zz\r\n\x80\r\n[Mots] 0\r\n", 20);
    }
    void charge()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(int, pointeur);
        QFETCH(bool, suite);
        QFETCH(QByteArray, apres);
        EtatSuivi e;
        e.FichierProgression = QStringLiteral("Progressions/Prog_Mots.txt");
        e.ScriptProgression = progression();
        e.CheminSuivi = Chemins().dossierBilans + QStringLiteral("C-LxSuivi.txt");
        // Removing the file first makes the "-" rows start with no progress file at all.
        QFile::remove(e.CheminSuivi);
        if (fichier != "-") QVERIFY(EcritOctets(e.CheminSuivi, fichier));
        e.ChargeSuivi();
        // The key comes from FichierProgression through the same rule as cle.
        QCOMPARE(e.CleSuivi, QStringLiteral("[Mots]"));
        QCOMPARE(e.Pointeur, pointeur);
        QCOMPARE(e.SuiteActive, suite);
        QCOMPARE(LitOctets(e.CheminSuivi), apres);
    }

    // Past the last step the progression reads as finished.
    void finiApresLaDerniereLigne_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("pointeur");
        QTest::addColumn<bool>("fini");
        // Finished means on [FIN], at or past the last line, or with no script at all. A script
        // without [FIN] is finished only once the place passes its last line.
        QTest::newRow("sur_fin") << progression() << 24 << true;
        QTest::newRow("ligne_vide_finale") << progression() << 25 << true;
        QTest::newRow("avant_la_fin") << progression() << 22 << false;
        QTest::newRow("sans_fin_au_bout") << "[DESCRIPTION]x¬[TYPE]Progression\r\n[MESSAGE]m\r\n" << 2 << true;
        QTest::newRow("sans_fin_sur_le_message") << "[DESCRIPTION]x¬[TYPE]Progression\r\n[MESSAGE]m\r\n" << 1 << false;
        QTest::newRow("rien_de_charge") << "" << 0 << true;
    }
    void finiApresLaDerniereLigne()
    {
        QFETCH(QString, script);
        QFETCH(int, pointeur);
        QFETCH(bool, fini);
        EtatSuivi e;
        e.ScriptProgression = script;
        e.Pointeur = pointeur;
        QCOMPARE(e.Termine(), fini);
        // Whenever the state is finished, the caption is the end text, even where the current line
        // is not [FIN].
        if (fini)
            QCOMPARE(e.Affiche_Informations().value_or(QString()),
                     QStringLiteral("\r\nFélicitations !\r\nVous avez terminé ce module de travail.\r\n"));
    }

    // The progress file is never written without a progression's key, nor
    // with fewer places of other progressions than it held.
    void suiviJamaisAppauvri_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("script"); // what the state holds
        QTest::addColumn<QByteArray>("apres");
        // An empty or bracket-only key blocks the write and leaves Enregistre false. The file on
        // disk keeps both of its lines.
        QTest::newRow("sans_cle") << ""
                                  << "" << QByteArray("[Autre] 5\r\n[Mots] 3\r\n");
        QTest::newRow("cle_vide") << "[]"
                                  << "[] 0\r\n"
                                  << QByteArray("[Autre] 5\r\n[Mots] 3\r\n");
        // The state's text has lost [Autre]. The write still keeps [Autre] 5 from the file on
        // disk, placed after the updated [Mots] line.
        QTest::newRow("texte_perdu") << "[Mots]"
                                     << "[Mots] 0\r\n"
                                     << QByteArray("[Mots] 1\r\n[Autre] 5\r\n");
    }
    void suiviJamaisAppauvri()
    {
        QFETCH(QString, cle);
        QFETCH(QString, script);
        QFETCH(QByteArray, apres);
        EtatSuivi e;
        e.FichierProgression = QStringLiteral("Progressions/Prog_Mots.txt");
        e.ScriptProgression = progression();
        e.CheminSuivi = Chemins().dossierBilans + QStringLiteral("D-LxSuivi.txt");
        QVERIFY(EcritOctets(e.CheminSuivi, "[Autre] 5\r\n[Mots] 3\r\n"));
        e.CleSuivi = cle;
        e.ScriptSuivi = script;
        e.Pointeur = 0;
        e.Incremente_Pointeur();
        QCOMPARE(LitOctets(e.CheminSuivi), apres);
        // Enregistre is expected to be true for every key except an empty one or "[]".
        QCOMPARE(e.Enregistre, !cle.isEmpty() && cle != QStringLiteral("[]"));
    }

    // Each row is a one-line script read at place 0. "=" means Affiche_Informations returns no
    // value, so the caption would stay as it was.
    void descriptif_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("texte"); // "=" : the caption stays as it was
        QTest::newRow("fin") << "[FIN]"
                             << "\r\nFélicitations !\r\nVous avez terminé ce module de travail.\r\n";
        QTest::newRow("progression") << kLignes[0]
                                     << "\r\nVous allez commencer une nouvelle série d'activités :\r\n\r\nLes mots\r\n";
        QTest::newRow("libre_choix") << "[DESCRIPTION]Tout¬[TYPE]Libre choix"
                                     << "\r\nCliquez sur Suite pour choisir librement un travail dans la liste :"
                                        "\r\n\r\nTout\r\n";
        // Only the Progression and Libre choix types give a caption. Any other type gives no
        // value, as do labels and empty lines.
        QTest::newRow("autre_type") << "[DESCRIPTION]Tout¬[TYPE]Autre"
                                    << "=";
        QTest::newRow("exercice")
            << kLignes[2]
            << "Vous allez réaliser le travail suivant :\r\nTitre : Noms\r\nExercice : ExoSurligne\r\n"
               "Section : S\r\nChapitre : C\r\nTome : T\r\nLivre : L\r\n";
        QTest::newRow("message") << kLignes[1] << "Bonjour !\r\nClique sur Suite.";
        QTest::newRow("pause") << "[PAUSE]"
                               << "\r\nCette partie est terminée.\r\nJe vous propose d'en rester là pour le moment.";
        QTest::newRow("etiquette") << "# FIN_DU_MODULE"
                                   << "=";
        QTest::newRow("vide") << ""
                              << "=";
    }
    void descriptif()
    {
        QFETCH(QString, ligne);
        QFETCH(QString, texte);
        EtatSuivi e;
        e.ScriptProgression = ligne + CRLF;
        const auto t = e.Affiche_Informations();
        // A missing value where text is expected shows up as "<rien>" in the comparison, which
        // makes a failure easy to read.
        if (texte == QStringLiteral("="))
            QVERIFY(!t.has_value());
        else
            QCOMPARE(t.value_or(QStringLiteral("<rien>")), texte);
    }
};

QTEST_MAIN(TestSuivi)
#include "tst_suivi.moc"
