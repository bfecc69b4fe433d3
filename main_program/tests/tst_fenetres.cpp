// The main program's windows on a scratch installation: the buttons' rule,
// login and logout, the member form, deletion with the dependent files, the
// catalogue panels, the results viewer handoff, the teacher's windows.
#include "main_program/src/GestionApparence.h"
#include "main_program/tests/Outils.h"
#include "main_program/src/Pupitre.h"
#include "main_program/src/SaisieMotPasse.h"
#include "main_program/src/SaisieUtilisateur.h"
#include "main_program/src/SelectionModules.h"
#include "main_program/src/WinSeek.h"

#include "common/ui/Controles.h"
#include "common/core/Cp1252.h"
#include "common/core/Crypte.h"
#include "common/core/FicGestion.h"
#include "common/core/Script.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QAccessible>

// Catches what the program hands to the user's usual programs.
class Ouvreur : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to the desktop services for the file and https schemes, in order; cleared
    // in init so each test counts from zero.
    QList<QUrl> urls;
public slots:
    // Named by its string in setUrlHandler, so it must stay a slot taking one QUrl.
    void ouvre(const QUrl &u) { urls.append(u); }
};

namespace
{
// Placed between the fields of one script line in the progression files written by
// ecritProgressions, and looked for in LigneLibreChoix.
const QString N = QString(QChar(0xAC));
// Member identifiers; the dependent files in the results folder are named from them, as in
// suppression.
const QString ID_ELEVE = QStringLiteral("1111-64B9-444A-0001");
const QString ID_PROF = QStringLiteral("2222-64B9-444A-0002");
const QString ID_LEA = QStringLiteral("3333-64B9-444A-0003");

// Packs the enabled or visible state of ten controls into ten characters, one letter per position
// or '-' when off. For example "LNC-------" is list, New and Connect on, the rest off. A mismatch
// between the exercise editor and the management buttons returns a different text, so any
// comparison fails and shows why.
QString etat(Pupitre &w)
{
    // List, New, Connect, Disconnect, Modify, Suppress, Bilan, manaGement x3, Activity, sUite
    const bool v[] = {w.Liste_Membres->isEnabled(),
                      w.Btn_MembreNouveau->isEnabled(),
                      w.Btn_MembreConnexion->isEnabled(),
                      w.Btn_MembreDeconnexion->isEnabled(),
                      w.Btn_MembreModifier->isEnabled(),
                      w.Btn_MembreSupprimer->isEnabled(),
                      w.Btn_MembreBilan->isEnabled(),
                      w.Btn_Couleur->isEnabled() && w.Btn_ActualiserWeb->isEnabled() && w.Btn_Parametrer->isEnabled(),
                      !w.Support_Activite->isHidden(),
                      w.Btn_Suite->isEnabled()};
    // the exercise editor is shown exactly with the management buttons
    if (v[7] == w.Btn_Atelier->isHidden())
        return QStringLiteral("Btn_Atelier hidden: %1").arg(w.Btn_Atelier->isHidden());
    QString r;
    // One letter per entry of v, in the same order.
    const char *lettres = "LNCDMSBGAU";
    for (int i = 0; i < 10; ++i)
        r += v[i] ? QLatin1Char(lettres[i]) : QLatin1Char('-');
    return r;
}

// Answers the password window with `texte`, or cancels it when null.
void repondMotPasse(const QString &texte, QString *invite = nullptr)
{
    // QuandModale answers the next modal window. Any window other than the password one is closed
    // so the modal loop cannot hang the test. A null texte cancels, while an empty one is typed
    // and confirmed, which the data rows tell apart.
    QuandModale([texte, invite](QWidget *m) {
        auto *f = qobject_cast<SaisieMotPasse *>(m);
        if (!f) {
            m->close();
            return;
        }
        // The prompt is read before answering, as the window closes on the click.
        if (invite) *invite = f->Etiq_Commentaire->text();
        if (texte.isNull()) {
            f->Btn_Annuler->click();
        } else {
            f->Saisie_texte->setText(texte);
            f->Btn_Ok->click();
        }
    });
}
}

// Each test runs on a fresh scratch installation made in init, with three members, a rights file
// and two progression files. Questions and messages are captured, not shown: ReponseMessage gives
// the answer and Messages() records what was said.
class TestFenetres : public QObject
{
    Q_OBJECT
    std::unique_ptr<Installation> inst;
    // A member so it outlives every handler registered in initTestCase.
    Ouvreur ouvreur;
    QString progressions() const { return Chemins().dossierVolumes + QStringLiteral("Progressions/"); }

    // Writes two progression files in Cp1252: CE1.txt of type Progression and libre.txt of type
    // Libre choix with two exercises. Only acc_01.zip gets a file on disk (two bytes), so
    // absent.zip stays missing; catalogueEtLibreChoix relies on one available and one absent
    // exercise.
    void ecritProgressions()
    {
        QVERIFY(EcritOctets(progressions() + "CE1.txt",
                            Cp1252::encode("[DESCRIPTION]Conjugaison CE1" + N + "[TYPE]Progression\r\n[FIN]\r\n")));
        QString libre = "[DESCRIPTION]Exercices du CE2" + N + "[TYPE]Libre choix\r\n";
        for (const char *f : {"acc_01.zip", "absent.zip"})
            libre += "[EXERCICE]ExoQCM" + N + "[LIVRE]Livre 1" + N + "[TOME]Tome A" + N + "[CHAPITRE]Accords" + N +
                     "[SECTION]S1" + N + "[FICHIER]" + f + N + "[TITRE]Titre " + f + "\r\n";
        QVERIFY(EcritOctets(progressions() + "libre.txt", Cp1252::encode(libre)));
        // The folder path follows the exercise's own fields: book, volume, chapter, section, then
        // the file name.
        QVERIFY(EcritOctets(Chemins().dossierVolumes + "Livre 1/Tome A/Accords/S1/acc_01.zip", "PK"));
    }

private slots:
    void initTestCase()
    {
        CaptureMessages();
        // The file and https handlers catch the URLs the program opens, so no real program starts
        // during the tests.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &ouvreur, "ouvre");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &ouvreur, "ouvre");
    }

