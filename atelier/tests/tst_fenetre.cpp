// The editor's window: one form per kind from its field table, the mark
// buttons, the live check beside its field, undo from the keyboard, the
// warning before saving what a module would refuse, the screens' buttons,
// and the automatic save taken up after the editor was killed.
#include "common/rtf/BoiteRTF.h"
#include "atelier/src/Champs.h"
#include "common/rtf/RtfLecteur.h"
#include "atelier/src/FenetreAtelier.h"
#include "common/ui/MessageBox.h"
#include "atelier/tests/OutilsAtelier.h"
#include "exercise_shell/tests/PaquetTest.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QTextDocument>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The message boxes: every text kept, answered from a queue (then "Oui").
struct Reponses {
    // Each message text shown, in the order the boxes came, so a test can read the first question
    // with value(0); init() clears it before every test.
    QStringList textes;
    // Answers for the coming boxes, taken from the front one per box; once the queue is empty
    // every box is answered Yes.
    QList<int> file;
    // Called once per run from initTestCase; the receiver captures this, so the Reponses must live
    // as long as any box can appear, which holding it as a member of the test object ensures.
    void installe()
    {
        // Icon, title and offered buttons are ignored: only the text is kept, and the answer comes
        // from the queue whatever buttons the box offers.
        DefinitRecepteurMessages([this](IconeMessage, const QString &, const QString &t, QMessageBox::StandardButtons) {
            textes << t;
            return file.isEmpty() ? int(QMessageBox::Yes) : file.takeFirst();
        });
    }
};
} // namespace

// All slots share one temporary folder; each test writes under its own file name in it so packages
// from different tests never overwrite one another.
class TestFenetre : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    Reponses reponses;

