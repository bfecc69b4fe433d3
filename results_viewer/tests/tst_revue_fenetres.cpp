// The viewer's windows, offscreen: the home as a pupil and as a teacher, the
// views it opens with their parameters, the year reset, the summary, both
// histograms and the per-exercise statistics, printing to PDF.
#include "results_viewer/ui/AccueilBilan.h"
#include "results_viewer/ui/BilanSynthetique.h"
#include "common/rtf/BoiteRTF.h"
#include "common/tests/support/ClavierTest.h"
#include "common/ui/Ergonomie.h"
#include "results_viewer/ui/Fenetres.h"
#include "results_viewer/ui/Histogramme.h"
#include "common/core/FicGestion.h"
#include "common/tests/support/ImpressionTest.h"
#include "results_viewer/tests/Installation.h"
#include "common/ui/Plateforme.h"
#include "results_viewer/ui/StatExo.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QListWidget>
#include <QMenu>
#include <QTextCursor>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace
{
// The same identifier LigneResultat puts in every default line, so the results written by
// resultats belong to this pupil.
const QString ID_ELEVE = QStringLiteral("AAAA-0000-0000-0001");
// The teacher member that init creates with profile 2.
const QString ID_PROF = QStringLiteral("EEEE-0000-0000-0002");
const QString CRLF = QStringLiteral("\r\n");

// Records the file URLs the viewer asks to open. initTestCase makes it the handler of the file
// scheme, so opening an export adds to urls instead of starting another program.
class Ouvreur : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void ouvre(const QUrl &u) { urls << u; }
};
}

class TestRevueFenetres : public QObject
{
    Q_OBJECT
    std::unique_ptr<Installation> inst;
    QStringList dialogues; // scripts of the pupils' dialogs shown
    // The answer every dialog gets from the responder. init puts "droit" back, which the year
    // reset takes as a refusal; "gauche" lets the reset delete, as remiseAZeroDepuisLAccueil
    // shows.
    QString reponse = QStringLiteral("droit");
    Ouvreur ouvreur;