    void cleanupTestCase()
    {
        // Unset before the test object, and with it ouvreur, is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void init()
    {
        // A new installation for each test, so files written by one test never reach the next.
        inst = std::make_unique<Installation>();
        inst->prepare();
        Messages().clear();
        // The default answer to captured questions; suppression and selectionDesModules change it.
        ReponseMessage() = QMessageBox::Yes;
        ouvreur.urls.clear();
        // Dupont is a pupil with no password, Martin a teacher with the password Secret, Petit a
        // pupil with the password abc; profile code 1 is pupil, 2 teacher.
        creeMembre(QStringLiteral("Dupont"), QStringLiteral("Jean"), ID_ELEVE, 1);
        creeMembre(QStringLiteral("Martin"), QStringLiteral("Paul"), ID_PROF, 2, QStringLiteral("Secret"));
        creeMembre(QStringLiteral("Petit"), QStringLiteral("Léa"), ID_LEA, 1, QStringLiteral("abc"));
        // The rights file is stored encrypted with CleCryptage: teachers may print, pupils may
        // not, which catalogueEtLibreChoix checks at its end.
        SauveScript(Chemins().dossierDroits + QStringLiteral("FichierDroits.txt"),
                    Fn_Crypte(QStringLiteral("[ENS_IMPRIMER]1\r\n[ELV_IMPRIMER]0\r\n"), CleCryptage));
        ecritProgressions();
    }

    void boutonsSelonEtat()
    {
        Pupitre w;
        w.Demarre(false);
        QCOMPARE(w.Liste_Membres->count(), 3);
        // Right after start nobody is chosen: only the list and New.
        QCOMPARE(etat(w), QStringLiteral("LN--------")); // nobody, no name
        QVERIFY(w.Btn_Aide->isEnabled() && w.Btn_Quitter->isEnabled());
        QVERIFY(choisit(w.Liste_Membres, "Dupont Jean"));
        QCOMPARE(etat(w), QStringLiteral("LNC-------"));
        // Dupont has no password, so the click logs him in without any modal window.
        w.Btn_MembreConnexion->click(); // no password: no window
        QVERIFY(w.MembreConnecte);
        QCOMPARE(w.Etiq_Membre->text(), QStringLiteral("Nom : Dupont Jean (ELV)"));
        QCOMPARE(etat(w), QStringLiteral("---DM-B-A-")); // pupil
        // One entry per progression file written in init.
        QCOMPARE(w.Liste_Progressions->count(), 2);
        QVERIFY(choisit(w.Liste_Progressions, "Conjugaison"));
        // Suite only becomes available once a progression is chosen.
        QCOMPARE(etat(w), QStringLiteral("---DM-B-AU"));
        QCOMPARE(w.Progression.Suivi.FichierProgression, QStringLiteral("Progressions/CE1.txt"));
        QVERIFY(w.Progression.Suivi.ScriptProgression.contains(QStringLiteral("[FIN]")));
        w.Btn_MembreDeconnexion->click();
        QCOMPARE(etat(w), QStringLiteral("LNC-------"));
        QVERIFY(w.Etiq_Membre->text().isEmpty());

        QVERIFY(choisit(w.Liste_Membres, "Martin Paul"));
        // The spaces around the password are accepted, as motDePasseALaConnexion also shows.
        repondMotPasse(QStringLiteral("  Secret  "));
        w.Btn_MembreConnexion->click();
        QCOMPARE(w.Membre.ProfilMembre, QStringLiteral("ENS"));
        QCOMPARE(etat(w), QStringLiteral("L--DMSBGAU")); // teacher, progression kept
        // While a teacher is logged in, choosing another member in the list changes neither the
        // session nor the buttons.
        QVERIFY(choisit(w.Liste_Membres, "Petit"));
        QCOMPARE(etat(w), QStringLiteral("L--DMSBGAU"));
        QVERIFY(w.Liste_Progressions->selectedItems().size() == 1);
    }

    void motDePasseALaConnexion_data()
    {
        // A null answer cancels the window; an empty one is typed and confirmed. The rows show the
        // comparison trims spaces and is case-sensitive, and that the generic password in lower
        // case also opens a pupil's session.
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("exact") << "abc" << true;
        QTest::newRow("espaces autour") << "  abc " << true;
        QTest::newRow("casse différente") << "ABC" << false;
        QTest::newRow("générique en minuscules") << "moulinage" << true;
        QTest::newRow("annulé") << QString() << false;
        QTest::newRow("vide") << "" << false;
    }
    void motDePasseALaConnexion()
    {
        QFETCH(QString, reponse);
        QFETCH(bool, accepte);
        Pupitre w;
        w.Demarre(false);
        QVERIFY(choisit(w.Liste_Membres, "Petit"));
        QString invite;
        repondMotPasse(reponse, &invite);
        w.Btn_MembreConnexion->click();
        // The prompt names the member whose password is asked.
        QCOMPARE(invite, QStringLiteral("Mot de passe : Petit Léa"));
        QCOMPARE(w.MembreConnecte, accepte);
        QCOMPARE(etat(w), accepte ? QStringLiteral("---DM-B-A-") : QStringLiteral("LNC-------"));
        QVERIFY(Messages().isEmpty()); // a refusal says nothing
        if (!accepte) {                // and may try again at once
            repondMotPasse(QStringLiteral("abc"));
            w.Btn_MembreConnexion->click();
            QVERIFY(w.MembreConnecte);
        }
    }

    void ficheIllisibleNOuvrePasDeSession_data()
    {
        // Each row writes one member file. A record with no profile still opens a pupil session,
        // while a missing identifier or one not shaped like the others opens none.
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("etat");
        QTest::newRow("pas du XML") << QByteArray("rien") << "LNC-------";
        QTest::newRow("autre racine") << QByteArray("<?xml version=\"1.0\"?><eleve/>") << "LNC-------";
        QTest::newRow("sans profil: droits d'élève")
            << QByteArray("<?xml version=\"1.0\"?><membre><nomFamille>Zed</nomFamille>"
                          "<identifiant>4444-0000-0000-0004</identifiant></membre>")
            << "---DM-B-A-";
        QTest::newRow("identifiant hors de la forme: pas de session")
            << QByteArray("<?xml version=\"1.0\"?><membre><nomFamille>Zed</nomFamille>"
                          "<identifiant>../x/evil</identifiant><codeProfil>1</codeProfil></membre>")
            << "LNC-------";
        QTest::newRow("sans identifiant: pas de session")
            << QByteArray(
                   "<?xml version=\"1.0\"?><membre><nomFamille>Zed</nomFamille><codeProfil>1</codeProfil></membre>")
            << "LNC-------";
    }
    void ficheIllisibleNOuvrePasDeSession()
    {
        QFETCH(QByteArray, contenu);
        // A fourth record beside the three made in init.
        QVERIFY(EcritOctets(Chemins().dossierMembres + "Lx_zz.xml", contenu));
        Pupitre w;
        w.Demarre(false);
        QCOMPARE(w.Liste_Membres->count(), 4);
        w.Liste_Membres->setCurrentRow(0);
        // A record with no readable name is expected first in the list; the check below confirms
        // that the selection is Lx_zz.xml from the item's data beyond its first 20 characters.
        if (!choisit(w.Liste_Membres, "Zed")) w.Liste_Membres->item(0)->setSelected(true);
        QCOMPARE(w.Liste_Membres->selectedItems()[0]->data(Qt::UserRole).toString().mid(20),
                 QStringLiteral("Lx_zz.xml"));
        w.Btn_MembreConnexion->click();
        QTEST(etat(w), "etat");
        // A refused record gives exactly one message, an accepted one none.
        QCOMPARE(Messages().size(), w.MembreConnecte ? 0 : 1);
    }

    void motDePasseGeneriqueParReglage()
    {
        // A settings file naming another generic password; InitialiseEnvironnement is called again
        // so the program reads it.
        QVERIFY(EcritOctets(Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages),
                            "[MOT_PASSE_GENERIQUE]TOURNESOL\r\n"));
        InitialiseEnvironnement();
        Pupitre w;
        w.Demarre(false);
        QVERIFY(choisit(w.Liste_Membres, "Petit"));
        repondMotPasse(QStringLiteral("moulinage"));
        w.Btn_MembreConnexion->click();
        // Once a generic password is set, the default one no longer opens the session, while the
        // set one does in lower case.
        QVERIFY(!w.MembreConnecte);
        repondMotPasse(QStringLiteral("tournesol"));
        w.Btn_MembreConnexion->click();
        QVERIFY(w.MembreConnecte);
        // The file is removed and the environment read again, so later tests meet the default
        // generic password.
        QFile::remove(Chemins().dossierProgramme + QString::fromLatin1(kFichierReglages));
        InitialiseEnvironnement();
    }

