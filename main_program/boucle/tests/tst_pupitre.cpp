// The loop plugged into the real main window: a pupil logs in, selects a
// progression, "&Suite" runs a stand-in module; the window hides while it
// runs, the journal window opens, the result is stored and the place moves.
#include "main_program/boucle/Boucle.h"
#include "main_program/src/Branchement.h"
#include "common/rtf/BoiteRTF.h"
#include "common/journal/Journal.h"
#include "main_program/boucle/Lancement.h"
#include "main_program/boucle/tests/Outils.h"

#include "main_program/src/Catalogue.h"
#include "main_program/src/Demarrage.h"
#include "common/ui/Dialogue.h"
#include "main_program/src/Membre.h"
#include "main_program/src/Pupitre.h"
#include "common/core/Script.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace
{
// Counts the hide and show events of a window.
struct Temoin : QObject {
    // Both counters are raised only by eventFilter. The end-to-end test expects exactly one of
    // each around a single module run: the window hides once for the module and shows once when it
    // returns.
    int caches = 0, montres = 0;
    // Returning false lets every event go on to the window. Watching therefore never changes how
    // the window reacts to being hidden or shown.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide)
            ++caches;
        else if (e->type() == QEvent::Show)
            ++montres;
        return false;
    }
};
// LX_DONNEES is a string-literal macro. The trailing slash lets a result file name be appended
// directly, as module() and suiteDeBoutEnBout do.
const QString kDonnees = QStringLiteral(LX_DONNEES "/");

// Closes the next journal window that opens, noting what it showed.
struct Guetteur {
    // vu is set once a journal window has been seen; texte keeps the journal's plain text, read
    // before it is closed.
    bool vu = false;
    QString texte;
    // The check runs from a 20 ms timer, so it can act while the modal journal holds the event
    // loop. The click on Suite that opened the journal only returns once the journal is closed,
    // and the test then reads vu.
    void attends(Pupitre *p)
    {
        // The timer has no parent. It deletes itself through deleteLater once a journal has been
        // handled, so each call to attends watches for exactly one journal.
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [this, t, p] {
            auto *j = qobject_cast<Journal *>(QApplication::activeModalWidget());
            // With no modal widget, or one that is not a Journal, the timer keeps polling until a
            // journal appears.
            if (!j) return;
            vu = true;
            // The text is taken before the close button is clicked, so it holds what the window
            // showed.
            texte = j->Saisie_texte->toPlainText();
            // Stopping first keeps a later tick from acting on a closed window. Deletion is
            // deferred because this code runs inside the timer's own timeout slot.
            t->stop();
            t->deleteLater();
            j->Btn_Fermer->click();
        });
        t->start();
    }
};

// Answers the modal windows while it lives: closes the journal, answers the
// pupils' dialogs in turn ("droit" when no answer is left) and notes them.
struct Repondeur {
    // reponses is consumed from the front, one answer per dialog. dialogues records each dialog's
    // label text in the order the dialogs appeared.
    QStringList reponses, dialogues;
    // journaux counts the journal windows closed, so a test can check that exactly one report was
    // shown.
    int journaux = 0;
    // The timer is a member, so the answering stops when the Repondeur goes out of scope at the
    // end of a test.
    QTimer minuteur;
    Repondeur()
    {
        minuteur.setInterval(20);
        QObject::connect(&minuteur, &QTimer::timeout, [this] {
            QWidget *m = QApplication::activeModalWidget();
            // A modal widget that is not visible is skipped, so only a window actually on screen
            // is counted or answered.
            if (!m || !m->isVisible()) return;
            if (auto *j = qobject_cast<Journal *>(m)) {
                ++journaux;
                j->Btn_Fermer->click();
            } else if (auto *d = qobject_cast<Dialogue *>(m)) {
                dialogues << d->etiq_texte->text();
                // Only the exact answer "gauche" picks the left button. With reponses {"gauche"},
                // the first dialog gets the left button and any later dialog, with the list now
                // empty, gets the right one. An answer of "droit" also picks the right button.
                const bool gauche = !reponses.isEmpty() && reponses.takeFirst() == QStringLiteral("gauche");
                (gauche ? d->Btn_Gauche : d->Btn_Droit)->click();
            }
        });
        minuteur.start();
    }
};