private slots:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        // Prepared with the temporary path before any window or package is built by the tests
        // below.
        PrepareEnvironnementTest(tmp.path());
        reponses.installe();
    }
    void init()
    {
        // Qt Test runs init() before every test function, so texts and unused answers from one
        // test cannot be read or consumed by the next.
        reponses.textes.clear();
        reponses.file.clear();
    }

    // Every field of the kind has its control, reached by the keyboard and
    // named for screen readers.
    void formulaire_data()
    {
        QTest::addColumn<QString>("genre");
        // One row per kind listed by Fn_GenresAtelier, each row named after its kind.
        for (const QString &g : Fn_GenresAtelier())
            QTest::newRow(qPrintable(g)) << g;
    }
    void formulaire()
    {
        QFETCH(QString, genre);
        FenetreAtelier f;
        QVERIFY(f.Nouveau(genre, tmp.filePath(genre + QStringLiteral("-form.zip"))));
        for (const ChampEcran &c : Fn_ChampsEcran(genre)) {
            // The object name follows the field type: a Drapeau field is a check box named Coche_
            // plus the element, any other is named Saisie_ plus the element, e.g.
            // Saisie_Texte.Exercice.
            const QString nom =
                (c.type == TypeChamp::Drapeau ? QStringLiteral("Coche_") : QStringLiteral("Saisie_")) + c.element;
            QWidget *w = f.findChild<QWidget *>(nom);
            QVERIFY2(w, qPrintable(nom));
            // TabFocus in the policy means the control is reached with the Tab key.
            QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(nom));
            // A check box shows its label as its own text; other controls carry the label only as
            // their accessible name.
            if (auto *coche = qobject_cast<QCheckBox *>(w))
                QCOMPARE(coche->text(), c.libelle);
            else
                QCOMPARE(w->accessibleName(), c.libelle);
            // the teachers' words, never the element's name
            QVERIFY(!c.libelle.contains(u'.'));
        }
        QVERIFY(f.windowTitle().contains(genre + QStringLiteral("-form.zip")));
    }

    void marquesEtAnnulation()
    {
        FenetreAtelier f;
        // Shown so the window can become the active one later, which the keyboard shortcuts below
        // wait for.
        f.show();
        QVERIFY(f.Nouveau(QStringLiteral("ExoSouligne"), tmp.filePath(QStringLiteral("marques.zip"))));
        auto *texte = f.findChild<QPlainTextEdit *>(QStringLiteral("Saisie_Texte.Exercice"));
        QVERIFY(texte);
        Tape(texte, QStringLiteral("Le chat dort près du feu."));
        QTextCursor c = texte->textCursor();
        c.setPosition(2); // " chat " with its blanks: the marks hug the word
        c.setPosition(8, QTextCursor::KeepAnchor);
        texte->setTextCursor(c);
        f.findChild<QPushButton *>(QStringLiteral("Btn_Marque_Texte.Exercice_0"))->click(); // the "à trouver" mark
        QCOMPARE(texte->toPlainText(), QStringLiteral("Le <chat> dort près du feu."));
        c = texte->textCursor();
        // After the first mark the text is "Le <chat> dort près du feu."; positions 20 to 26 cover
        // exactly "du feu", with no blanks around it.
        c.setPosition(20);
        c.setPosition(26, QTextCursor::KeepAnchor);
        texte->setTextCursor(c);
        f.findChild<QPushButton *>(QStringLiteral("Btn_Marque_Texte.Exercice_2"))->click(); // the "piège" mark
        // The model holds both marks: angle brackets for the first button, braces for the third.
        QCOMPARE(f.Paquet().Valeur(0, QStringLiteral("Texte.Exercice")),
                 QStringLiteral("Le <chat> dort près {du feu}."));
        // Ctrl+Z in the text box is the package's undo: the marks go one by one,
        // then the typing as one step.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // Focus must be in the text box so Ctrl+Z and Ctrl+Y reach the package's undo stack.
        texte->setFocus();
        QTest::keyClick(texte, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(texte->toPlainText(), QStringLiteral("Le <chat> dort près du feu."));
        QTest::keyClick(texte, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(texte->toPlainText(), QStringLiteral("Le chat dort près du feu."));
        // The third undo takes back the whole typing at once, leaving the field empty and the
        // package no longer modified.
        QTest::keyClick(texte, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.Paquet().Valeur(0, QStringLiteral("Texte.Exercice")), QString());
        QVERIFY(!f.Paquet().Modifie());
        // Two redos replay the typing, then the first mark only; the braces stay undone.
        QTest::keyClick(texte, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(texte, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.Paquet().Valeur(0, QStringLiteral("Texte.Exercice")), QStringLiteral("Le <chat> dort près du feu."));
    }

    // A help document written in the suite's rich-text box goes into the package.
    void documentRtf()
    {
        FenetreAtelier f;
        QVERIFY(f.Nouveau(QStringLiteral("ExoTrous"), tmp.filePath(QStringLiteral("document.zip"))));
        // Set only by the timer below once it has found and answered the dialog, so a dialog that
        // never opened makes the check after the click fail.
        bool repondu = false;
        // A zero-delay timer fires inside the modal dialog's own event loop, opened by the click
        // below; it fills the rich-text box and presses Save, which closes the dialog and lets the
        // click return.
        QTimer::singleShot(0, &f, [&repondu] {
            QWidget *d = QApplication::activeModalWidget();
            if (!d) return;
            auto *boite = d->findChild<BoiteRTF *>(QStringLiteral("Boite_Document"));
            boite->setPlainText(QStringLiteral("Règle : « a » est le verbe avoir."));
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
            repondu = true;
        });
        f.findChild<QPushButton *>(QStringLiteral("Btn_Ecrire_Data.AideRTF.Fichier"))->click();
        QVERIFY(repondu);
        const QString nom = f.Paquet().Valeur(0, QStringLiteral("Data.AideRTF.Fichier"));
        // The editor names the written document after the screen: screen 1 gives aide-ecran1.rtf.
        QCOMPARE(nom, QStringLiteral("aide-ecran1.rtf"));
        QTextDocument lu;
        // Bytes read back from the package's media, turned into text and parsed, to compare with
        // what was typed.
        RtfLecteur::Charge(lu, RtfLecteur::Fn_TexteDepuisOctets(f.Paquet().OctetsMedia(nom)));
        QCOMPARE(lu.toPlainText().trimmed(), QStringLiteral("Règle : « a » est le verbe avoir."));
        // the check finds the file in the package
        for (const ProblemeAtelier &p : f.Problemes())
            QVERIFY2(p.element != u"Data.AideRTF.Fichier", qPrintable(p.constat.message));
        // Two undo steps are expected to take the document out of the package entirely.
        f.Paquet().Pile()->undo();
        f.Paquet().Pile()->undo();
        QVERIFY(!f.Paquet().Medias().contains(nom));
    }

    // Each problem beside its field, in French, gone once corrected.
    void verificationEnDirect()
    {
        FenetreAtelier f;
        QVERIFY(f.Nouveau(QStringLiteral("ExoTrous"), tmp.filePath(QStringLiteral("direct.zip"))));
        auto *texte = f.findChild<QPlainTextEdit *>(QStringLiteral("Saisie_Texte.Exercice"));
        auto *probleme = f.findChild<QLabel *>(QStringLiteral("Probleme_Texte.Exercice"));
        QVERIFY(texte && probleme);
        // A text with no mark at all, which the kind's check reports as having no gap.
        Tape(texte, QStringLiteral("Il a faim."));
        // Called for its effect on the field's problem label; the returned list is not used.
        f.Problemes();
        QVERIFY(!probleme->isHidden());
        QVERIFY2(probleme->text().contains(QStringLiteral("aucun trou")), qPrintable(probleme->text()));
        auto *liste = f.findChild<QListWidget *>(QStringLiteral("Liste_Problemes"));
        bool vocabulaire = false;
        // At least one line of the problem list must name the field by its form label « Texte à
        // trous », not by its element name.
        for (int i = 0; i < liste->count(); ++i)
            vocabulaire |= liste->item(i)->text().contains(QStringLiteral("« Texte à trous »"));
        QVERIFY(vocabulaire);
        // Select-all then typing replaces the whole text with the marked one.
        texte->selectAll();
        Tape(texte, QStringLiteral("Il <a> faim."));
        f.Problemes();
        QVERIFY(probleme->isHidden());
    }

    void enregistrerAvecErreurs()
    {
        FenetreAtelier f;
        const QString chemin = tmp.filePath(QStringLiteral("erreurs.zip"));
        QVERIFY(f.Nouveau(QStringLiteral("ExoTrous"), chemin));
        // The angle bracket opens a gap that is never closed, an error for this kind.
        f.Paquet().Change(0, QStringLiteral("Texte.Exercice"), QStringLiteral("Il <a faim.")); // a gap never closed
        const QDateTime avant = QFileInfo(chemin).lastModified();
        // The warning before saving is answered No, so the save must stop.
        reponses.file = {QMessageBox::No};
        QVERIFY(!f.Enregistre());
        QVERIFY(reponses.textes.value(0).contains(QStringLiteral("erreur")));
        QVERIFY(f.Paquet().Modifie());
        // Unchanged modification time shows the refused save did not touch the file.
        QCOMPARE(QFileInfo(chemin).lastModified(), avant);
        // Answering Yes saves in spite of the error and clears the modified state.
        reponses.file = {QMessageBox::Yes};
        QVERIFY(f.Enregistre());
        QVERIFY(!f.Paquet().Modifie());
        // with the screen filled, no question
        f.Paquet().Change(0, QStringLiteral("Texte.Exercice"), QStringLiteral("Il <a> faim."));
        // Cleared so that any box raised by the next save would show up.
        reponses.textes.clear();
        QVERIFY(f.Enregistre());
        QVERIFY(reponses.textes.isEmpty());
    }

    void boutonsEcrans()
    {
        FenetreAtelier f;
        QVERIFY(f.Nouveau(QStringLiteral("ExoQCM"), tmp.filePath(QStringLiteral("boutons.zip"))));
        auto *liste = f.findChild<QListWidget *>(QStringLiteral("Liste_Ecrans"));
        // Adding a screen selects it: two screens, the new one at index 1 current.
        f.findChild<QPushButton *>(QStringLiteral("Btn_AjouterEcran"))->click();
        QCOMPARE(liste->count(), 2);
        QCOMPARE(f.EcranCourant(), 1);
        Tape(f.findChild<QPlainTextEdit *>(QStringLiteral("Saisie_Texte.Consigne")), QStringLiteral("Deux"));
        // The screen list shows each screen's consigne, so the typed text appears on the second
        // item.
        QVERIFY(liste->item(1)->text().contains(QStringLiteral("Deux")));
        // Moving the current screen up also moves the selection, and its consigne now sits at
        // index 0.
        f.findChild<QPushButton *>(QStringLiteral("Btn_MonterEcran"))->click();
        QCOMPARE(f.EcranCourant(), 0);
        QCOMPARE(f.Paquet().Valeur(0, QStringLiteral("Texte.Consigne")), QStringLiteral("Deux"));
        f.findChild<QPushButton *>(QStringLiteral("Btn_DupliquerEcran"))->click();
        QCOMPARE(liste->count(), 3);
        // Two deletions after the duplicate leave one screen, and the one left holds "Deux".
        f.findChild<QPushButton *>(QStringLiteral("Btn_SupprimerEcran"))->click();
        f.findChild<QPushButton *>(QStringLiteral("Btn_SupprimerEcran"))->click();
        QCOMPARE(liste->count(), 1);
        QCOMPARE(f.Paquet().Valeur(0, QStringLiteral("Texte.Consigne")), QStringLiteral("Deux"));
        // The window's undo action takes back only the last deletion.
        f.findChild<QAction *>(QStringLiteral("Action_Annuler"))->trigger();
        QCOMPARE(liste->count(), 2);
    }

    // The editor killed after a change: the package is as it was saved, the
    // automatic save beside it is offered at the next opening and brings the
    // change back; declined, it is removed.
    void sauvegardeAutoApresArret()
    {
        const QString chemin = tmp.filePath(QStringLiteral("arret.zip"));
        {
            PaquetAtelier p;
            QCOMPARE(p.Nouveau(QStringLiteral("ExoDesordrePhrase"), chemin), QString());
            p.Change(0, QStringLiteral("Texte.Exercice"), QStringLiteral("Le chat/dort."));
            QCOMPARE(p.Enregistre(), QString());
        }
        // First round accepts the automatic save, second declines it; the first round saves the
        // original text again so both start from the same package.
        for (const bool reprend : {true, false}) {
            QProcess edite;
            // The helper program opens the package, changes screen 0's text and waits; it prints
            // "ecrit" once its automatic save is written.
            edite.start(QStringLiteral(LX_EDITE), {chemin, QStringLiteral("0"), QStringLiteral("Texte.Exercice"),
                                                   QStringLiteral("Le petit/chat/dort.")});
            QVERIFY(edite.waitForStarted());
            QByteArray sortie;
            // Output is read until "ecrit" arrives or 20 seconds pass with none, so the kill comes
            // only after the automatic save is on disk.
            while (!sortie.contains("ecrit") && edite.waitForReadyRead(20000))
                sortie += edite.readAllStandardOutput();
            QVERIFY2(sortie.contains("ecrit"), sortie.constData());
            // Killing the process leaves the package as saved and the automatic save beside it, as
            // after a crash.
            edite.kill();
            QVERIFY(edite.waitForFinished());
            QVERIFY(PaquetAtelier::Fn_SauvegardeAutoEnAttente(chemin));

            FenetreAtelier f;
            reponses.textes.clear();
            // One answer for the question asked while opening: Yes takes the change back, No drops
            // it.
            reponses.file = {reprend ? QMessageBox::Yes : QMessageBox::No};
            QVERIFY(f.Ouvre(chemin));
            QVERIFY(reponses.textes.value(0).contains(QStringLiteral("sauvegarde automatique")));
            QCOMPARE(f.Paquet().Valeur(0, QStringLiteral("Texte.Exercice")),
                     reprend ? QStringLiteral("Le petit/chat/dort.") : QStringLiteral("Le chat/dort."));
            // A change brought back from the automatic save is not yet in the package, so the
            // package counts as modified only when it was accepted.
            QCOMPARE(f.Paquet().Modifie(), reprend);
            // Accepted, the automatic save stays until the next real save; declined, it is removed
            // at once.
            QCOMPARE(QFile::exists(PaquetAtelier::Fn_CheminSauvegardeAuto(chemin)), reprend);
            if (reprend) {
                QVERIFY(f.Enregistre());
                // The real save removes the automatic save file.
                QVERIFY(!QFile::exists(PaquetAtelier::Fn_CheminSauvegardeAuto(chemin)));
                PaquetAtelier relu;
                QCOMPARE(relu.Ouvre(chemin), QString());
                QCOMPARE(relu.Valeur(0, QStringLiteral("Texte.Exercice")), QStringLiteral("Le petit/chat/dort."));
                // back to the first text for the second round
                relu.Change(0, QStringLiteral("Texte.Exercice"), QStringLiteral("Le chat/dort."));
                QCOMPARE(relu.Enregistre(), QString());
            }
        }
    }
};

QTEST_MAIN(TestFenetre)
#include "tst_fenetre.moc"