    void inscription()
    {
        Pupitre w;
        w.Demarre(false);
        // Stays -1 if the handler never reaches its end.
        int issue = -1; // how the form was left (QDialog::Accepted when saved)
        // Registers a handler that fills the form. Save must stay disabled until both names are
        // typed, and a new form starts with today's creation date, a birth year six years back,
        // Bilan ticked and the pupil profile. The optional plus runs extra steps; Save is clicked
        // only if plus left the form open.
        auto remplit = [&issue](const QString &nom, const QString &prenom,
                                std::function<void(Saisie_Utilisateur *)> plus) {
            // The handler copies what it captures, so it writes through a pointer to reach the
            // test's issue.
            int *sortie = &issue;
            QuandModale([=](QWidget *m) {
                auto *f = qobject_cast<Saisie_Utilisateur *>(m);
                QVERIFY(f);
                QVERIFY(!f->Btn_MembreSauver->isEnabled());
                f->Saisie_Champ[ChampNom]->setText(nom);
                QVERIFY(!f->Btn_MembreSauver->isEnabled());
                f->Saisie_Champ[ChampPrenom]->setText(prenom);
                QVERIFY(f->Btn_MembreSauver->isEnabled());
                QCOMPARE(f->Saisie_Champ[ChampDateCreation]->text(),
                         QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
                QCOMPARE(f->Liste_AnneeNaiss->currentText(), QString::number(QDate::currentDate().year() - 6));
                QVERIFY(f->Coche_Bilan->isChecked() && f->Option_Profil[0]->isChecked());
                if (plus) plus(f);
                if (f->isVisible()) f->Btn_MembreSauver->click();
                *sortie = f->result();
            });
        };
        // a second Jean Dupont gets "jdupont1"; his record appears in the list
        remplit(QStringLiteral(" Dupont "), QStringLiteral("Jean"), nullptr);
        w.Btn_MembreNouveau->click();
        QCOMPARE(issue, int(QDialog::Accepted));
        QCOMPARE(w.Liste_Membres->count(), 4);
        // The Dupont record made in init is taken out, leaving only the new file.
        QStringList nouveaux = QDir(Chemins().dossierMembres).entryList({QStringLiteral("Lx_Dupont_Jean_*.xml")});
        nouveaux.removeAll(Fn_NomFichierMembre(QStringLiteral("Dupont"), QStringLiteral("Jean"), ID_ELEVE));
        QCOMPARE(nouveaux.size(), 1);
        const ContenuMembre c = Fn_LitMembre(Chemins().dossierMembres + nouveaux.first());
        QCOMPARE(c.valeur(QStringLiteral("loggin")), QStringLiteral("jdupont1"));
        // The name is saved exactly as typed, surrounding spaces included.
        QCOMPARE(c.valeur(QStringLiteral("nomFamille")), QStringLiteral(" Dupont "));
        // A pupil saved with no password gets no password field.
        QVERIFY(!c.contient(QStringLiteral("motPasse")));
        // The identifier sits in the file name just after "Lx_Dupont_Jean_", which is 15
        // characters long, and an identifier is 19 characters.
        QCOMPARE(nouveaux.first().mid(15, 19), c.valeur(QStringLiteral("identifiant")));

        // teacher with the generic password typed in lower case; names with quotes and accents
        remplit(QStringLiteral("O'Hara \"Ζ\""), QStringLiteral("Chloé"), [](Saisie_Utilisateur *f) {
            // Choosing the teacher profile opens the password window; it is answered with the
            // generic password in lower case.
            repondMotPasse(QStringLiteral("moulinage"));
            f->Option_Profil[1]->click();
            QVERIFY(f->Option_Profil[1]->isChecked());
            // The teacher profile unticks Bilan and disables it.
            QVERIFY(!f->Coche_Bilan->isChecked() && !f->Coche_Bilan->isEnabled());
            f->Saisie_Champ[ChampMotPasse]->setText(QStringLiteral("pw"));
            f->Saisie_ConfirmationMotPasse->setText(QStringLiteral("pW"));
            f->Btn_MembreSauver->click(); // refused: confirmation differs
            QCOMPARE(Messages().size(), 1);
            QCOMPARE(Messages().first().texte, QStringLiteral("La confirmation est différente du mot de passe !"));
            QVERIFY(f->isVisible());
            f->Saisie_ConfirmationMotPasse->setText(QStringLiteral("pw"));
        });
        w.Btn_MembreNouveau->click();
        // Quotes and a non-Latin letter come through to the list unchanged.
        QVERIFY(choisit(w.Liste_Membres, QStringLiteral("O'Hara \"Ζ\" Chloé")));
        const QString fichier = Chemins().dossierMembres +
                                Fn_FichierDeEntree(w.Liste_Membres->selectedItems()[0]->data(Qt::UserRole).toString());
        QCOMPARE(Fn_ExtraisMotPasse(fichier), QStringLiteral("pw"));
        // In the file, quotes are written as &quot; and the non-ASCII letter as a numeric
        // character reference.
        QVERIFY(LitOctets(fichier).contains("<nomFamille>O'Hara &quot;&#918;&quot;</nomFamille>"));
        QVERIFY(LitOctets(fichier).contains("<codeProfil>2</codeProfil>"));
        // With Bilan unticked, the element is left out entirely.
        QVERIFY(!LitOctets(fichier).contains("comptabiliseBilan"));

        // cancelling the teacher password goes back to pupil, box enabled but unticked
        remplit(QStringLiteral("Roux"), QStringLiteral("Ana"), [](Saisie_Utilisateur *f) {
            // Cancelling the password window leaves the pupil profile checked.
            repondMotPasse(QString());
            f->Option_Profil[1]->click();
            QVERIFY(f->Option_Profil[0]->isChecked());
            QVERIFY(f->Coche_Bilan->isEnabled() && !f->Coche_Bilan->isChecked());
            f->Btn_Annuler->click();
        });
        w.Btn_MembreNouveau->click();
        QCOMPARE(issue, int(QDialog::Rejected));
        // Five members: the three from init plus the two saved above; the cancelled form added
        // none.
        QCOMPARE(w.Liste_Membres->count(), 5);
    }

    // The form refuses what it cannot save soundly and stays open: a date of
    // birth that does not exist, a teacher without password.
    void ficheRefusee_data()
    {
        QTest::addColumn<QString>("date"); // dd/mm/yyyy
        QTest::addColumn<bool>("enseignant");
        QTest::addColumn<QString>("motPasse");
        QTest::addColumn<QString>("message"); // "" : saved
        // The first name of this row gets a bracketed key, the form used by the program's scripts,
        // and must be refused.
        QTest::newRow("prénom avec une clé") << "01/01/2018" << false << ""
                                             << "Le nom et le prénom ne peuvent pas contenir";
        QTest::newRow("31 avril") << "31/04/2018" << false << ""
                                  << "Cette date de naissance n'existe pas : 31/04/2018.";
        QTest::newRow("29 février non bissextile") << "29/02/2019" << false << ""
                                                   << "Cette date de naissance n'existe pas : 29/02/2019.";
        QTest::newRow("29 février bissextile") << "29/02/2020" << false << ""
                                               << "";
        // born after today: refused (next year's dates are not in the lists)
        const QDate demain = QDate::currentDate().addDays(1);
        // On 31 December tomorrow falls in next year, which the year list lacks, so the row is
        // skipped.
        if (demain.year() == QDate::currentDate().year())
            QTest::newRow("demain") << demain.toString(QStringLiteral("dd/MM/yyyy")) << false << ""
                                    << "La date de naissance est après aujourd'hui : " +
                                           demain.toString(QStringLiteral("dd/MM/yyyy")) + ".";
        // Born today is accepted.
        QTest::newRow("aujourd'hui") << QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) << false << ""
                                     << "";
        QTest::newRow("enseignant sans mot de passe") << "01/01/1980" << true << ""
                                                      << "Un enseignant doit avoir un mot de passe :";
        QTest::newRow("enseignant, espaces seulement") << "01/01/1980" << true << "   "
                                                       << "Un enseignant doit avoir un mot de passe :";
        QTest::newRow("enseignant avec mot de passe") << "01/01/1980" << true << "cle"
                                                      << "";
    }
    void ficheRefusee()
    {
        QFETCH(QString, date);
        QFETCH(bool, enseignant);
        QFETCH(QString, motPasse);
        QFETCH(QString, message);
        // Only this data tag changes the first name; every other row uses an ordinary one.
        const QString prenom = QTest::currentDataTag() == QByteArrayView("prénom avec une clé")
                                   ? QStringLiteral("Léa[BILAN.SCORE]100")
                                   : QStringLiteral("Nina");
        Pupitre w;
        w.Demarre(false);
        bool resteOuverte = false;
        QuandModale([&](QWidget *m) {
            auto *f = qobject_cast<Saisie_Utilisateur *>(m);
            QVERIFY(f);
            f->Saisie_Champ[ChampNom]->setText(QStringLiteral("Neuf"));
            f->Saisie_Champ[ChampPrenom]->setText(prenom);
            // The date is cut as dd/mm/yyyy: "31/04/2018" gives day "31", month "04" and year
            // "2018".
            f->liste_JourNaiss->setCurrentText(date.left(2));
            f->Liste_MoisNaiss->setCurrentText(date.mid(3, 2));
            f->Liste_AnneeNaiss->setCurrentText(date.right(4));
            if (enseignant) {
                // The generic password in capitals also unlocks the teacher profile here.
                repondMotPasse(QStringLiteral("MOULINAGE"));
                f->Option_Profil[1]->click();
                // Waits, since the profile may only change after the password window has been
                // answered.
                QTRY_VERIFY(f->Option_Profil[1]->isChecked());
            }
            f->Saisie_Champ[ChampMotPasse]->setText(motPasse);
            f->Saisie_ConfirmationMotPasse->setText(motPasse);
            f->Btn_MembreSauver->click();
            // A refused form stays open; Cancel then closes it so the modal loop ends.
            resteOuverte = f->isVisible();
            if (resteOuverte) f->Btn_Annuler->click();
        });
        w.Btn_MembreNouveau->click();
        QCOMPARE(resteOuverte, !message.isEmpty());
        // A saved form adds a fourth member to the three from init.
        QCOMPARE(w.Liste_Membres->count(), message.isEmpty() ? 4 : 3);
        if (message.isEmpty()) {
            QVERIFY(Messages().isEmpty());
            return;
        }
        QCOMPARE(Messages().size(), 1);
        // Each refusal is a single warning whose text begins with the expected sentence.
        QCOMPARE(Messages()[0].icone, IconeMessage::Attention);
        QVERIFY2(Messages()[0].texte.startsWith(message), qPrintable(Messages()[0].texte));
    }

