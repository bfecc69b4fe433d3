// Launch and result intake against a real module process (boucle_module_test
// installed as "Lx_ExoTest"): the handoff keys, the retry offer, what is
// stored for whom, and modules that leave nothing or die.
#include "main_program/boucle/Boucle.h"
#include "main_program/boucle/Lancement.h"
#include "main_program/boucle/tests/Outils.h"

#include "common/core/Script.h"

#include <QGuiApplication>
#include <QTimer>

namespace
{
const QString CRLF = QStringLiteral("\r\n");
// The folder of test data files (module results and expected handoff files), with a trailing
// slash.
const QString kDonnees = QStringLiteral(LX_DONNEES "/");
// Line indices are what Suivi.Pointeur counts. "# Si note < 05 X" jumps to label "# X" when the
// last note is below 5. After the exercise at 1, note 7 skips the jump and the place becomes 3
// ([MESSAGE]Bien). Note 4 jumps to the REVISION label and the place becomes 5, the exercise on
// absent.zip.
const QStringList kProgression = {
    QStringLiteral("[DESCRIPTION]Essai¬[TYPE]Progression"),                                                         // 0
    QStringLiteral("[EXERCICE]ExoTest¬[LIVRE]Français¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]f.zip¬[TITRE]Essai"), // 1
    QStringLiteral("# Si note < 05 REVISION_____"),                                                                 // 2
    QStringLiteral("[MESSAGE]Bien"),                                                                                // 3
    QStringLiteral("# REVISION_____"),                                                                              // 4
    QStringLiteral("[EXERCICE]ExoTest¬[LIVRE]Français¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]absent.zip"),         // 5
    QStringLiteral("# Si note < 05 FIN__________"),                                                                 // 6
    QStringLiteral("[MESSAGE]après"),                                                                               // 7
    QStringLiteral("# FIN__________"),                                                                              // 8
    QStringLiteral("[FIN]"),                                                                                        // 9
};
// A free-choice line: the package name, then the same keys as the exercise at index 1.
const QString kLigneLibre = QStringLiteral("f.zip¬[EXERCICE]ExoTest¬[LIVRE]Français¬[TOME]T¬[CHAPITRE]C¬"
                                           "[SECTION]S¬[FICHIER]f.zip¬[TITRE]Essai");

// What the loop asked of the window.
struct Fenetre {
    int caches = 0, montres = 0;
    // Each report script handed to the window, with its modal flag.
    QList<QPair<QString, bool>> journaux;
    QStringList dialogues, descriptifs;
    // Answers are taken first to last. When none are left, "droit" is returned, the right button,
    // which the retry dialog labels No.
    QStringList reponses; // answers given to the dialogs, in turn
    // Starts true, so a false value can only come from the loop turning "&Suite" off.
    bool suite = true;
    // The lambdas hold this Fenetre's pointer, so it must stay alive as long as the Boucle using
    // them.
    InterfaceBoucle ui()
    {
        InterfaceBoucle i;
        i.cacheFenetre = [this] { ++caches; };
        i.montreFenetre = [this] { ++montres; };
        i.activeSuite = [this](bool b) { suite = b; };
        i.descriptif = [this](const QString &t) { descriptifs << t; };
        i.journal = [this](const QString &s, bool modal) { journaux.append({s, modal}); };
        i.dialogue = [this](const QString &s) {
            dialogues << s;
            return reponses.isEmpty() ? QStringLiteral("droit") : reponses.takeFirst();
        };
        // The fixed title that the report's [TITRE] is built from ("Lexorama - Pupitre - Bilan").
        i.titreFenetre = [] { return QStringLiteral("Lexorama - Pupitre"); };
        return i;
    }
};

// A pupil whose results are counted (last field true), with the identifier that fichierBilan and
// the result file names use.
MembreBilan jean()
{
    return {QStringLiteral("1A2B-3C4D-5E6F-7A8B"),
            QStringLiteral("Dupont"),
            QStringLiteral("Jean"),
            QStringLiteral("ELV"),
            QStringLiteral("M"),
            QStringLiteral("2019-01-15"),
            true};
}
// Process environment variables are inherited by the module the loop launches. They stay set for
// later tests, so every test calls this before launching.
void module(const char *mode, const char *bilan = "resultat_a.txt")
{
    qputenv("LX_MODULE_MODE", mode);
    qputenv("LX_MODULE_BILAN", (kDonnees + QLatin1String(bilan)).toLocal8Bit());
}
QString attendu(const char *nom)
{
    // @VOLUMES@ in the expected file is replaced by this run's volumes folder, since that path
    // changes with each installation.
    return LitTexte(kDonnees + QLatin1String(nom)).replace(QStringLiteral("@VOLUMES@"), Chemins().dossierVolumes);
}
// The module writes the handoff file it received next to it with .recu; its absence shows no
// module ran.
QString recu() { return LitTexte(Fn_FichierEchange() + QStringLiteral(".recu")); }
QString fichierBilan() { return Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt"); }
// One CRLF per record, so this is the number of stored result records.
int lignesBilan() { return int(LitTexte(fichierBilan()).count(CRLF)); }
}

class TestLancement : public QObject
{
    Q_OBJECT
    Installation inst;
    std::unique_ptr<Fenetre> f;
    std::unique_ptr<Boucle> b;