// Writes one member record to the members folder. The login is the first letter of the first name
// followed by the name, lower-cased: first name Anne and name Premier give "apremier".
void creeEleve(const QString &nom, const QString &prenom, const QString &id, const QString &naissance)
{
    FicheMembre m;
    m.champs[ChampNom] = nom;
    m.champs[ChampPrenom] = prenom;
    m.champs[ChampLoggin] = (prenom.left(1) + nom).toLower();
    m.champs[ChampIdentifiant] = id;
    // naissance is read as YYYY-MM-DD by position only: four characters for the year, two from
    // index 5 for the month, the last two for the day. Nothing checks that the day exists, which
    // dateImpossibleSignalee relies on.
    m.annee = naissance.left(4);
    m.mois = naissance.mid(5, 2);
    m.jour = naissance.right(2);
    // QVERIFY inside a void helper only returns from the helper on failure. The calling test goes
    // on running after the failure has been recorded.
    QVERIFY(Enregistrer(Chemins().dossierMembres + Fn_NomFichierMembre(nom, prenom, id), m));
}

// The progressions offered, by file name.
void offre(const QStringList &fichiers)
{
    // Each offered file gives one line, starting with the character '1' and ending with CRLF. An
    // empty list writes an empty file.
    QString t;
    for (const QString &f : fichiers)
        t += QLatin1Char('1') + Fn_EntreeProgression(f, QStringLiteral("Progression"), f) + QStringLiteral("\r\n");
    // Each test that calls offre rewrites this file with its own list, so earlier tests' offers do
    // not leak into it.
    EcritTexte(Chemins().dossierDroits + Fn_NomListeExercices(), t);
}

// A pupil without password logs in by his name.
void connecte(Pupitre &p, const QString &nom)
{
    // Every row starting with nom is selected, and the last match becomes the current row. The
    // click then has to leave a member connected, or the helper fails.
    for (int i = 0; i < p.Liste_Membres->count(); ++i)
        if (p.Liste_Membres->item(i)->text().startsWith(nom)) {
            p.Liste_Membres->setCurrentRow(i);
            p.Liste_Membres->item(i)->setSelected(true);
        }
    QTest::mouseClick(p.Btn_MembreConnexion, Qt::LeftButton);
    QVERIFY(p.MembreConnecte);
}

// Sets the environment that the launched module inherits: its mode, and the path of the result
// file it reports. The file is taken from kDonnees and defaults to resultat_a.txt.
void module(const char *mode, const char *bilan = "resultat_a.txt")
{
    qputenv("LX_MODULE_MODE", mode);
    qputenv("LX_MODULE_BILAN", (kDonnees + QLatin1String(bilan)).toLocal8Bit());
}
// A single exercise step with the same fields as Prog_Essai's, so it runs the same installed
// module and volume file.
const QString kExercice = QStringLiteral("[EXERCICE]ExoTest¬[LIVRE]Français¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬"
                                         "[FICHIER]f.zip¬[TITRE]Essai");
}