    // A teacher's record saved without password (by an older version) is
    // opened only with the generic teacher password; a pupil's is not asked.
    void enseignantSansMotDePasse_data()
    {
        // A null answer cancels; an empty one is typed and confirmed.
        QTest::addColumn<QString>("reponse"); // null: cancelled
        QTest::addColumn<bool>("accepte");
        QTest::newRow("générique") << "moulinage" << true;
        QTest::newRow("vide") << "" << false;
        QTest::newRow("annulé") << QString() << false;
        QTest::newRow("autre") << "Secret" << false;
    }
    void enseignantSansMotDePasse()
    {
        QFETCH(QString, reponse);
        QFETCH(bool, accepte);
        // Profile 2 and no password: a teacher record with no password in it.
        creeMembre(QStringLiteral("Bernard"), QStringLiteral("Luc"), QStringLiteral("4444-64B9-444A-0004"), 2);
        Pupitre w;
        w.Demarre(false);
        QVERIFY(choisit(w.Liste_Membres, "Bernard"));
        QString invite;
        repondMotPasse(reponse, &invite);
        w.Btn_MembreConnexion->click();
        QCOMPARE(invite, QStringLiteral("Mot de passe Enseignant Générique"));
        QCOMPARE(w.MembreConnecte, accepte);
        // No Suite, since no progression has been chosen yet.
        QCOMPARE(etat(w), accepte ? QStringLiteral("L--DMSBGA-") : QStringLiteral("LNC-------"));
    }