    // Writes the handoff file the home reads at start, in the run folder, with identity and
    // profile as key-value lines. The home removes it once read, as accueilEnseignant checks.
    QString passation(const QString &id, const QString &nom, const QString &prenom, const QString &profil)
    {
        const QString f = inst->chemin(QStringLiteral("maison/run/Lx_script.dat"));
        EcritTexte(f, QStringLiteral("[IDENTIFIANT]") + id + CRLF + QStringLiteral("[NOM]") + nom + CRLF +
                          QStringLiteral("[PRENOM]") + prenom + CRLF + QStringLiteral("[PROFIL]") + profil + CRLF);
        return f;
    }
    QString bilan() const { return Chemins().dossierBilans + ID_ELEVE + kSuffixeBilan; }
    void resultats(int n, int premierJour = 1)
    {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << LigneResultat(
                {{kCleDateRealisation, QDate(2024, 3, premierJour).addDays(i % 20).toString(Qt::ISODate)},
                 {kCleScore, QString::number(40 + i % 60)},
                 {kCleFlagEvaluation, i % 3 ? QStringLiteral("0") : QStringLiteral("-1")}});
        EcritLignes(bilan(), l);
    }
    // The script a view receives, laid out as Fn_ScriptVue writes it, for the pupil's results file
    // and the name "DUPONT Jean". plus adds keys after it, such as the comparative ones.
    static QString vue(long long debut, long long fin, const QString &profil, const QString &plus = QString())
    {
        return QStringLiteral("[FICHIER]") + Chemins().dossierBilans + ID_ELEVE + kSuffixeBilan + CRLF +
               QStringLiteral("[DATE_DEBUT]") + QString::number(debut) + CRLF + QStringLiteral("[DATE_FIN]") +
               QString::number(fin) + CRLF + QStringLiteral("[NOM]DUPONT Jean") + CRLF + QStringLiteral("[PROFIL]") +
               profil + CRLF + plus;
    }
    static long long jour(int a, int m, int j) { return Fn_JourDeDate(QDate(a, m, j)); }
    // Prints through a high-resolution PDF printer into chemin and returns the path, so a test can
    // check the file's bytes and text.
    static QString pdf(const std::function<void(QPrinter *)> &imprime, const QString &chemin)
    {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(chemin);
        imprime(&p);
        return chemin;
    }
    // The text of a PDF (pdftotext), "" when the tool is missing.
    static QString textePdf(const QString &chemin)
    {
        // -layout keeps the table's columns on their lines and "-" sends the text to standard
        // output. A tool that fails, is missing or takes over 20 seconds gives "", and callers
        // then skip their text checks.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, QStringLiteral("-")});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private slots:
    void initTestCase()
    {
        // Every dialog of the viewer goes to this responder instead of showing. Its script is kept
        // in dialogues and the current reponse is returned, so no test waits on a modal window.
        DefinitRepondeurRevue([this](const QString &script, QWidget *) {
            dialogues << script;
            return reponse;
        });
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &ouvreur, "ouvre");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void init()
    {
        // A new installation for each test. Assigning the unique_ptr deletes the previous one with
        // its temporary folder, so no test sees another test's files.
        inst = std::make_unique<Installation>();
        inst->prepare();
        dialogues.clear();
        ouvreur.urls.clear();
        reponse = QStringLiteral("droit");
        // Every message box is answered Ok at once.
        DefinitRecepteurMessages(
            [](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
        // The pupil with profile 1 and the teacher with profile 2, both written into the members
        // folder the home lists.
        inst->Membre(QStringLiteral("DUPONT"), QStringLiteral("Jean"), ID_ELEVE, 1, QStringLiteral("2014-09-01"));
        inst->Membre(QStringLiteral("MARTIN"), QStringLiteral("Paul"), ID_PROF, 2, QStringLiteral("1980-01-02"));
    }

    void accueilEnseignant()
    {
        resultats(3);
        const QString f = passation(ID_PROF, QStringLiteral("MARTIN"), QStringLiteral("Paul"), QStringLiteral("2"));
        AccueilBilan a;
        QStringList ouvertes;
        a.ouvreVue = [&](const QString &v, const QString &p) { ouvertes << v + QLatin1Char('|') + p; };
        // With 31 March 2024 given as today, the period shown runs from 1 to 31 March.
        a.Demarre(f, QDate(2024, 3, 31));
        QVERIFY(!QFile::exists(f));
        QCOMPARE(a.Profil(), QStringLiteral("ENS"));
        QCOMPARE(a.windowTitle(), QStringLiteral("Bilans"));
        QVERIFY(!a.Liste_Membres->isHidden());
        QCOMPARE(a.Liste_Membres->count(), 2);
        QCOMPARE(a.Liste_Membres->currentRow(), 1); // himself, found in the list
        QCOMPARE(a.etiq_utilisateur->text(), QStringLiteral("Nom et prénom : MARTIN Paul\r\nDate de naissance : "
                                                            "02/01/1980\r\nStatut : ENS   Sexe : M"));
        QCOMPARE(a.etiq_PeriodeFin->text(), QStringLiteral("31 mars 2024"));
        QCOMPARE(a.etiq_PeriodeDebut->text(), QStringLiteral("01 mars 2024"));
        // The age difference, in months, that the comparative histogram receives as
        // [DIFFERENCE_AGE].
        QCOMPARE(a.etiq_variationAge->text(), QStringLiteral(" 6"));
        QVERIFY(!a.Btn_Bilan->isEnabled()); // a teacher has no results
        QVERIFY(a.Btn_StatExo->isEnabled() && a.Btn_SuppressionBilans->isEnabled());

        a.Liste_Membres->setCurrentRow(0);
        a.ClicListe();
        QCOMPARE(a.Identifiant(), ID_ELEVE);
        QVERIFY(a.etiq_utilisateur->text().startsWith(QStringLiteral("Nom et prénom : DUPONT Jean\r\n")));
        QVERIFY(a.Btn_Bilan->isEnabled() && a.Btn_HistogrammeComparatif->isEnabled() &&
                a.Btn_IncrementerAge->isEnabled());
        QVERIFY(!a.Btn_Journal->isEnabled()); // no journal file

        // One step down and two steps up from 6 give 9, so each click moves the difference by 3.
        a.Btn_DecrementerAge->click();
        a.Btn_IncrementerAge->click();
        a.Btn_IncrementerAge->click();
        QCOMPARE(a.etiq_variationAge->text(), QStringLiteral(" 9"));
        a.Btn_DecrementeDateDebut->click(); // a week back
        a.Btn_IncrementeDateFin->click();   // a day on
        // 2024 is a leap year, so a week before 1 March is 23 February.
        QCOMPARE(a.etiq_PeriodeDebut->text(), QStringLiteral("23 février 2024"));
        QCOMPARE(a.etiq_PeriodeFin->text(), QStringLiteral("01 avril 2024"));
        a.Btn_Bilan->click();
        a.Btn_HistogrammeComparatif->click();
        a.Btn_StatExo->click();
        QCOMPARE(ouvertes.size(), 3);
        // Each view gets the moved period and the teacher's profile. Only the comparative
        // histogram adds the two comparative keys, with the age difference set above; StatExo gets
        // no parameters.
        const QString script = vue(jour(2024, 2, 23), jour(2024, 4, 1), QStringLiteral("ENS"));
        QCOMPARE(ouvertes[0], QStringLiteral("bilan_synthetique|") + script);
        QCOMPARE(ouvertes[1], QStringLiteral("HistogrammeComparatif|") + script +
                                  QStringLiteral("[COMPARATIF]1\r\n[DIFFERENCE_AGE]9\r\n"));
        QCOMPARE(ouvertes[2], QStringLiteral("StatExo|"));
    }

    void accueilEleve()
    {
        resultats(3);
        // A journal file for the pupil, whose presence enables Btn_Journal.
        QVERIFY(EcritOctets(Chemins().dossierBilans + ID_ELEVE + kSuffixeJournalRtf, "{\\rtf1 journal}\r\n"));
        AccueilBilan a;
        QString journal;
        a.ouvreVue = [&](const QString &v, const QString &p) { journal = v + QLatin1Char('|') + p; };
        a.Demarre(passation(ID_ELEVE, QStringLiteral("DUPONT"), QStringLiteral("Jean"), QStringLiteral("1")));
        QCOMPARE(a.Profil(), QStringLiteral("ELV"));
        QVERIFY(a.Liste_Membres->isHidden() && a.Etiq_ListeUtilisateurs->isHidden());
        QVERIFY(a.etiq_utilisateur->text().contains(QStringLiteral("Date de naissance : 01/09/2014"))); // his file read
        QVERIFY(a.Btn_Bilan->isEnabled() && a.Btn_Histogramme->isEnabled() && a.Btn_Journal->isEnabled());
        QVERIFY(!a.Btn_HistogrammeComparatif->isEnabled() && !a.Btn_IncrementerAge->isEnabled());
        QVERIFY(!a.Btn_StatExo->isEnabled() && !a.Btn_SuppressionBilans->isEnabled());
        // what a pupil may not use is not shown at all, captions included
        a.show();
        // Any label or button whose text holds one of the teacher-only captions must be hidden.
        for (QWidget *w : a.findChildren<QWidget *>()) {
            auto *l = qobject_cast<QLabel *>(w);
            auto *c = qobject_cast<QAbstractButton *>(w);
            const QString t = l ? l->text() : c ? c->text() : QString();
            for (const char *cache : {"Remises à zéro", "Statistiques générales", "Suppression de tous les bilans",
                                      "Histogramme comparatif", "Conserver les statistiques", "Différence d'âge"})
                QVERIFY2(!t.contains(QString::fromUtf8(cache)) || !w->isVisible(), qPrintable(t));
        }
        for (QWidget *w :
             {static_cast<QWidget *>(a.Btn_StatExo), static_cast<QWidget *>(a.Btn_SuppressionBilans),
              static_cast<QWidget *>(a.Btn_HistogrammeComparatif), static_cast<QWidget *>(a.Btn_IncrementerAge)})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        QVERIFY(a.Btn_Bilan->isVisible() && a.Btn_Journal->isVisible() && a.Btn_Histogramme->isVisible());
        a.hide();
        a.Btn_Journal->click();
        // The journal view receives the RTF file's path, window aspect 0 and the pupil's profile.
        QCOMPARE(journal, QStringLiteral("Journal|[TEXTE_RTF]\r\n[CHFICHIER_TEXTE_RTF]") + Chemins().dossierBilans +
                              ID_ELEVE + kSuffixeJournalRtf +
                              QStringLiteral("\r\n[ASPECT_FENETRE]0\r\n[PROFIL]ELV\r\n"));
    }

    void accueilSansPassation()
    {
        AccueilBilan a;
        // With no handoff file, the identity stays empty and every button that needs a member is
        // disabled.
        a.Demarre(inst->chemin(QStringLiteral("absent.dat")));
        QCOMPARE(a.etiq_utilisateur->text(), QStringLiteral("Nom et prénom : \r\nStatut : "));
        QVERIFY(a.Liste_Membres->isHidden());
        for (QPushButton *b : {a.Btn_Bilan, a.Btn_StatExo, a.Btn_SuppressionBilans, a.Btn_HistogrammeComparatif})
            QVERIFY(!b->isEnabled());
    }

    void remiseAZeroDepuisLAccueil()
    {
        resultats(2);
        // The establishment's statistics file, which the keep-statistics box decides to keep or
        // delete.
        QVERIFY(EcritOctets(Chemins().dossierBilans + kFichierStatEtablissement, "x\r\n"));
        AccueilBilan a;
        a.Demarre(passation(ID_PROF, QStringLiteral("MARTIN"), QStringLiteral("Paul"), QStringLiteral("ENS")));
        a.Btn_SuppressionBilans->click(); // answered "Non"
        QVERIFY(QFile::exists(bilan()));
        // A single dialog, the question, since the refusal stops the reset.
        QCOMPARE(dialogues.size(), 1);
        QVERIFY(dialogues[0].contains(
            QStringLiteral("[TITRE]Nouvelle année\r\n[TEXTE]Voulez-vous supprimer¬définitivement "
                           "tous les fichiers¬journaux, bilans et progressions¬de tous les élèves.\r\n")));
        reponse = QStringLiteral("gauche");
        a.Btn_SuppressionBilans->click();
        QVERIFY(!QFile::exists(bilan()));
        QVERIFY(QFile::exists(Chemins().dossierBilans + kFichierStatEtablissement)); // the box is ticked
        // Three dialogs in all: the first question, then the second question and the end message
        // of the confirmed reset.
        QCOMPARE(dialogues.size(), 3);
        QVERIFY(
            dialogues[2].contains(QStringLiteral("[TITRE]Opération terminée.\r\n[TEXTE]Les bilans ont été supprimés. "
                                                 "L'année repart à zéro !\r\n")));
        a.Coche_ConserverStat->setChecked(false);
        // With the box unticked, this reset also deletes the statistics file.
        a.Btn_SuppressionBilans->click();
        QVERIFY(!QFile::exists(Chemins().dossierBilans + kFichierStatEtablissement));
    }

    void synthese()
    {
        // Six results in March, all within the period. The pupil's profile leaves the version line
        // out of the detail.
        resultats(6);
        const QString script = vue(jour(2024, 3, 1), jour(2024, 3, 31), QStringLiteral("ELV"));
        BilanSynthetique b(script);
        QCOMPARE(b.windowTitle(), QStringLiteral("Bilan"));
        QCOMPARE(b.etiq_nom->text(), QStringLiteral("DUPONT Jean"));
        QCOMPARE(b.etiq_libelles->text(), kEnteteSynthese);
        QCOMPARE(b.Liste_scores->count(), 6);
        QCOMPARE(b.Etiq_NbItems->text(), QStringLiteral("6"));
        QCOMPARE(b.Liste_scores->currentRow(), 0);
        QVERIFY(b.Affiche_Texte->toPlainText().contains(QStringLiteral("Exercice : LX-GRA-001")));
        QVERIFY(!b.Affiche_Texte->toPlainText().contains(QStringLiteral("Version"))); // a pupil
        QCOMPARE(b.ReferenceExport(), QStringLiteral("Les accords;QCM;LX-GRA-001"));
        QVERIFY(!b.Btn_Imprimer->isHidden());
        // The click lands near the left edge, where the check box's indicator is, to show
        // evaluations only.
        QTest::mouseClick(b.Coche_evaluation, Qt::LeftButton, {}, QPoint(5, b.Coche_evaluation->height() / 2));
        QCOMPARE(b.Liste_scores->count(), 2);                                  // results 0 and 3
        QCOMPARE(b.etiq_moyenne->text(), QStringLiteral("Moyenne : 4.15/10")); // (40 + 43) / 2
        // Six results are under the limit, so no message is shown.
        QVERIFY(dialogues.isEmpty());

        const QString fichier =
            pdf([&](QPrinter *p) { b.ImprimeSur(p); }, inst->chemin(QStringLiteral("synthese.pdf")));
        QVERIFY(LitOctets(fichier).startsWith("%PDF"));
        const QString texte = textePdf(fichier);
        if (!texte.isEmpty()) {
            QVERIFY(texte.contains(QStringLiteral("Bilan de la période du 01/03/2024 au 31/03/2024")));
            QVERIFY(texte.contains(QStringLiteral("| Les accords - QCM")));
            QVERIFY(texte.contains(QStringLiteral("Moyenne : 4.15/10")));
        }
        // The export goes into the given folder. Its name starts with today's date and ends with
        // the member's name, and it holds the header and the two lines, hence three CR LF.
        const QString csv = b.Exporte(inst->chemin(QStringLiteral("echange/")));
        QVERIFY(QFileInfo(csv).fileName().startsWith(QStringLiteral("Bilan_") +
                                                     QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd_"))));
        QVERIFY(csv.endsWith(QStringLiteral("_DUPONT_Jean.csv")));
        QCOMPARE(LitOctets(csv).count("\r\n"), 3);
        // The spreadsheet button writes the export under the folder that holds the parameters file
        // and opens it through Ouvreur.
        b.Btn_Tableur->click(); // written in the exchange folder and opened
        QCOMPARE(ouvreur.urls.size(), 1);
        QVERIFY(ouvreur.urls[0].toLocalFile().startsWith(Fn_DossierParent(Chemins().fichierParametres)));
    }

    void syntheseLimitee()
    {
        // One result more than the 500 a summary lists. The teacher's profile brings the version
        // line. QTRY_COMPARE lets the event loop run, in case the message comes after
        // construction.
        resultats(501);
        const QString script = vue(jour(2024, 3, 1), jour(2024, 3, 31), QStringLiteral("ENS"));
        BilanSynthetique b(script);
        QCOMPARE(b.Liste_scores->count(), 500);
        QTRY_COMPARE(dialogues.size(), 1);
        QVERIFY(dialogues[0].contains(
            QStringLiteral("[TITRE]Bilan.\r\n[TEXTE]L'affichage est limité à 500 éléments.\r\n")));
        QVERIFY(b.Affiche_Texte->toPlainText().contains(
            QStringLiteral("Version : 1.00 - Validé - Age ciblé : CM1 (9 ans)")));
    }

    // Each row writes one result more than its histogram holds, 53 bars without comparison and 30
    // with, so the limit message appears.
    void histogrammes_data()
    {
        QTest::addColumn<bool>("comparatif");
        QTest::addColumn<int>("barres");
        QTest::newRow("simple") << false << 53;
        QTest::newRow("comparatif") << true << 30;
    }
    void histogrammes()
    {
        QFETCH(bool, comparatif);
        QFETCH(int, barres);
        resultats(barres + 1);
        // Establishment: class 09.50 with 700 over 10 results, a mean of 70 shown as 7.00.
        // National: class 09.25 with 500 over 10, shown as 5.00.
        EcritLignes(
            Chemins().dossierBilans + kFichierStatEtablissement,
            {LigneStat(QStringLiteral("LX-GRA-001"), QStringLiteral("100"), {{QStringLiteral("09.50"), 700, 10}})});
        EcritLignes(
            Chemins().dossierStatNat + kFichierStatNationale,
            {LigneStat(QStringLiteral("LX-GRA-001"), QStringLiteral("100"), {{QStringLiteral("09.25"), 500, 10}})});
        const QString script = vue(jour(2024, 3, 1), jour(2024, 3, 31), QStringLiteral("ENS"),
                                   comparatif ? QStringLiteral("[COMPARATIF]1\r\n[DIFFERENCE_AGE]3\r\n")
                                              : QStringLiteral("[COMPARATIF]0\r\n[DIFFERENCE_AGE]0\r\n"));
        Histogramme h(script);
        QCOMPARE(h.windowTitle(), QStringLiteral("Histogramme du bilan"));
        QCOMPARE(h.NombreBarres(), barres);
        QCOMPARE(h.Etiq_NbItems->text(), QLatin1Char(' ') + QString::number(barres));
        QTRY_COMPARE(dialogues.size(), 1); // once, at load
        QVERIFY(dialogues[0].contains(
            QStringLiteral("[TEXTE]L'histogramme sera limité aux %1 premiers éléments.").arg(barres)));
        QCOMPARE(h.Option_Comparaison[0]->isHidden(), !comparatif);
        QCOMPARE(
            h.etiq_periode->text(),
            comparatif
                ? QStringLiteral(
                      "Bilan comparatif (population à ±3 mois d'écart) pour la période du 01/03/2024 au 31/03/2024")
                : QStringLiteral("Bilan pour la période du 01/03/2024 au 31/03/2024"));
        QVERIFY(!h.Barre_[barres - 1]->isHidden());
        QCOMPARE(h.Barre_[0]->palette().color(QPalette::Window), kRougeClair); // bar 0 chosen
        // Bar 2 is result 2, scored 42, which the detail shows as 4.20.
        h.Clique(2);
        QCOMPARE(h.Barre_[0]->palette().color(QPalette::Window), kBleuClair);
        QCOMPARE(h.Barre_[2]->palette().color(QPalette::Window), kRougeClair);
        QVERIFY(h.Affiche_Texte->toPlainText().contains(QStringLiteral("Score : 4.20")));
        if (comparatif) {
            QCOMPARE(h.Barre_Reference[0]->toolTip(), QStringLiteral("Echantillon de 10 élève(s) - Moyenne : 7.00"));
            QVERIFY(h.Affiche_Texte->toPlainText().contains(QStringLiteral("Référence : Echantillon de 10 élève(s)")));
            h.Option_Comparaison[1]->click();
            QCOMPARE(h.Etiq_Legende->text(), QStringLiteral("Stat. nationales"));
            QCOMPARE(h.Barre_Reference[0]->toolTip(), QStringLiteral("Echantillon de 10 élève(s) - Moyenne : 5.00"));
            // A reference bar's height is its mean, out of 10, of the span from kHistoBase to
            // kHistoHaut, scaled by Tw; a mean of 5.00 gives half of that span.
            QCOMPARE(h.Barre_Reference[0]->height(), Tw((kHistoBase - kHistoHaut) / 10.0 * 5.0));
            QCOMPARE(dialogues.size(), 1); // not again
        }
        const QString fichier = pdf([&](QPrinter *p) { h.ImprimeSur(p); }, inst->chemin(QStringLiteral("histo.pdf")));
        QVERIFY(LitOctets(fichier).startsWith("%PDF"));
        QVERIFY(QFileInfo(fichier).size() > 2000); // a picture, not an empty page
        QVERIFY(!h.Support_Boutons->isHidden());   // put back
    }

    void statistiquesParExercice()
    {
        resultats(2);
        // A second member's results file brings the exercise LX-NAT, which appears only in the
        // national statistics.
        EcritLignes(Chemins().dossierBilans + QStringLiteral("BBBB-0000-0000-0002") + kSuffixeBilan,
                    {LigneResultat({{kCleIdentifiant, QStringLiteral("LX-NAT")},
                                    {kCleTitre, QStringLiteral("Seulement national")}})});
        // Establishment statistics for LX-GRA-001 at version 300, class 09.00: 870 over 12 results
        // is 72.5, shown as 7.25.
        EcritLignes(
            Chemins().dossierBilans + kFichierStatEtablissement,
            {LigneStat(QStringLiteral("LX-GRA-001"), QStringLiteral("300"), {{QStringLiteral("09.00"), 870, 12}})});
        // National statistics for LX-NAT, class 09.00: 600 over 10, shown as 6.00.
        EcritLignes(Chemins().dossierStatNat + kFichierStatNationale,
                    {LigneStat(QStringLiteral("LX-NAT"), QStringLiteral("100"), {{QStringLiteral("09.00"), 600, 10}})});
        StatExo s;
        QCOMPARE(s.windowTitle(), QStringLiteral("Réussite d'un exercice en fonction de l'âge"));
        QCOMPARE(s.Liste_exos->count(), 2);
        QCOMPARE(s.Etiq_Nombre->text(), QStringLiteral(" 2"));
        QCOMPARE(s.Etiq_Age[0]->text(), QStringLiteral("4 ans"));
        QCOMPARE(s.Etiq_Age[14]->text(), QStringLiteral("18"));
        QCOMPARE(s.Liste_exos->currentRow(), 0);
        // Index 16 is the 9-year class, as the tooltips show. The first exercise has establishment
        // statistics only, so its national bar stays hidden.
        QVERIFY(!s.BarreEtab[16]->isHidden());
        QCOMPARE(s.BarreEtab[16]->toolTip(),
                 QStringLiteral("Etablissement : 9 ans - Echantillon de 12 élève(s) - Moyenne : 7.25"));
        QVERIFY(s.BarreNat[16]->isHidden());
        // Version 1.00 comes from the version 100 of the results lines, while the statistics line
        // holds 300.
        QVERIFY(s.Affiche_Texte->toPlainText().contains(QStringLiteral("Version : 1.00")));
        s.Liste_exos->setCurrentRow(1);
        QVERIFY(s.BarreEtab[16]->isHidden()); // only cyan bars
        QVERIFY(!s.BarreNat[16]->isHidden());
        QCOMPARE(s.BarreNat[16]->toolTip(),
                 QStringLiteral("Global : 9 ans - Echantillon de 10 élève(s) - Moyenne : 6.00"));
    }

    // "Enregistrer en PDF" of the summary: a file of the documents folder named
    // after the member is proposed, and a reader finds the summary in the PDF.
    void syntheseEnPdf()
    {
        resultats(6);
        const QString script = vue(jour(2024, 3, 1), jour(2024, 3, 31), QStringLiteral("ELV"));
        BilanSynthetique b(script);
        // The print button carries a menu, and its save-as-PDF action is found by object name.
        QVERIFY(b.Btn_Imprimer->menu());
        auto *action = b.Btn_Imprimer->menu()->findChild<QAction *>(QStringLiteral("Action_EnregistrerPdf"));
        QVERIFY(action);
        QString propose;
        const QString cible = inst->chemin(QStringLiteral("choisi.pdf"));
        // The save dialog is answered with cible, and the path the viewer proposes is written into
        // propose.
        RepondEnregistrementPdf(cible, &propose);
        action->trigger();
        // The proposed file is "Bilan DUPONT Jean.pdf" in the folder Fn_DossierSpecial gives.
        QCOMPARE(propose, Fn_DossierSpecial(5) + QStringLiteral("/Bilan DUPONT Jean.pdf"));
        const QString texte = Fn_TextePdf(cible);
        QVERIFY2(texte.contains(QStringLiteral("Bilan de la période du 01/03/2024 au 31/03/2024")) &&
                     texte.contains(QStringLiteral("| Les accords - QCM")),
                 qPrintable(QStringLiteral("pdftotext: ") + texte));
    }

    // On a 1080p screen the home's frame and the histogram's span most of the
    // height; texts, lists and bars are larger than on a 1024 x 768 screen.
    void fenetresALEcran()
    {
        resultats(6);
        const QFont police = QApplication::font();
        // Sizes measured for one screen size: the home's frame height, the font heights of the
        // identity label, the members list and the detail text, and the first bar's height.
        struct Mesure {
            int accueil = 0, texte = 0, liste = 0, histo = 0, barre = 0, detail = 0;
            bool dedans = false; // the histogram's frame within the screen
        };
        auto mesure = [&](QSize ecran) {
            // The scale is set for the given screen before any window is built, so the windows
            // built next take it.
            AppliqueEchelleEcran(kLargeurRevue, kHauteurRevue, ecran);
            Mesure m;
            {
                // The home lives in its own block, so it is destroyed before the histogram is
                // built.
                AccueilBilan a;
                a.Demarre(passation(ID_PROF, QStringLiteral("MARTIN"), QStringLiteral("Paul"), QStringLiteral("2")),
                          QDate(2024, 3, 31));
                m.accueil = a.Support()->height();
                m.texte = QFontMetrics(a.etiq_utilisateur->font()).height();
                m.liste = QFontMetrics(a.Liste_Membres->font()).height();
            }
            const QString script = vue(jour(2024, 3, 1), jour(2024, 3, 31), QStringLiteral("ENS"),
                                       QStringLiteral("[COMPARATIF]0\r\n[DIFFERENCE_AGE]0\r\n"));
            Histogramme h(script);
            // The histogram is resized to the whole screen, then PlaceSupport lays out its frame
            // for that size.
            h.resize(ecran);
            h.PlaceSupport();
            m.histo = h.Support()->height();
            m.barre = h.Barre_[0]->height();
            QTextCursor c(h.Affiche_Texte->document());
            // The font is read just inside the start of the detail text.
            c.setPosition(2);
            m.detail = QFontMetrics(c.charFormat().font()).height();
            m.dedans = h.Support()->geometry().bottom() < ecran.height();
            return m;
        };
        const Mesure petit = mesure(QSize(1024, 768)), grand = mesure(QSize(1920, 1080));
        // The scale is set back to 1 and the saved application font restored, so later tests see
        // the defaults again.
        DefinitEchelle(1);
        QApplication::setFont(police);
        // At a height of 1080 pixels, the home's frame must measure between 864 and 1080 pixels.
        QVERIFY2(grand.accueil >= 0.8 * 1080 && grand.accueil <= 1080, qPrintable(QString::number(grand.accueil)));
        QVERIFY2(grand.histo >= 0.8 * 1080, qPrintable(QString::number(grand.histo)));
        QVERIFY(petit.dedans && grand.dedans);
        const QList<QPair<int, int>> tailles{{petit.texte, grand.texte},
                                             {petit.liste, grand.liste},
                                             {petit.barre, grand.barre},
                                             {petit.detail, grand.detail}};
        for (const auto &t : tailles)
            QVERIFY2(t.second >= 1.25 * t.first, qPrintable(QStringLiteral("%1 -> %2").arg(t.first).arg(t.second)));
    }

    // No letter is the mnemonic of two visible controls of a viewer's window.
    void mnemoniquesUniques()
    {
        // Every window of the viewer is built with data so that its controls exist: the teacher's
        // home, the summary, the comparative histogram and the statistics.
        resultats(3);
        AccueilBilan a;
        a.Demarre(passation(ID_PROF, QStringLiteral("MARTIN"), QStringLiteral("Paul"), QStringLiteral("2")),
                  QDate(2024, 3, 31));
        const QString script = vue(jour(2024, 3, 1), jour(2024, 3, 31), QStringLiteral("ENS"));
        BilanSynthetique b(script);
        const QString comparatif = vue(jour(2024, 3, 1), jour(2024, 3, 31), QStringLiteral("ENS"),
                                       QStringLiteral("[COMPARATIF]1\r\n[DIFFERENCE_AGE]3\r\n"));
        Histogramme h(comparatif);
        StatExo s;
        for (QWidget *fenetre : std::initializer_list<QWidget *>{&a, &b, &h, &s})
            QVERIFY2(Fn_MnemoniquesEnDouble(fenetre).isEmpty(),
                     qPrintable(fenetre->objectName() + QStringLiteral(": ") +
                                Fn_MnemoniquesEnDouble(fenetre).join(QLatin1Char('\n'))));
    }

    void statistiquesSansResultats()
    {
        QFile::remove(Chemins().dossierLibelles + kFichierNomenclature); // missing too: no crash
        StatExo s;
        // With no results files either, the list is empty and no age label is written.
        QCOMPARE(s.Liste_exos->count(), 0);
        QCOMPARE(s.Etiq_Nombre->text(), QStringLiteral(" 0"));
        QVERIFY(s.Etiq_Age[0]->text().isEmpty());
    }
};

// Creates the application and runs every private slot in turn. The moc include is needed because
// Q_OBJECT classes are declared in this file.
QTEST_MAIN(TestRevueFenetres)
#include "tst_revue_fenetres.moc"