// All files live under racine, which is removed with the test object. Pupils, progressions and
// progress files created by one slot stay there for the later slots.
class TestPupitre : public QObject
{
    Q_OBJECT
    QTemporaryDir racine;

private slots:
    void initTestCase()
    {
        // HOME and the XDG folders point into the temporary directory, so configuration and
        // runtime files go there and not to the user's own folders.
        const QString maison = racine.path() + QStringLiteral("/maison");
        QDir().mkpath(maison + QStringLiteral("/run"));
        // The runtime folder is restricted to its owner because Qt expects XDG_RUNTIME_DIR to have
        // 0700 permissions.
        QFile::setPermissions(maison + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", maison.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (maison + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", (maison + QStringLiteral("/run")).toLocal8Bit());
        PoseChemins(Fn_CheminsModules(racine.path() + QStringLiteral("/X/Lexorama/Programme/Modules/")));
        QDir().mkpath(Chemins().dossierModules);
        PrepareEnvironnement();
        // Every message is answered with Ok at once, so no message box can block a test.
        DefinitRecepteurMessages(
            [](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
        // The test module program is installed as Lx_ExoTest. The [EXERCICE]ExoTest steps launch
        // it, just as moduleAbsentNomme expects Lx_ExoPerdu for ExoPerdu.
        const QString programme = Chemins().dossierModules + QStringLiteral("Lx_ExoTest");
        QVERIFY(QFile::copy(QStringLiteral(LX_MODULE_TEST), programme));
        QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The file is placed under Français/T/C/S to match the [LIVRE], [TOME], [CHAPITRE],
        // [SECTION] and [FICHIER] fields of the steps.
        QVERIFY(EcritOctets(Chemins().dossierVolumes + QStringLiteral("Français/T/C/S/f.zip"), "PK"));
        // Prog_Essai has the header at place 0, the exercise at 1, the message at 2 and [FIN] at
        // 3. After the final CRLF an empty line sits at place 4. progressionTerminee uses these
        // places.
        EcritTexte(
            Chemins().dossierVolumes + QStringLiteral("Progressions/Prog_Essai.txt"),
            QStringLiteral(
                "[DESCRIPTION]Essai de la boucle¬[TYPE]Progression\r\n"
                "[EXERCICE]ExoTest¬[LIVRE]Français¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]f.zip¬[TITRE]Essai\r\n"
                "[MESSAGE]Bravo !\r\n[FIN]\r\n"));
        EcritTexte(Chemins().dossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"),
                   QStringLiteral("04.00\r\n06.00\r\n08.00\r\n10.00\r\n"));
        // This pupil has no password. The end-to-end test logs in through the list selection
        // alone.
        FicheMembre m;
        m.champs[ChampNom] = QStringLiteral("Dupont");
        m.champs[ChampPrenom] = QStringLiteral("Jean");
        m.champs[ChampLoggin] = QStringLiteral("jdupont");
        m.champs[ChampIdentifiant] = QStringLiteral("1A2B-3C4D-5E6F-7A8B");
        m.annee = QStringLiteral("2018");
        m.mois = QStringLiteral("03");
        m.jour = QStringLiteral("01");
        QVERIFY(
            Enregistrer(Chemins().dossierMembres + Fn_NomFichierMembre(QStringLiteral("Dupont"), QStringLiteral("Jean"),
                                                                       QStringLiteral("1A2B-3C4D-5E6F-7A8B")),
                        m));
    }

    void suiteDeBoutEnBout()
    {
        Pupitre p;
        p.show();
        // The window is shown and started before BrancheBoucle plugs in the loop. Every test below
        // repeats this order.
        p.Demarre(false);
        BrancheBoucle(p);
        // Clearing the current row leaves the explicit selection on the next line as the only
        // thing that picks the pupil.
        p.Liste_Membres->setCurrentRow(-1);
        QVERIFY(p.Liste_Membres->findItems(QStringLiteral("Dupont Jean"), Qt::MatchStartsWith).size() == 1);
        p.Liste_Membres->findItems(QStringLiteral("Dupont Jean"), Qt::MatchStartsWith)[0]->setSelected(true);
        p.Connexion();
        QVERIFY(p.MembreConnecte);
        // Exactly one progression is listed because only Prog_Essai is offered at this point.
        // Selecting it shows its description and enables Suite.
        QCOMPARE(p.Liste_Progressions->count(), 1);
        p.Liste_Progressions->item(0)->setSelected(true);
        QVERIFY(p.Etiqu_ExerciceDescriptif->text().contains(QStringLiteral("Essai de la boucle")));
        QVERIFY(p.Btn_Suite->isEnabled());
        // The first Suite moves from the header (place 0) to the exercise (place 1) without
        // launching anything. The caption then describes the exercise.
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QVERIFY(
            p.Etiqu_ExerciceDescriptif->text().startsWith(QStringLiteral("Vous allez réaliser le travail suivant :")));
        QCOMPARE(p.Progression.Suivi.Pointeur, 1);

        // Same effect as module("bilan"): the module reports the contents of resultat_a.txt.
        qputenv("LX_MODULE_MODE", "bilan");
        qputenv("LX_MODULE_BILAN", (kDonnees + QStringLiteral("resultat_a.txt")).toLocal8Bit());
        Guetteur g;
        g.attends(&p);
        // The filter is installed only around the click, so each counter reflects that one module
        // run.
        Temoin temoin;
        p.installEventFilter(&temoin);
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        p.removeEventFilter(&temoin);
        QVERIFY(g.vu);
        QCOMPARE(temoin.caches, 1);
        QCOMPARE(temoin.montres, 1);
        // The journal text shows the score, and the stored last note is 7. The place then moves to
        // the message at place 2, whose text becomes the caption.
        QVERIFY(g.texte.contains(QStringLiteral("Score sur 10 :")));
        QVERIFY(p.isVisible());
        QCOMPARE(p.Progression.Suivi.Pointeur, 2);
        QCOMPARE(p.Progression.Suivi.NoteDerniere, 7);
        QCOMPARE(p.Etiqu_ExerciceDescriptif->text(), QStringLiteral("Bravo !"));
        // A report file and a progress file named after the pupil's identifier are written. The
        // progress line records place 2.
        QVERIFY(LitTexte(Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt"))
                    .contains(QStringLiteral("[ELV.NOM]Dupont¬[ELV.PRENOM]Jean¬")));
        QCOMPARE(LitTexte(Chemins().dossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxSuivi.txt")),
                 QStringLiteral("[Essai] 2\r\n"));
        // The exchange file with suffix .recu holds the pupil's full name.
        QVERIFY(LitTexte(Fn_FichierEchange() + QStringLiteral(".recu"))
                    .contains(QStringLiteral("[NOM_COMPLET]Dupont Jean")));

        // The next click goes from the message to [FIN]. The end caption appears and Suite is
        // disabled.
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QVERIFY(p.Etiqu_ExerciceDescriptif->text().contains(QStringLiteral("Félicitations !")));
        QVERIFY(!p.Btn_Suite->isEnabled());
    }

    // The one progression offered has lost its file: nothing is loaded,
    // "&Suite" stays disabled and the progress file keeps every place.
    void progressionAbsenteGardeLeSuivi()
    {
        // Prog_Renommee.txt is offered but never written, so the selected progression has no file
        // behind it.
        creeEleve(QStringLiteral("Absent"), QStringLiteral("Alain"), QStringLiteral("AAAA-0001-0000-0001"),
                  QStringLiteral("2018-03-01"));
        const QString suivi = Chemins().dossierBilans + QStringLiteral("AAAA-0001-0000-0001-LxSuivi.txt");
        // The progress file holds two places. The check after the click shows that neither is
        // rewritten or dropped.
        EcritTexte(suivi, QStringLiteral("[Essai] 2\r\n[Autre] 5\r\n"));
        offre({QStringLiteral("Prog_Renommee.txt")});
        Pupitre p;
        p.show();
        p.Demarre(false);
        BrancheBoucle(p);
        connecte(p, QStringLiteral("Absent Alain"));
        QCOMPARE(p.Liste_Progressions->selectedItems().size(), 1);
        QVERIFY(!p.Btn_Suite->isEnabled());
        // Clicking a disabled button does nothing, so the file must still match exactly.
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QCOMPARE(LitTexte(suivi), QStringLiteral("[Essai] 2\r\n[Autre] 5\r\n"));
        QVERIFY(p.Etiqu_ExerciceDescriptif->text().contains(QStringLiteral("n'est pas disponible")));
    }

    // A finished progression, or a place past its end, shows the end with
    // "&Suite" disabled, at the selection and at the next login.
    void progressionTerminee_data()
    {
        // Place 3 is Prog_Essai's [FIN], place 4 the empty line after it, and place 40 lies past
        // every line.
        QTest::addColumn<QString>("place");
        QTest::newRow("sur_la_fin") << "3";
        QTest::newRow("apres_la_fin") << "4";
        QTest::newRow("hors_de_la_progression") << "40";
    }
    void progressionTerminee()
    {
        QFETCH(QString, place);
        creeEleve(QStringLiteral("Fini"), QStringLiteral("Fanny"), QStringLiteral("AAAA-0005-0000-0005"),
                  QStringLiteral("2018-03-01"));
        const QString suivi = Chemins().dossierBilans + QStringLiteral("AAAA-0005-0000-0005-LxSuivi.txt");
        EcritTexte(suivi, QStringLiteral("[Essai] ") + place + QStringLiteral("\r\n"));
        offre({QStringLiteral("Prog_Essai.txt")});
        Pupitre p;
        p.show();
        p.Demarre(false);
        BrancheBoucle(p);
        // The second round checks that the end state also holds at a fresh login after logging
        // out. Each round also checks that the progress file is untouched.
        for (int fois = 0; fois < 2; ++fois) {
            connecte(p, QStringLiteral("Fini Fanny"));
            QVERIFY(
                p.Etiqu_ExerciceDescriptif->text().contains(QStringLiteral("Vous avez terminé ce module de travail.")));
            QVERIFY(!p.Btn_Suite->isEnabled());
            QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
            QCOMPARE(LitTexte(suivi), QStringLiteral("[Essai] ") + place + QStringLiteral("\r\n"));
            QTest::mouseClick(p.Btn_MembreDeconnexion, Qt::LeftButton);
        }
    }

    // Logging out forgets the retry offer taken and the last note: the next
    // pupil gets his own offer, and his "# Si note" steps his own note.
    void deconnexionOublieRecommencerEtNote()
    {
        // Prog_Note's places are: 0 header, 1 exercise, 2 message, 3 "# Si note > 05
        // BRAVO________", 4 "Pas de saut", 5 the BRAVO label, 6 "Sauté", 7 [FIN]. Both pupils
        // start on the exercise at place 1.
        EcritTexte(Chemins().dossierVolumes + QStringLiteral("Progressions/Prog_Note.txt"),
                   QStringLiteral("[DESCRIPTION]Note¬[TYPE]Progression\r\n") + kExercice +
                       QStringLiteral("\r\n[MESSAGE]Après l'exercice\r\n# Si note > 05 BRAVO________\r\n"
                                      "[MESSAGE]Pas de saut\r\n# BRAVO________\r\n[MESSAGE]Sauté\r\n[FIN]\r\n"));
        offre({QStringLiteral("Prog_Note.txt")});
        creeEleve(QStringLiteral("Premier"), QStringLiteral("Anne"), QStringLiteral("AAAA-0004-0000-0001"),
                  QStringLiteral("2018-03-01"));
        creeEleve(QStringLiteral("Second"), QStringLiteral("Bob"), QStringLiteral("AAAA-0004-0000-0002"),
                  QStringLiteral("2018-03-01"));
        EcritTexte(Chemins().dossierBilans + QStringLiteral("AAAA-0004-0000-0001-LxSuivi.txt"),
                   QStringLiteral("[Note] 1\r\n"));
        EcritTexte(Chemins().dossierBilans + QStringLiteral("AAAA-0004-0000-0002-LxSuivi.txt"),
                   QStringLiteral("[Note] 1\r\n"));
        Pupitre p;
        p.show();
        p.Demarre(false);
        BrancheBoucle(p);
        // Created before the logins, so it is already answering when the first Suite opens the
        // score dialog.
        Repondeur r;

        // Anne scores 40 and takes the retry; she leaves
        connecte(p, QStringLiteral("Premier Anne"));
        // resultat_40.txt gives a score that brings up the retry dialog. The left answer takes the
        // retry, so the place stays on the exercise at 1.
        module("bilan", "resultat_40.txt");
        r.reponses = {QStringLiteral("gauche")};
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QCOMPARE(r.dialogues.size(), 1);
        QCOMPARE(p.Progression.Suivi.Pointeur, 1);
        QTest::mouseClick(p.Btn_MembreDeconnexion, Qt::LeftButton);

        // Bob scores 40 too: he is offered the retry as well
        connecte(p, QStringLiteral("Second Bob"));
        // The module setting from the previous block still holds. Answering right declines the
        // retry and the place moves to 2, which shows the offer was not used up by the previous
        // pupil.
        r.reponses = {QStringLiteral("droit")};
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QCOMPARE(r.dialogues.size(), 2);
        QVERIFY(r.dialogues.last().contains(QStringLiteral("recommencer")));
        QCOMPARE(p.Progression.Suivi.Pointeur, 2);
        QTest::mouseClick(p.Btn_MembreDeconnexion, Qt::LeftButton);

        // Anne scores 75 on her retry, then leaves before the jump on her note
        connecte(p, QStringLiteral("Premier Anne"));
        // resultat_a.txt gives a last note of 7. The place moves to the message at 2.
        module("bilan", "resultat_a.txt");
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QCOMPARE(p.Progression.Suivi.NoteDerniere, 7);
        QCOMPARE(p.Etiqu_ExerciceDescriptif->text(), QStringLiteral("Après l'exercice"));
        QTest::mouseClick(p.Btn_MembreDeconnexion, Qt::LeftButton);

        // Bob's place is on the same message: his jump is not taken on Anne's note
        connecte(p, QStringLiteral("Second Bob"));
        // With a note of 7 carried over, the test at place 3 would jump to "Sauté". Getting "Pas
        // de saut" shows that logging out cleared the note.
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QCOMPARE(p.Etiqu_ExerciceDescriptif->text(), QStringLiteral("Pas de saut"));
    }

    // A date of birth that does not exist: the result cannot be stored, and
    // the user is told so.
    void dateImpossibleSignalee()
    {
        // The birth date names a day that its month does not have. creeEleve stores it without
        // checking.
        creeEleve(QStringLiteral("Avril"), QStringLiteral("Max"), QStringLiteral("AAAA-0003-0000-0003"),
                  QStringLiteral("2018-04-31"));
        offre({QStringLiteral("Prog_Essai.txt")});
        EcritTexte(Chemins().dossierBilans + QStringLiteral("AAAA-0003-0000-0003-LxSuivi.txt"),
                   QStringLiteral("[Essai] 1\r\n"));
        Pupitre p;
        p.show();
        p.Demarre(false);
        BrancheBoucle(p);
        connecte(p, QStringLiteral("Avril Max"));
        // Both are created after the login, so only messages raised by the module run are
        // recorded.
        Repondeur r;
        MessagesVus m;
        module("bilan");
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        // The journal still opens once even though the report cannot be stored.
        QCOMPARE(r.journaux, 1);
        QVERIFY(!QFile::exists(Chemins().dossierBilans + QStringLiteral("AAAA-0003-0000-0003-LxBilan.txt")));
        QCOMPARE(m.textes.size(), 1);
        // Exactly one message is shown, and it quotes the impossible date as stored.
        QVERIFY2(m.textes[0].contains(QStringLiteral("n'a pas pu être enregistré")) &&
                     m.textes[0].contains(QStringLiteral("2018-04-31")),
                 qPrintable(m.textes[0]));
    }

    // A journal saved with LF line ends (by a word processor or an editor)
    // keeps every earlier report when the next one is stored.
    void journalAvecFinsDeLigneLF()
    {
        creeEleve(QStringLiteral("Journal"), QStringLiteral("Lou"), QStringLiteral("AAAA-0002-0000-0002"),
                  QStringLiteral("2018-03-01"));
        offre({QStringLiteral("Prog_Essai.txt")});
        EcritTexte(Chemins().dossierBilans + QStringLiteral("AAAA-0002-0000-0002-LxSuivi.txt"),
                   QStringLiteral("[Essai] 1\r\n"));
        const QString journal = Chemins().dossierBilans + QStringLiteral("AAAA-0002-0000-0002-LxJournal.rtf");
        // The existing journal uses LF line ends and holds two earlier reports after the header.
        EcritTexte(journal, QString::fromLatin1(kEnteteJournal) +
                                QStringLiteral("\nRapport d'avant\\par\nEncore avant\\par\n}\n"));
        Pupitre p;
        p.show();
        p.Demarre(false);
        BrancheBoucle(p);
        connecte(p, QStringLiteral("Journal Lou"));
        Repondeur r;
        module("bilan");
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QCOMPARE(r.journaux, 1);
        const QString t = LitTexte(journal);
        // The new report starts with CRLF right after the header. The earlier reports, LF line
        // ends included, stay intact at the end.
        QVERIFY2(t.startsWith(QString::fromLatin1(kEnteteJournal) + QStringLiteral("\r\nsamedi 12")), qPrintable(t));
        QVERIFY2(t.endsWith(QStringLiteral("\nRapport d'avant\\par\nEncore avant\\par\n}\n")), qPrintable(t));
    }

    // A step whose module program is not installed says which one.
    void moduleAbsentNomme()
    {
        // This step names the module ExoPerdu, which is never installed, and it has no [TITRE].
        EcritTexte(Chemins().dossierVolumes + QStringLiteral("Progressions/Prog_SansModule.txt"),
                   QStringLiteral("[DESCRIPTION]Sans module¬[TYPE]Progression\r\n"
                                  "[EXERCICE]ExoPerdu¬[LIVRE]Français¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]f.zip\r\n"
                                  "[FIN]\r\n"));
        offre({QStringLiteral("Prog_SansModule.txt")});
        creeEleve(QStringLiteral("Module"), QStringLiteral("Mia"), QStringLiteral("AAAA-0006-0000-0006"),
                  QStringLiteral("2018-03-01"));
        EcritTexte(Chemins().dossierBilans + QStringLiteral("AAAA-0006-0000-0006-LxSuivi.txt"),
                   QStringLiteral("[SansModule] 1\r\n"));
        Pupitre p;
        p.show();
        p.Demarre(false);
        BrancheBoucle(p);
        connecte(p, QStringLiteral("Module Mia"));
        Repondeur r;
        // A single dialog names the program Lx_ExoPerdu. The caption names it too, Suite is
        // disabled and the place stays on the step at 1.
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QCOMPARE(r.dialogues.size(), 1);
        QVERIFY2(r.dialogues[0].contains(QStringLiteral("Lx_ExoPerdu")), qPrintable(r.dialogues[0]));
        QVERIFY(p.Etiqu_ExerciceDescriptif->text().contains(QStringLiteral("Lx_ExoPerdu")));
        QVERIFY(!p.Btn_Suite->isEnabled());
        QCOMPARE(p.Progression.Suivi.Pointeur, 1);
    }
};

QTEST_MAIN(TestPupitre)
#include "tst_pupitre.moc"