    void modifierSaPropreFiche()
    {
        Pupitre w;
        w.Demarre(false);
        const QString fichier = Fn_NomFichierMembre(QStringLiteral("Dupont"), QStringLiteral("Jean"), ID_ELEVE);
        QVERIFY(choisit(w.Liste_Membres, "Dupont"));
        // Dupont has no password, so he logs in at once.
        w.Btn_MembreConnexion->click();
        QuandModale([](QWidget *m) {
            auto *f = qobject_cast<Saisie_Utilisateur *>(m);
            QCOMPARE(f->Saisie_Champ[ChampIdentifiant]->text(), ID_ELEVE);
            // The form is filled from the record: year and day of birth come back as stored.
            QCOMPARE(f->Liste_AnneeNaiss->currentText(), QStringLiteral("2016"));
            QCOMPARE(f->liste_JourNaiss->currentText(), QStringLiteral("05"));
            f->Saisie_Champ[ChampNom]->setText(QStringLiteral("Durand"));
            f->Btn_MembreSauver->click();
        });
        w.Btn_MembreModifier->click();
        // Changing the name keeps the record's file name.
        QVERIFY(QFile::exists(Chemins().dossierMembres + fichier)); // the file name stays
        QCOMPARE(w.Etiq_Membre->text(), QStringLiteral("Nom : Durand Jean (ELV)"));
        QVERIFY(w.MembreConnecte);
        // The list entry still points to the same file and is still selected.
        QCOMPARE(Fn_FichierDeEntree(w.Liste_Membres->selectedItems().value(0)->data(Qt::UserRole).toString()), fichier);
    }

    void ouvrirUneFicheEnseignant()
    {
        // loading a teacher's record asks for no password; a foreign record is refused
        {
            Saisie_Utilisateur f;
            // The teacher's password is shown in both fields, and no modal window is opened to
            // read it.
            f.Ouvre(Chemins().dossierMembres +
                    Fn_NomFichierMembre(QStringLiteral("Martin"), QStringLiteral("Paul"), ID_PROF));
            QVERIFY(f.Option_Profil[1]->isChecked());
            QVERIFY(!f.Coche_Bilan->isEnabled());
            QCOMPARE(f.Saisie_Champ[ChampMotPasse]->text(), QStringLiteral("Secret"));
            QCOMPARE(f.Saisie_ConfirmationMotPasse->text(), QStringLiteral("Secret"));
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
        }
        // A date that cannot exist, an unknown profile and an unknown sex.
        QVERIFY(EcritOctets(Chemins().dossierMembres + "Lx_bizarre.xml",
                            "<?xml version=\"1.0\"?><membre><dateNaissance>1850-13-45</dateNaissance>"
                            "<codeProfil>9</codeProfil><codeSexe>x</codeSexe></membre>"));
        {
            Saisie_Utilisateur f; // out of the lists: the new-member values stay
            f.Ouvre(Chemins().dossierMembres + "Lx_bizarre.xml");
            // Values outside the lists leave the new-member values.
            QCOMPARE(f.Liste_AnneeNaiss->currentText(), QString::number(QDate::currentDate().year() - 6));
            QCOMPARE(f.Liste_MoisNaiss->currentText(), QStringLiteral("01"));
            QCOMPARE(f.liste_JourNaiss->currentText(), QStringLiteral("01"));
            QVERIFY(f.Option_Profil[0]->isChecked() && f.Option_Sexe[0]->isChecked());
        }
        QVERIFY(EcritOctets(Chemins().dossierMembres + "Lx_autre.xml", "<?xml version=\"1.0\"?><eleve/>"));
        {
            Saisie_Utilisateur f;
            f.Ouvre(Chemins().dossierMembres + "Lx_autre.xml");
        }
        // Across the three openings only the record with another root raised a message.
        QCOMPARE(Messages().size(), 1);
        QCOMPARE(Messages().first().texte, QStringLiteral("Cette fiche ne peut pas être importée !"));
        QCOMPARE(Messages().first().icone, IconeMessage::Attention);
    }

    void suppression_data()
    {
        QTest::addColumn<bool>("propre");
        QTest::addColumn<int>("reponse");
        QTest::newRow("un autre") << false << int(QMessageBox::Yes);
        QTest::newRow("un autre, non") << false << int(QMessageBox::No);
        QTest::newRow("sa propre fiche") << true << int(QMessageBox::Yes);
    }
    void suppression()
    {
        QFETCH(bool, propre);
        QFETCH(int, reponse);
        // The answer given to the confirmation question.
        ReponseMessage() = reponse;
        const QString cible = propre ? ID_PROF : ID_ELEVE;
        // Three files of the target and one of Léa's in the results folder, four in all.
        for (const char *suffixe : {"-LxBilan.txt", "-LxSuivi.txt", "-LxJournal.rtf"})
            QVERIFY(EcritOctets(Chemins().dossierBilans + cible + QString::fromLatin1(suffixe), "x"));
        QVERIFY(EcritOctets(Chemins().dossierBilans + ID_LEA + "-LxBilan.txt", "x"));
        Pupitre w;
        w.Demarre(false);
        QVERIFY(choisit(w.Liste_Membres, "Martin"));
        repondMotPasse(QStringLiteral("Secret"));
        w.Btn_MembreConnexion->click();
        // Martin is deleting either his own record or Dupont's.
        QVERIFY(choisit(w.Liste_Membres, propre ? "Martin" : "Dupont"));
        QStringList vus;
        QString consigne;
        // The search window only opens after a Yes, so no handler is set for No.
        if (reponse == QMessageBox::Yes)
            QuandModale([&](QWidget *m) {
                auto *s = qobject_cast<WinSeek *>(m);
                QVERIFY(s);
                consigne = s->etiq_consigne->text();
                for (int i = 0; i < s->lstFoundFiles->count(); ++i)
                    vus.append(Fn_NomFichier(s->lstFoundFiles->item(i)->text()));
                QVERIFY(s->Btn_Supprimer->isEnabled());
                // Items appear sorted, Bilan, Journal, Suivi, so item 1 is the journal; unticked,
                // it is the one left after the two others are deleted.
                s->lstFoundFiles->item(1)->setCheckState(Qt::Unchecked);
                s->Btn_Supprimer->click();
                QCOMPARE(s->lstFoundFiles->count(), 1);
                s->Btn_Fermer->click();
            });
        w.Btn_MembreSupprimer->click();
        // Only the confirmation question is recorded; the search window is not a message.
        QCOMPARE(Messages().size(), 1);
        // Deleting one's own record is asked with the error icon.
        QCOMPARE(Messages()[0].icone, propre ? IconeMessage::Erreur : IconeMessage::Question);
        QCOMPARE(Messages()[0].texte,
                 propre ? QStringLiteral("Attention ! Vous allez supprimer votre propre fiche. On continue ?")
                        : QStringLiteral("Etes-vous sûr de vouloir supprimer ce Membre ?"));
        const bool supprime = reponse == QMessageBox::Yes;
        QCOMPARE(w.Liste_Membres->count(), supprime ? 2 : 3);
        // Deleting his own record logs the teacher out.
        QCOMPARE(w.MembreConnecte, !propre);
        if (!supprime) {
            // After No, the four files written above are all still there.
            QCOMPARE(QDir(Chemins().dossierBilans).entryList(QDir::Files).size(), 4);
            return;
        }
        QCOMPARE(consigne, QStringLiteral("Ces fichiers appartenaient à ") +
                               (propre ? QStringLiteral("Martin Paul") : QStringLiteral("Dupont Jean")) +
                               QStringLiteral(". Vous pouvez les effacer maintenant si vous le souhaitez"));
        QCOMPARE(vus, (QStringList{cible + "-LxBilan.txt", cible + "-LxJournal.rtf", cible + "-LxSuivi.txt"}));
        // the unticked one stays, and the other member's file too
        QCOMPARE(QDir(Chemins().dossierBilans).entryList(QDir::Files, QDir::Name),
                 (QStringList{cible + "-LxJournal.rtf", ID_LEA + "-LxBilan.txt"}));
    }