    // Writes the pupil's place file with the given pointer and loads it back through ChargeSuivi,
    // so the test starts from that step. Descriptions produced by loading are cleared, leaving
    // only those of the run under test.
    void prepareBoucle(int pointeur, const QStringList &progression = kProgression)
    {
        f = std::make_unique<Fenetre>();
        b = std::make_unique<Boucle>(f->ui());
        b->Membre = jean();
        b->Suivi.FichierProgression = QStringLiteral("Progressions/Prog_Essai.txt");
        b->Suivi.ScriptProgression = progression.join(CRLF) + CRLF;
        EcritTexte(Fn_CheminSuivi(Chemins().dossierBilans, b->Membre.IdentifiantMembre),
                   QStringLiteral("[Essai] ") + QString::number(pointeur) + CRLF);
        b->ChargeSuivi();
        QCOMPARE(b->Suivi.Pointeur, pointeur);
        f->descriptifs.clear();
    }

private slots:
    void initTestCase()
    {
        inst.prepare();
        const QString programme = Chemins().dossierModules + QStringLiteral("Lx_ExoTest");
        // Modules are looked up as "Lx_" followed by the exercise kind, so ExoTest resolves to
        // this copy.
        QVERIFY(QFile::copy(QStringLiteral(LX_MODULE_TEST), programme));
        QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // f.zip exists and absent.zip does not, which is what makes step 5 a missing package.
        QVERIFY(EcritOctets(Chemins().dossierVolumes + QStringLiteral("Français/T/C/S/f.zip"), "PK"));
        // Sound on by default; libreChoix turns it off to check [JINGLE]0.
        SonActif = true;
    }
    void init()
    {
        // Each test starts with no stored results and no record of a module run.
        for (const QString &n : QDir(Chemins().dossierBilans).entryList(QDir::Files))
            QFile::remove(Chemins().dossierBilans + n);
        QFile::remove(Fn_FichierEchange() + QStringLiteral(".recu"));
    }