    // A record whose file name does not end with an identifier had no files:
    // no search is made, so no other member's file is offered for deletion.
    void suppressionSansIdentifiant()
    {
        // Nineteen asterisks take the place of an identifier, which is 19 characters long.
        const QString nom = QStringLiteral("Lx_Zed_Z_") + QString(19, QLatin1Char('*')) + QStringLiteral(".xml");
        QVERIFY(EcritOctets(Chemins().dossierMembres + nom,
                            "<?xml version=\"1.0\"?><membre><nomFamille>Zed</nomFamille></membre>"));
        QVERIFY(EcritOctets(Chemins().dossierBilans + ID_LEA + "-LxBilan.txt", "x"));
        Pupitre w;
        w.Demarre(false);
        QVERIFY(choisit(w.Liste_Membres, "Martin"));
        repondMotPasse(QStringLiteral("Secret"));
        w.Btn_MembreConnexion->click();
        QVERIFY(w.MembreConnecte);
        QVERIFY(choisit(w.Liste_Membres, "Zed"));
        bool recherche = false;
        // Polls every 20 ms while the deletion runs its modal windows, records whether a search
        // window appeared, and closes any modal window so the click returns.
        QTimer sonde;
        sonde.setInterval(20);
        QObject::connect(&sonde, &QTimer::timeout, [&] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                recherche = recherche || qobject_cast<WinSeek *>(m);
                m->close();
            }
        });
        sonde.start();
        w.Btn_MembreSupprimer->click();
        sonde.stop();
        QVERIFY(!recherche);
        // ReponseMessage is still Yes from init, so the record itself is deleted.
        QVERIFY(!QFile::exists(Chemins().dossierMembres + nom));
        QVERIFY(QFile::exists(Chemins().dossierBilans + ID_LEA + "-LxBilan.txt"));
    }

    void sansFichierDependant()
    {
        // No file of Léa exists in the results folder in this test, so the search finds nothing.
        WinSeek s("[FILTRE]" + ID_LEA + "*.*\r\n[DOSSIER_DEPART]" + Chemins().dossierBilans + "\r\n[NOM]Petit Léa");
        QCOMPARE(s.lstFoundFiles->count(), 0);
        QVERIFY(!s.Btn_Supprimer->isEnabled());
        QCOMPARE(s.etiq_consigne->text(),
                 QStringLiteral("Cet utilisateur n'avait pas de fichier dépendant dans les dossiers bilans !"));
        QCOMPARE(s.windowTitle(), QStringLiteral("Recherche de fichiers dépendants - ") + NomLogiciel);
    }

    void catalogueEtLibreChoix()
    {
        // A file named after the ExoQCM module stands for its program in the modules folder;
        // removing it later makes the exercise unavailable.
        QVERIFY(EcritOctets(Chemins().dossierModules + QStringLiteral("Lx_ExoQCM"), "#!/bin/sh\n"));
        Pupitre w;
        w.Demarre(false);
        w.show();
        const QString liste = Chemins().dossierDroits + QStringLiteral("Liste_Exercices.txt");
        // The exercise list does not exist until a teacher logs in.
        QVERIFY(!QFile::exists(liste));
        QVERIFY(choisit(w.Liste_Membres, "Martin"));
        repondMotPasse(QStringLiteral("Secret"));
        w.Btn_MembreConnexion->click();
        // The list is built from the progression files: the first line is ticked, and two lines
        // are written.
        QVERIFY(LitOctets(liste).startsWith("1Conjugaison CE1 (Progression) ")); // built at the first login
        QCOMPARE(LitOctets(liste).count("\r\n"), 2);

        // only one offered: selected at once
        SauveScript(liste, QStringLiteral("0") + Fn_EntreeProgression("Conjugaison CE1", "Progression", "CE1.txt") +
                               "\r\n1" + Fn_EntreeProgression("Exercices du CE2", "Libre choix", "libre.txt") + "\r\n");
        w.ChargeListeProgressions();
        QCOMPARE(w.Liste_Progressions->count(), 1);
        QCOMPARE(w.Progression.Suivi.FichierProgression, QStringLiteral("Progressions/libre.txt"));
        QVERIFY(w.Btn_Suite->isEnabled());

        w.OuvreLibreChoix();
        QVERIFY(w.Support_LibreChoix->isVisible());
        QVERIFY(w.Btn_LibreChoixImprimer->isEnabled()); // the teacher may print
        QCOMPARE(w.DescriptionLibreChoix, QStringLiteral("Exercices du CE2"));
        QCOMPARE(w.Liste_Exercices->count(), 6);
        // Exercise rows carry kMarqueExercice before their title.
        QVERIFY(choisit(w.Liste_Exercices, kMarqueExercice + "Titre acc_01.zip"));
        QCOMPARE(w.Etiq_Commentaire->text(), QStringLiteral("Disponible"));
        // Green for an available exercise, red for an absent one.
        QCOMPARE(w.Etiq_Commentaire->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        QVERIFY(w.Btn_LibreChoixOk->isEnabled());
        // The chosen line starts with the package file name, then the exercise's script fields.
        QVERIFY(w.LigneLibreChoix.startsWith("acc_01.zip" + N + "[EXERCICE]ExoQCM"));
        // A heading row says nothing and cannot be started.
        QVERIFY(choisit(w.Liste_Exercices, QStringLiteral("    Tome A")));
        QVERIFY(w.Etiq_Commentaire->text().isEmpty());
        QVERIFY(!w.Btn_LibreChoixOk->isEnabled());
        QVERIFY(choisit(w.Liste_Exercices, kMarqueExercice + "Titre absent.zip"));
        QCOMPARE(w.Etiq_Commentaire->text(), QStringLiteral("Absent"));
        QCOMPARE(w.Etiq_Commentaire->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(!w.Btn_LibreChoixOk->isEnabled());
        // Choosing an absent exercise empties the line to start.
        QVERIFY(w.LigneLibreChoix.isEmpty());
        // a package whose module program is not installed is not available either
        QFile::remove(Chemins().dossierModules + QStringLiteral("Lx_ExoQCM"));
        QVERIFY(choisit(w.Liste_Exercices, kMarqueExercice + "Titre acc_01.zip"));
        QCOMPARE(w.Etiq_Commentaire->text(), QStringLiteral("Absent"));
        QVERIFY(!w.Btn_LibreChoixOk->isEnabled());
        QVERIFY(w.LigneLibreChoix.isEmpty());

        // the printable list is written and handed to the user's program
        w.Btn_LibreChoixImprimer->click();
        // The printable list goes to the exchange folder under the special folder numbered 5, and
        // that file is what the handler receives.
        const QString fichier = Fn_DossierSpecial(5) + QStringLiteral("/Lx_Echg/LibreChoix.txt");
        QCOMPARE(ouvreur.urls, QList<QUrl>{QUrl::fromLocalFile(fichier)});
        const QByteArray t = LitOctets(fichier);
        // A title line followed by 80 underscores.
        QVERIFY(t.startsWith("Lx-Pupitre - Liste de libre choix : Exercices du CE2\r\n" + QByteArray(80, '_')));
        QVERIFY(t.contains(QByteArray(20, ' ') + "=> Titre acc)\r\n"));
        QVERIFY(t.endsWith("absent.zip)\r\n\r\n"));

        // Escape closes the panel; logging out hides it too
        QTest::keyClick(w.Liste_Exercices, Qt::Key_Escape);
        QVERIFY(!w.Support_LibreChoix->isVisible());
        w.OuvreLibreChoix();
        w.Btn_MembreDeconnexion->click();
        QVERIFY(w.Support_LibreChoix->isHidden());

        // a pupil without the right cannot print
        QVERIFY(choisit(w.Liste_Membres, "Dupont"));
        w.Btn_MembreConnexion->click();
        w.OuvreLibreChoix();
        QVERIFY(!w.Btn_LibreChoixImprimer->isEnabled());
    }

    void sansListeNiProgression()
    {
        // With no progression files, the list built at login is empty.
        QDir(progressions()).removeRecursively();
        Pupitre w;
        w.Demarre(false);
        QVERIFY(choisit(w.Liste_Membres, "Dupont"));
        w.Btn_MembreConnexion->click();
        QCOMPARE(w.Liste_Progressions->count(), 0);
        QVERIFY(!w.Btn_Suite->isEnabled());
        QCOMPARE(LitOctets(Chemins().dossierDroits + QStringLiteral("Liste_Exercices.txt")), QByteArray());
    }

    void lanceLesBilans()
    {
        // a stand-in viewer that keeps the handoff file it receives
        const QString visionneuse = Chemins().dossierModules + QStringLiteral("RevueBilans");
        // The script copies its first argument next to itself as recu.dat, so the test can read
        // the file the program handed over.
        QVERIFY(EcritOctets(visionneuse, "#!/bin/sh\ncp \"$1\" \"$(dirname \"$0\")/recu.dat\"\n"));
        // The script must be executable for the program to start it.
        QFile::setPermissions(visionneuse, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Pupitre w;
        w.Demarre(false);
        w.show();
        QVERIFY(choisit(w.Liste_Membres, "Martin"));
        repondMotPasse(QStringLiteral("Secret"));
        w.Btn_MembreConnexion->click();
        QVERIFY(choisit(w.Liste_Membres, "Dupont"));
        w.Btn_MembreBilan->click();
        // The handoff carries the logged-in teacher's data, not the selected pupil's.
        QCOMPARE(LitOctets(Chemins().dossierModules + QStringLiteral("recu.dat")),
                 ("[IDENTIFIANT]" + ID_PROF + "\r\n[NOM]Martin\r\n[PRENOM]Paul\r\n[PROFIL]ENS\r\n").toLatin1());
        QVERIFY(w.isVisible());
        // Without the viewer the click returns and the main window stays open.
        QFile::remove(visionneuse); // a missing viewer simply returns
        w.Btn_MembreBilan->click();
        QVERIFY(w.isVisible());
    }

    void aideEtPageWeb()
    {
        Pupitre w;
        w.Demarre(false);
        // With no help page, F1 opens nothing.
        QTest::keyClick(w.Liste_Membres, Qt::Key_F1); // no help page: nothing
        QVERIFY(ouvreur.urls.isEmpty());
        QVERIFY(EcritOctets(Chemins().dossierAides + QStringLiteral("index.htm"), "<html></html>"));
        // F1 and the Help button each hand over the same page: two URLs.
        QTest::keyClick(w.Liste_Membres, Qt::Key_F1);
        w.Btn_Aide->click();
        QCOMPARE(ouvreur.urls.size(), 2);
        QCOMPARE(ouvreur.urls[0], QUrl::fromLocalFile(Chemins().dossierAides + QStringLiteral("index.htm")));
        // The window is shown so the mouse click reaches the label.
        w.show();
        QVERIFY(choisit(w.Liste_Membres, "Dupont"));
        w.Btn_MembreConnexion->click();
        QTest::mouseClick(w.Etiq_SiteWeb, Qt::LeftButton);
        QCOMPARE(ouvreur.urls.size(), 3);
        QCOMPARE(ouvreur.urls[2].scheme(), QStringLiteral("https"));
    }

    void apparence()
    {
        // The parameters file before any change, to check that Cancel writes nothing.
        const QByteArray avant = LitOctets(Chemins().fichierParametres);
        QVERIFY(avant.contains("[ROUGE]240\r\n[VERT]240\r\n[BLEU]216\r\n"));
        {
            GestionApparence g;
            QCOMPARE(g.Defile_Rouge->value(), 240);
            QCOMPARE(g.Defile_Bleu->value(), 216);
            QCOMPARE(g.Etiq_B->text(), QStringLiteral("216"));
            // The window is drawn lighter than the stored colour: 240, 240, 216 become 248, 248,
            // 224.
            QCOMPARE(g.palette().color(QPalette::Window), QColor(248, 248, 224));
            QVERIFY(!g.Btn_Aide->isEnabled()); // no help page
            g.Defile_Rouge->setValue(252);
            // Red 252 plus 8 would be 260, so it stops at 255.
            QCOMPARE(g.palette().color(QPalette::Window).red(), 255);
            // The OK button takes the chosen colour itself, 252, 240, 216.
            QCOMPARE(g.Btn_Ok->palette().color(QPalette::Button), QColor(252, 240, 216));
            g.Btn_Annuler->click();
        }
        QCOMPARE(LitOctets(Chemins().fichierParametres), avant); // "&Retour" writes nothing

        Pupitre w;
        w.Demarre(false);
        QVERIFY(choisit(w.Liste_Membres, "Martin"));
        repondMotPasse(QStringLiteral("Secret"));
        w.Btn_MembreConnexion->click();
        QuandModale([](QWidget *m) {
            auto *g = qobject_cast<GestionApparence *>(m);
            // Swatch 12 sets all three sliders at once.
            QTest::mouseClick(g->Palet[12], Qt::LeftButton); // (232, 232, 240)
            QCOMPARE(g->Etiq_V->text(), QStringLiteral("232"));
            QCOMPARE(g->Defile_Bleu->value(), 240);
            g->Defile_Vert->setValue(200);
            QCOMPARE(g->Etiq_V->text(), QStringLiteral("200"));
            g->Btn_Ok->click();
        });
        w.Btn_Couleur->click();
        QByteArray attendu = avant;
        // Only the three colour lines of the file change.
        attendu.replace("[ROUGE]240\r\n[VERT]240\r\n[BLEU]216", "[ROUGE]232\r\n[VERT]200\r\n[BLEU]240");
        QCOMPARE(LitOctets(Chemins().fichierParametres), attendu);
        // the main window and every window dressed afterwards take the colour
        QCOMPARE(w.Btn_Quitter->palette().color(QPalette::Button), QColor(232, 200, 240));
        QCOMPARE(w.Etiq_Membre->palette().color(QPalette::WindowText), QColor(72, 40, 80));
        WinSeek autre{QString()};
        // A window built afterwards gets the lighter background, each part plus 8: 240, 208, 248.
        QCOMPARE(autre.palette().color(QPalette::Window), QColor(240, 208, 248));
    }

    void selectionDesModules()
    {
        const QString liste = Chemins().dossierDroits + QStringLiteral("Liste_Exercices.txt");
        const QString a = Fn_EntreeProgression("Conjugaison CE1", "Progression", "CE1.txt");
        const QString b = Fn_EntreeProgression("Exercices du CE2", "Libre choix", "libre.txt");
        // The file has a ticked entry, a line with only a flag, then an unticked entry; the bare
        // line does not survive a save.
        SauveScript(liste, "1" + a + "\r\n1\r\n0" + b + "\r\n");
        {
            SelectionModules s;
            QCOMPARE(s.Liste_Modules->count(), 2);
            QCOMPARE(s.Liste_Modules->item(0)->checkState(), Qt::Checked);
            QCOMPARE(s.Liste_Modules->item(1)->checkState(), Qt::Unchecked);
            // Tick all then save: both entries written with 1, and only two lines left.
            s.Btn_Cocher->click();
            s.Btn_Enregistrer->click();
        }
        QCOMPARE(LitOctets(liste), ("1" + a + "\r\n1" + b + "\r\n").toLatin1());
        {
            SelectionModules s;
            s.Btn_Decocher->click();
            s.Btn_Enregistrer->click();
        }
        QCOMPARE(LitOctets(liste), ("0" + a + "\r\n0" + b + "\r\n").toLatin1());
        Pupitre w;
        w.Demarre(false);
        w.ChargeListeProgressions();
        // With nothing ticked, no progression is offered.
        QCOMPARE(w.Liste_Progressions->count(), 0);

        bool fin = false;
        // Answering No to the reset question gives an information message, keeps the file and does
        // not call FinProgramme.
        ReponseMessage() = QMessageBox::No;
        {
            SelectionModules s;
            s.FinProgramme = [&] { fin = true; };
            s.Btn_Reinitialiser->click();
            QCOMPARE(Messages().last().icone, IconeMessage::Information);
            QCOMPARE(Messages().last().titre, QStringLiteral("Lexorama - Sélection des modules de travail"));
        }
        QVERIFY(!fin && QFile::exists(liste));
        // With Yes the list file is removed and FinProgramme is called.
        ReponseMessage() = QMessageBox::Yes;
        {
            SelectionModules s;
            s.FinProgramme = [&] { fin = true; };
            s.Btn_Reinitialiser->click();
        }
        QVERIFY(fin && !QFile::exists(liste));
    }

    // The accessible name of a widget, or an empty string when it has no accessible interface.
    static QString entendu(QWidget *w)
    {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        return i ? i->text(QAccessible::Name) : QString();
    }

    void nomsAccessibles()
    {
        Pupitre w;
        w.Demarre(false);
        Saisie_Utilisateur f;
        SaisieMotPasse m(QString{});
        GestionApparence g;
        SelectionModules s;
        WinSeek k("[FILTRE]x*.*\r\n[DOSSIER_DEPART]" + Chemins().dossierBilans + "\r\n[NOM]x");
        // In all six windows, each named button, list, line edit, combo box and scroll bar must
        // have a non-blank accessible name.
        for (QWidget *fenetre : std::initializer_list<QWidget *>{&w, &f, &m, &g, &s, &k})
            for (QWidget *c : fenetre->findChildren<QWidget *>()) {
                const bool controle = qobject_cast<QAbstractButton *>(c) || qobject_cast<QListWidget *>(c) ||
                                      qobject_cast<QLineEdit *>(c) || qobject_cast<QComboBox *>(c) ||
                                      qobject_cast<QScrollBar *>(c);
                // what a screen reader hears: the caption when there is one
                if (controle && !c->objectName().isEmpty())
                    QVERIFY2(!entendu(c).trimmed().isEmpty(), qPrintable(c->objectName()));
            }
        QCOMPARE(entendu(w.Btn_MembreNouveau), QStringLiteral("S'inscrire"));
        QCOMPARE(entendu(s.Btn_Cocher), QStringLiteral("Cocher tout"));
        // a text that changes is heard as it is now, never as it was first
        w.Etiq_Membre->setText(QStringLiteral("Nom : Martin Zoe (ELV)"));
        QCOMPARE(entendu(w.Etiq_Membre), QStringLiteral("Nom : Martin Zoe (ELV)"));
        w.Btn_Suite->setText(QStringLiteral("Terminer"));
        QCOMPARE(entendu(w.Btn_Suite), QStringLiteral("Terminer"));
    }
};

// QTEST_MAIN provides the application object the windows need.
QTEST_MAIN(TestFenetres)
#include "tst_fenetres.moc"