    // From "Suite" until the module's window shows the window stays, with the
    // busy pointer and no input taken; it is hidden only then.
    void fenetreJusquAuModule()
    {
        prepareBoucle(1);
        module("bilan");
        // Has the module wait 700 ms before showing its window. The timer at 300 ms can fire only
        // because Btn_Suite runs the event loop while the module works, so it samples the state
        // during the launch.
        qputenv("LX_MODULE_FENETRE_MS", "700");
        int cachesAvant = -1, pointeurAvant = -1;
        QTimer::singleShot(300, [&] {
            cachesAvant = f->caches;
            if (const QCursor *c = QGuiApplication::overrideCursor()) pointeurAvant = c->shape();
        });
        b->Btn_Suite();
        // Unset at once so later tests are not slowed down.
        qunsetenv("LX_MODULE_FENETRE_MS");
        QCOMPARE(cachesAvant, 0);
        QCOMPARE(pointeurAvant, int(Qt::WaitCursor));
        QCOMPARE(f->caches, 1);
        QCOMPARE(f->montres, 1);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void etapeDeProgression()
    {
        prepareBoucle(1);
        module("bilan");
        b->Btn_Suite();
        QCOMPARE(recu(), attendu("attendu_echange_progression.txt"));
        QCOMPARE(f->caches, 1);
        QCOMPARE(f->montres, 1);
        QCOMPARE(f->journaux.size(), 1);
        // The report text in the module's result, which the loop must pass unchanged into
        // [TEXTE_RTF].
        const QString rapport = Fn_LitValeur(QStringLiteral("[BILAN.RAPPORT_RTF]"),
                                             Fn_ChargeScript(kDonnees + QStringLiteral("resultat_a.txt")));
        QCOMPARE(f->journaux[0].first, QStringLiteral("[TITRE]Lexorama - Pupitre - Bilan\r\n[CHFICHIER_ICONE]") +
                                           Chemins().dossierBoutons + QStringLiteral("Icone.ico\r\n[TEXTE_RTF]") +
                                           rapport +
                                           QStringLiteral("\r\n[CHFICHIER_TEXTE_RTF]\r\n[ASPECT_FENETRE]2\r\n"));
        // A progression step shows its report modally; a free choice does not (see libreChoix).
        QVERIFY(f->journaux[0].second);
        // Score 075 gives note 7.
        QCOMPARE(b->Suivi.NoteDerniere, 7);
        QCOMPARE(b->Suivi.Pointeur, 3);
        // The place moved to index 3, whose message becomes the description.
        QCOMPARE(f->descriptifs, QStringList{QStringLiteral("Bien")});
        QVERIFY(f->dialogues.isEmpty());
        QCOMPARE(lignesBilan(), 1);
        QVERIFY(QFile::exists(Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxJournal.rtf")));
        // the handoff file is left with the result in it
        QVERIFY(Fn_ChargeScript(Fn_FichierEchange()).contains(QStringLiteral("[BILAN.SCORE]075")));
    }

    // The result is stored, and the place moved, before the report window
    // shows: what the window shows can be lost with the session, not the result.
    void stockeAvantLeJournal_data()
    {
        QTest::addColumn<bool>("libre");
        QTest::newRow("étape de progression") << false;
        QTest::newRow("libre choix") << true;
    }
    void stockeAvantLeJournal()
    {
        QFETCH(bool, libre);
        prepareBoucle(1);
        module("bilan");
        int lignes = -1, pointeur = -1;
        QString suivi;
        InterfaceBoucle ui = f->ui();
        // The report callback takes a snapshot of the disk and the place at the moment the report
        // is shown, which proves they were written before it.
        ui.journal = [&](const QString &, bool) {
            lignes = lignesBilan();
            pointeur = b->Suivi.Pointeur;
            suivi = LitTexte(Fn_CheminSuivi(Chemins().dossierBilans, b->Membre.IdentifiantMembre));
        };
        // A new Boucle is needed to use this interface; it reloads the place file prepareBoucle
        // wrote (pointer 1).
        b = std::make_unique<Boucle>(ui);
        b->Membre = jean();
        b->Suivi.FichierProgression = QStringLiteral("Progressions/Prog_Essai.txt");
        b->Suivi.ScriptProgression = kProgression.join(CRLF) + CRLF;
        b->ChargeSuivi();
        if (libre) {
            b->Btn_LibreChoixOk(kLigneLibre);
            // A free choice leaves the place alone, so only the stored record is checked.
            QCOMPARE(lignes, 1);
            return;
        }
        b->Btn_Suite();
        QCOMPARE(lignes, 1);
        QCOMPARE(pointeur, 3);
        QCOMPARE(suivi, QStringLiteral("[Essai] 3\r\n"));
        QVERIFY(QFile::exists(Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxJournal.rtf")));
    }

    // Values of the launch keys stay on their line.
    void clesDeLancementSurUneLigne()
    {
        // Values hold a newline, a CR, brackets and ¬. Five lines and five CRs mean none of them
        // split a line. The name comes back as "Dupont (X)1 Jean": the CR and ¬ turned into spaces
        // and the brackets into parentheses.
        const QString s = Fn_ScriptLancementProgression(QStringLiteral("/v/a\nb.zip"),
                                                        QStringLiteral("Dupont\r[X]1¬Jean"), QString());
        QCOMPARE(s.count(QLatin1Char('\n')), 5);
        QCOMPARE(s.count(QLatin1Char('\r')), 5);
        // a bracketed name in a value can make no key either
        QCOMPARE(Fn_LitValeur(QStringLiteral("[NOM_COMPLET]"), s), QStringLiteral("Dupont (X)1 Jean"));
        const QString l =
            Fn_ScriptLancementLibreChoix(QStringLiteral("/v/a.zip"), QStringLiteral("A\nB"), QString(), true);
        QCOMPARE(l.count(QLatin1Char('\n')), 5);
    }

    void libreChoix()
    {
        prepareBoucle(3);
        // Place 3 and note 2 must survive a free choice untouched.
        b->Suivi.NoteDerniere = 2;
        module("bilan", "resultat_b.txt");
        b->Btn_LibreChoixOk(kLigneLibre);
        QCOMPARE(recu(), attendu("attendu_echange_librechoix.txt"));
        QCOMPARE(f->journaux.size(), 1);
        QVERIFY(!f->journaux[0].second);
        QVERIFY(f->journaux[0].first.endsWith(QStringLiteral("[ASPECT_FENETRE]2\r\n[PROFIL]ELV\r\n")));
        QVERIFY(f->dialogues.isEmpty());    // no retry offer
        QCOMPARE(b->Suivi.NoteDerniere, 2); // note and place untouched
        QCOMPARE(b->Suivi.Pointeur, 3);
        QCOMPARE(lignesBilan(), 1);
        // With sound off, the handoff ends with [JINGLE]0.
        SonActif = false;
        b->Btn_LibreChoixOk(kLigneLibre);
        QVERIFY(recu().endsWith(QStringLiteral("[JINGLE]0\r\n")));
        SonActif = true;
    }

    void recommencer_data()
    {
        QTest::addColumn<QString>("premier"); // result file of the first run
        QTest::addColumn<QString>("reponse"); // answer to the retry offer
        QTest::addColumn<bool>("proposer");   // ProposeRecommencer
        QTest::addColumn<int>("dialogues");
        QTest::addColumn<int>("pointeur"); // place after the first run
        // Score 40 gives note 4, below 5, so the retry is offered. "gauche" (Yes) keeps place 1;
        // "droit" moves on, and note 4 jumps to REVISION, place 5.
        QTest::newRow("40_oui_rejoue") << "resultat_40.txt"
                                       << "gauche" << true << 1 << 1;
        QTest::newRow("40_non_avance") << "resultat_40.txt"
                                       << "droit" << true << 1 << 5;
        // Score 50 gives note 5, not below 5: no question, and the place moves to 3.
        QTest::newRow("50_avance_sans_question") << "resultat_50.txt"
                                                 << "gauche" << true << 0 << 3;
        // With ProposeRecommencer off, note 4 still jumps to place 5, without a dialog.
        QTest::newRow("40_sans_proposition") << "resultat_40.txt"
                                             << "gauche" << false << 0 << 5;
    }
    void recommencer()
    {
        QFETCH(QString, premier);
        QFETCH(QString, reponse);
        QFETCH(bool, proposer);
        QFETCH(int, dialogues);
        QFETCH(int, pointeur);
        prepareBoucle(1);
        b->ProposeRecommencer = proposer;
        // Two answers, so a second question during the retry would still get one.
        f->reponses = {reponse, reponse};
        module("bilan", premier.toLatin1().constData());
        b->Btn_Suite();
        QCOMPARE(f->dialogues.size(), dialogues);
        QCOMPARE(b->Suivi.Pointeur, pointeur);
        QCOMPARE(lignesBilan(), 1); // the result is stored before the offer
        if (dialogues)
            QVERIFY(f->dialogues[0].contains(QStringLiteral("[CHFICHIER_LOGO]") + Chemins().dossierBoutons +
                                             QStringLiteral("bilan2.gif\r\n")));
        if (pointeur == 1) {
            // the retry: a second poor score moves on without asking
            QVERIFY(b->DejaRecommence);
            b->Btn_Suite();
            QCOMPARE(f->dialogues.size(), 1);
            QCOMPARE(b->Suivi.Pointeur, 5);
            QVERIFY(!b->DejaRecommence);
            QCOMPARE(lignesBilan(), 2);
        }
    }

    void imageRecommencer_data()
    {
        QTest::addColumn<int>("note");
        QTest::addColumn<int>("image");
        // The image number is (note+1)/2 in integers: 0→0, 1 and 2→1, 3 and 4→2.
        for (auto [n, k] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}})
            QTest::newRow(qPrintable(QString::number(n))) << n << k;
    }
    void imageRecommencer()
    {
        QFETCH(int, note);
        QFETCH(int, image);
        QCOMPARE(
            Fn_ScriptRecommencer(note),
            QStringLiteral("[TITRE]Vous n'avez pas très bien réussi\r\n[TEXTE]Voulez-vous recommencer cet exercice "
                           "pour essayer de faire mieux ?\r\n[CHFICHIER_LOGO]") +
                Chemins().dossierBoutons + QStringLiteral("bilan%1.gif\r\n[CHFICHIER_IMAGE_BOUTON_DROIT]").arg(image) +
                Chemins().dossierBoutons + QStringLiteral("BtnT_Non.gif\r\n[CHFICHIER_IMAGE_BOUTON_GAUCHE]") +
                Chemins().dossierBoutons + QStringLiteral("BtnT_Oui.gif\r\n"));
    }

    void rienStockePour_data()
    {
        QTest::addColumn<QString>("identifiant");
        QTest::addColumn<QString>("profil");
        QTest::addColumn<bool>("comptabilise");
        // A teacher profile, and a pupil whose results are not counted, store nothing.
        QTest::newRow("professeur") << "1A2B-3C4D-5E6F-7A8B"
                                    << "ENS" << true;
        QTest::newRow("membre_anonyme") << "0000-0000-0000-0000"
                                        << "ELV" << true;
        QTest::newRow("bilans_non_comptabilises") << "1A2B-3C4D-5E6F-7A8B"
                                                  << "ELV" << false;
    }
    void rienStockePour()
    {
        QFETCH(QString, identifiant);
        QFETCH(QString, profil);
        QFETCH(bool, comptabilise);
        // Both the progression step and the free choice are checked for each member.
        for (bool libre : {false, true}) {
            prepareBoucle(1);
            b->Membre.IdentifiantMembre = identifiant;
            b->Membre.ProfilMembre = profil;
            b->Membre.ComptabiliseBilan = comptabilise;
            module("bilan");
            if (libre)
                b->Btn_LibreChoixOk(kLigneLibre);
            else
                b->Btn_Suite();
            QCOMPARE(f->journaux.size(), 1); // the report is still shown
            const QStringList stockes =
                QDir(Chemins().dossierBilans)
                    .entryList({QStringLiteral("*LxBilan*"), QStringLiteral("*LxJournal*"), QStringLiteral("*LxStat*")},
                               QDir::Files);
            QCOMPARE(stockes, QStringList());
        }
    }

    // No result back: the place stays, "&Suite" is off until another choice.
    void sansResultat_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("absent"); // the missing program, named to the pupil
        // "rien" has the module leave no result, "plante" has it die.
        QTest::newRow("abandon") << "rien" << kProgression[1] << "";
        QTest::newRow("module_plante") << "plante" << kProgression[1] << "";
        QTest::newRow("programme_absent")
            << "bilan" << QString(kProgression[1]).replace(QStringLiteral("ExoTest"), QStringLiteral("ExoAbsent"))
            << "Lx_ExoAbsent";
        // A kind holding a path fails Fn_GenreValide, so its module is reported missing rather
        // than run.
        QTest::newRow("genre_hors_du_dossier")
            << "bilan"
            << QString(kProgression[1]).replace(QStringLiteral("ExoTest"), QStringLiteral("../Modules/Lx_ExoTest"))
            << "Lx_../Modules/Lx_ExoTest";
    }
    void sansResultat()
    {
        QFETCH(QString, mode);
        QFETCH(QString, ligne);
        QFETCH(QString, absent);
        prepareBoucle(1);
        QStringList lignes = kProgression;
        lignes[1] = ligne;
        b->Suivi.ScriptProgression = lignes.join(CRLF) + CRLF;
        module(mode.toLatin1().constData());
        b->Btn_Suite();
        // Every hide was matched by a show, including the missing-program case with neither.
        QCOMPARE(f->montres, f->caches);
        QVERIFY(!f->suite);
        // Only a missing program adds a line naming it before the resume message.
        const QString programme = absent.isEmpty() ? QString() : CRLF + QStringLiteral("Programme absent : ") + absent;
        QCOMPARE(f->descriptifs,
                 QStringList{programme + QStringLiteral("\r\nOn reprendra à cet endroit la prochaine fois.")});
        QCOMPARE(f->dialogues.size(), absent.isEmpty() ? 0 : 1);
        if (!absent.isEmpty())
            QVERIFY(f->dialogues[0].contains(QStringLiteral("[TEXTE]Le programme ") + absent +
                                             QStringLiteral(" qui fait cet exercice n'est pas installé.")));
        // The place and the place file both stay at 1, so the same exercise is offered next time.
        QCOMPARE(b->Suivi.Pointeur, 1);
        QCOMPARE(LitTexte(Fn_CheminSuivi(Chemins().dossierBilans, b->Membre.IdentifiantMembre)),
                 QStringLiteral("[Essai] 1\r\n"));
        QVERIFY(f->journaux.isEmpty());
        QVERIFY(!QFile::exists(fichierBilan()));
        // a kind that is not a plain name never starts anything
        if (ligne.contains(QStringLiteral("../")))
            QVERIFY(!QFile::exists(Fn_FichierEchange() + QStringLiteral(".recu")));
    }

    // A result without a usable score: no report, nothing stored; the step is
    // passed after the retry test made with the previous note.
    void sansScore_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::newRow("score_vide") << "resultat_sans_score.txt";
        QTest::newRow("score_pas_un_nombre") << "resultat_score_texte.txt";
    }
    void sansScore()
    {
        QFETCH(QString, fichier);
        prepareBoucle(1);
        // Note 6 is kept, and since it is not below 5 the jump at index 2 is skipped, so the place
        // becomes 3.
        b->Suivi.NoteDerniere = 6;
        module("bilan", fichier.toLatin1().constData());
        b->Btn_Suite();
        QVERIFY(f->journaux.isEmpty());
        QVERIFY(f->dialogues.isEmpty());
        QCOMPARE(b->Suivi.NoteDerniere, 6);
        QCOMPARE(b->Suivi.Pointeur, 3);
        QVERIFY(!QFile::exists(fichierBilan()));
    }

    // The note on 10 of any score a record can hold: a score beyond the range
    // of the note (hundreds of digits read as infinity) still gives a note on 10.
    void noteDuScore_data()
    {
        QTest::addColumn<QString>("score");
        QTest::addColumn<bool>("lu");
        QTest::addColumn<int>("note");
        // The note is the score divided by 10, rounded down and capped at 10: "075"→7, "49,9"
        // (decimal comma)→4, "250"→10.
        QTest::newRow("075") << "075" << true << 7;
        QTest::newRow("100 entouré d'espaces") << " 100 " << true << 10;
        QTest::newRow("0") << "0" << true << 0;
        QTest::newRow("virgule") << "49,9" << true << 4;
        QTest::newRow("zéros en tête") << QString(40, QLatin1Char('0')) + QStringLiteral("75") << true << 7;
        QTest::newRow("au-delà de 100") << "250" << true << 10;
        // Values far beyond an int, even 400 nines read as infinity, still give 10.
        QTest::newRow("au-delà d'un entier") << QStringLiteral("1") + QString(29, QLatin1Char('0')) << true << 10;
        QTest::newRow("infini") << QString(400, QLatin1Char('9')) << true << 10;
        // A score that cannot be read returns false and leaves n at -1.
        QTest::newRow("vide") << "" << false << -1;
        QTest::newRow("texte") << "bien" << false << -1;
    }
    void noteDuScore()
    {
        QFETCH(QString, score);
        QFETCH(bool, lu);
        QFETCH(int, note);
        int n = -1;
        QCOMPARE(Fn_NoteDuScore(score, n), lu);
        QCOMPARE(n, note);
    }

    // A missing package: the dialog, then on with the note 10 (no jump below 5).
    void paquetAbsent()
    {
        // Step 5 names absent.zip. The note becomes 10, so the jump at index 6 is skipped and the
        // place becomes 7. No module runs, hence no hide.
        prepareBoucle(5);
        b->Suivi.NoteDerniere = 2;
        module("bilan");
        b->Btn_Suite();
        QCOMPARE(f->dialogues.size(), 1);
        QCOMPARE(f->dialogues[0],
                 QStringLiteral("[TITRE]Problème ") + NomLogiciel +
                     QStringLiteral("\r\n[TEXTE]Cet exercice n'est pas disponible¬Nous allons passer à "
                                    "la suite.\r\n[CHFICHIER_LOGO]") +
                     Chemins().dossierBoutons + QStringLiteral("LogoAttention.gif\r\n[CHFICHIER_IMAGE_BOUTON_DROIT]") +
                     Chemins().dossierBoutons +
                     QStringLiteral("Btn_FlecheDroiteVerte.gif\r\n"
                                    "[CHFICHIER_IMAGE_BOUTON_GAUCHE]\r\n"));
        QCOMPARE(f->caches, 0);
        QCOMPARE(b->Suivi.NoteDerniere, 10);
        QCOMPARE(b->Suivi.Pointeur, 7);
    }

    // A step whose keys climb out of the volumes folder names no package, even
    // when a file lies where they lead: it is a missing package.
    void paquetHorsDesVolumes_data()
    {
        QTest::addColumn<QString>("cles");
        QTest::newRow("[LIVRE]..") << "[LIVRE]..¬[TOME]¬[CHAPITRE]¬[SECTION]¬[FICHIER]dehors.zip";
        QTest::newRow("[FICHIER]../..")
            << "[LIVRE]Français¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]../../../../../dehors.zip";
        QTest::newRow("[SECTION]..\\..")
            << "[LIVRE]Français¬[TOME]T¬[CHAPITRE]C¬[SECTION]..\\..\\..\\..¬[FICHIER]dehors.zip";
    }
    void paquetHorsDesVolumes()
    {
        QFETCH(QString, cles);
        // A real file one level above the volumes folder.
        QVERIFY(EcritOctets(Chemins().dossierVolumes + QStringLiteral("../dehors.zip"), "PK"));
        // The climbing path does reach an existing file, so the refusal below cannot come from the
        // file being absent.
        QVERIFY(
            QFileInfo::exists(Chemins().dossierVolumes + QStringLiteral("Français/T/C/S/../../../../../dehors.zip")));
        QStringList progression = kProgression;
        progression[5] = QStringLiteral("[EXERCICE]ExoTest¬") + cles;
        prepareBoucle(5, progression);
        module("bilan");
        // Keys leading out of the volumes folder give no package at all.
        QCOMPARE(Fn_PaquetDeLigne(Fn_LigneEnCles(progression[5])), QString());
        b->Btn_Suite();
        QCOMPARE(f->caches, 0); // no module ran
        QCOMPARE(f->dialogues.size(), 1);
        QVERIFY(f->dialogues[0].contains(QStringLiteral("Cet exercice n'est pas disponible")));
        QCOMPARE(b->Suivi.NoteDerniere, 10);
    }

    void genres_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<bool>("valide");
        // Letters, digits and underscores are accepted. Empty names, paths, spaces, dots and a
        // trailing newline are refused.
        QTest::newRow("module") << "ExoQCM" << true;
        QTest::newRow("souligne") << "Exo_Trous2" << true;
        QTest::newRow("vide") << "" << false;
        QTest::newRow("chemin") << "../bin/sh" << false;
        QTest::newRow("espace") << "ExoQCM -x" << false;
        QTest::newRow("point") << "ExoQCM.exe" << false;
        QTest::newRow("saut de ligne final") << "ExoQCM\n" << false;
    }
    void genres()
    {
        QFETCH(QString, genre);
        QFETCH(bool, valide);
        QCOMPARE(Fn_GenreValide(genre), valide);
        // Fn_ProgrammeModule gives no program exactly when the kind is refused.
        QCOMPARE(Fn_ProgrammeModule(genre).isEmpty(), !valide);
    }
};

QTEST_MAIN(TestLancement)
#include "tst_lancement.moc"
