// The highlighting module run on real packages: the shell's start-up, screens
// and buttons, in-process and as a real process. Whole runs with their result
// records are case folders (../cas).
#include "common/ui/Dialogue.h"
#include "exercise_shell/ui/Exercice.h"
#include "exercise_shell/ui/Fenetres.h"
#include "common/core/FicGestion.h"
#include "exercise_shell/ui/Fond.h"
#include "exercises/surligne/FenetreSurligne.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "exercise_shell/ui/Module.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"
#include "common/ui/Splash.h"
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QAccessible>
#include <QtTest>

// Qt Test suite whose private slots each run one test: initTestCase once first, then init, the
// test and cleanup around each. The temporary folder lives as long as the suite, so the packages
// written by paquet and the files planted by several tests sit inside it.
class SurligneFenetre : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // Handed to DebutEssaisModule in initTestCase and emptied by Vide before each test. The three
    // references below alias its lists, so tests read what was shown and answered directly.
    // touchesDialogue swaps in the real message window for one test and puts this one back with
    // Installe.
    RepondeurTest repondeur;
    QStringList &dialogues = repondeur.dialogues; // scripts shown in the pupils' dialog
    QStringList &reponses = repondeur.reponses;   // answers given, in order ("gauche" when empty)
    // Messages the module reported: mauvaisesEntrees expects the first to be its refusal text, and
    // echangeNonReconnu expects none at all.
    QStringList &messages = repondeur.messages;
    // A guarded pointer, so it reads null once the background window is deleted; lance returns
    // null when it is null, and cleanup hands it to FinEssaiModule whatever its state.
    QPointer<Fond> fond;

    // Writes an exercise package to tmp/exo.zip and returns its path; every call overwrites that
    // same file. The screens and the three flags after them go to Fn_DocumentExercice unless a
    // ready document is given. avecExercice false leaves Lx_Exercice.xml out entirely, as the
    // "sans xml" case needs, and an empty meta falls back to a generated Meta.xml.
    QString paquet(const QList<QByteArray> &ecrans, bool aleatoire = false, bool evaluation = false, bool passer = true,
                   bool avecExercice = true, const QByteArray &document = QByteArray(),
                   const QByteArray &meta = QByteArray(), const QList<QPair<QString, QByteArray>> &autres = {})
    {
        QList<QPair<QString, QByteArray>> membres;
        // Members go in this order: the exercise document, the caller's extras, then Meta.xml, two
        // pictures and a help file that every package carries.
        if (avecExercice)
            membres << qMakePair(QStringLiteral("Lx_Exercice.xml"),
                                 document.isEmpty() ? Fn_DocumentExercice(ecrans, aleatoire, evaluation, passer)
                                                    : document);
        membres << autres;
        // The fixed pictures back the two rows of image(): large.png (161x40) gets the zoom button
        // and petite.png (160x120) does not. aide.rtf is the member that fichiersAbsents and
        // consigneLongue name as present.
        membres << qMakePair(QStringLiteral("Meta.xml"), meta.isEmpty() ? Fn_MetaXml(QStringLiteral("Les noms")) : meta)
                << qMakePair(QStringLiteral("large.png"), Fn_ImagePng(161, 40))
                << qMakePair(QStringLiteral("petite.png"), Fn_ImagePng(160, 120))
                << qMakePair(QStringLiteral("aide.rtf"), QByteArray("{\\rtf1 Aide\\par}"));
        const QString zip = tmp.path() + QStringLiteral("/exo.zip");
        // The write's result is not looked at here; mauvaisesEntrees, which writes its own
        // members, checks it with QVERIFY.
        EcritZip(zip, membres);
        return zip;
    }
    // Writes a launch script for the package with the board flag and pupil name, starts the module
    // and returns its highlighting window. Returns null when the module did not start, for example
    // when the evaluation warning is refused or the package is rejected.
    FenetreSurligne *lance(const QString &zip, int tbi = 0, const QString &nom = QString())
    {
        const QString script = EcritLancement(zip, tbi, 0, nom);
        // DemarreModule calls this factory to make the window; echangeNonReconnu and imagesEn4K
        // call DemarreModule directly with the same factory, the latter also passing a scale.
        fond = DemarreModule(script, [] { return new FenetreSurligne; });
        return fond ? fond->findChild<FenetreSurligne *>() : nullptr;
    }
    // Path where the module leaves its result record; tests read it with Fn_ChargeScript, or check
    // that it does not exist to prove no result was written.
    QString lancementPath() const { return Fn_CheminLancementTest(); }
    // A left click on a word marks it with the current colour; aspectMot shows its highlight index
    // becoming non-negative.
    static void clique(EtiqMotSurligne *m) { QTest::mouseClick(m, Qt::LeftButton); }
    // Linear search over the window's word labels for an exact text match. The first match wins
    // when a text repeats, and the result is null when no word has that text.
    static EtiqMotSurligne *mot(FenetreSurligne *f, const QString &texte)
    {
        for (EtiqMotSurligne *m : f->Mots)
            if (m->text() == texte) return m;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Sets up the module's test environment in the suite's folder with the responder, before
        // any test launches.
        DebutEssaisModule(tmp.path(), repondeur);
        // The installation's own button pictures, so that the windows are those a pupil sees.
        QDir().mkpath(Chemins().dossierBoutons);
        const QDir boutons(QStringLiteral(LX_BOUTONS));
        // Copies each file from the build's button folder. QFile::copy does not replace a file
        // that already exists, so pictures already there are kept.
        for (const QString &n : boutons.entryList(QDir::Files))
            QFile::copy(boutons.filePath(n), Chemins().dossierBoutons + n);
    }
    // Runs before each test. It empties the responder's lists, so a test sees only its own dialogs
    // and answers, and sets the appearance delay to zero so freshly shown buttons take clicks at
    // once. doubleClicVerifier sets the real delay back for itself.
    void init()
    {
        repondeur.Vide();
        DefinitDelaiApparition(0); // tests click faster than any pupil
    }
    // Runs after each test. ordreAleatoire and consigneLongue also call it directly to end one
    // launch before starting the next. rmdir removes the handoff path only when it is an empty
    // folder, as resultatNonEcrit makes it, and does nothing to a file; the scale goes back to 1.
    void cleanup()
    {
        FinEssaiModule(fond, lancementPath());
        QDir().rmdir(lancementPath());
        DefinitEchelle(1);
    }

    // The module reads and deletes only a handoff file the suite wrote; a
    // pupil's document given instead is left as it was and nothing runs.
    void echangeNonReconnu_data()
    {
        QTest::addColumn<QString>("ou"); // "maison": the user's home; "temp": the private temporary folder
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<bool>("lien"); // a link to a good handoff file kept elsewhere
        // A well-formed handoff content: a zip path key and a board key, with lines ended by CRLF.
        // The rows that fail only on place, name or link use it, which shows that good content
        // alone is not enough.
        const QByteArray bon = "[CHFICHIER_EXERCICE_ZIP]/v/a.zip\r\n[TBI]0\r\n";
        QTest::newRow("devoir de l'élève") << "maison"
                                           << "devoir.txt" << QByteArray("Mon devoir\r\n") << false;
        QTest::newRow("bon nom, hors du dossier temporaire") << "maison"
                                                             << "Lx_script.dat" << bon << false;
        QTest::newRow("autre nom dans le dossier temporaire") << "temp"
                                                              << "notes.dat" << bon << false;
        // Right name and right folder, but the file opens with a key other than the zip path.
        QTest::newRow("première clé étrangère") << "temp"
                                                << "Lx_script.dat" << QByteArray("[NOM]x\r\n") << false;
        // The link sits in the temporary folder under the right name, while its target, with good
        // content, sits in the home folder.
        QTest::newRow("lien vers un fichier d'échange") << "temp"
                                                        << "Lx_script.dat" << bon << true;
    }
    // For each row the file, or a link's target, is written and the module is asked to start from
    // that path. The test checks that the start is refused, the file keeps its content and its
    // link status, and no message appears. Both paths are removed at the end.
    void echangeNonReconnu()
    {
        QFETCH(QString, ou);
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        QFETCH(bool, lien);
        // The folder is joined to the name with no separator, so it is taken to end with one, just
        // as the home path does once "/" is added.
        const QString dossier =
            ou == QLatin1String("maison") ? QDir::homePath() + QLatin1Char('/') : Fn_DossierTemporaire();
        QVERIFY(!dossier.isEmpty());
        const QString chemin = dossier + nom;
        const QString ailleurs = QDir::homePath() + QStringLiteral("/ailleurs.dat");
        // With a link, the good content goes to the outside file, and chemin is made a link to it
        // just below.
        QFile f(lien ? ailleurs : chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        if (lien) QVERIFY(QFile::link(ailleurs, chemin));
        QVERIFY(!DemarreModule(chemin, [] { return new FenetreSurligne; }));
        // Lets events queued by the refused start run before the file is inspected, so a deletion
        // posted for later would show up.
        QCoreApplication::processEvents();
        QVERIFY(QFileInfo(chemin).isSymLink() == lien);
        QFile lu(lien ? ailleurs : chemin);
        QVERIFY(lu.open(QIODevice::ReadOnly));
        QCOMPARE(lu.readAll(), contenu);
        QVERIFY(messages.isEmpty());
        QFile::remove(chemin);
        QFile::remove(ailleurs);
    }

    void evaluation()
    {
        // One scored screen in evaluation mode with Passer off, holding two marked items, a and b,
        // in the yellow category.
        const QString zip = paquet(
            {"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
             "<Texte.DelimiteurJaune>N</Texte.DelimiteurJaune><Texte.Exercice>&lt;a&gt; &lt;b&gt;</Texte.Exercice>"},
            false, true, false);
        // The first launch answers "droit" to the evaluation warning, which refuses it: no window,
        // the warning recorded, no result left.
        reponses << QStringLiteral("droit");
        QVERIFY(!lance(zip));
        QVERIFY(
            dialogues.last().contains(QStringLiteral("[TEXTE]En mode évaluation, vous ne disposez¬que d'un essai")));
        QVERIFY(!QFile::exists(lancementPath()));
        // The second launch has no answer left in the list, so the responder gives "gauche". The
        // module starts with its background locked and both ways out disabled.
        FenetreSurligne *f = lance(zip);
        QVERIFY(f && fond->EstVerrouille());
        QVERIFY(!f->Btn_Abandonner->isEnabled());
        QVERIFY(!f->Btn_Passer->isEnabled());
        QCOMPARE(f->Image_Evaluation->toolTip(), QStringLiteral("Cet exercice est évalué."));
        // While the background is locked, neither Escape on the window nor closing the background
        // unloads the window.
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(!f->Dechargee());
        fond->close();
        QVERIFY(!f->Dechargee());
        // One try: the check is final.
        clique(f->Mots[0]);
        // Only a is marked before the single check. The unmarked b is shown corrected in yellow,
        // and Suite appears at once with no second try.
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QCOMPARE(f->Mots[1]->etat.correction, int(Jaune));
        QVERIFY(f->Btn_Suite->isVisibleTo(f));
        // FermeDefinitivement gets past the lock that close() could not.
        fond->FermeDefinitivement();
    }

    void titreEtTableauBlanc_data()
    {
        QTest::addColumn<int>("tbi");
        QTest::addColumn<QString>("suffixe");
        // On the board (tbi 1) the title is the program name alone. On a pupil's computer it ends
        // with " - " and the name, which lance passes with surrounding spaces and which appears
        // trimmed.
        QTest::newRow("tbi") << 1 << "";
        QTest::newRow("poste") << 0 << " - Zoé Martin";
    }
    // The package asks for random order, evaluation and no Passer. On the board, evaluation is off
    // and Passer is enabled regardless; on a computer, evaluation holds. Either way the run starts
    // on screen 1.
    void titreEtTableauBlanc()
    {
        QFETCH(int, tbi);
        QFETCH(QString, suffixe);
        FenetreSurligne *f = lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Texte.Exercice>a</Texte.Exercice>",
                                           "<Data.TypePage>Exercice</Data.TypePage>"},
                                          true, true, false),
                                   tbi, QStringLiteral(" Zoé Martin "));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), NomLogiciel + suffixe);
        QCOMPARE(f->EnEvaluation(), tbi == 0);
        QCOMPARE(f->Btn_Passer->isEnabled(), tbi == 1);
        QCOMPARE(f->Fn_NumEcran(), 1);
    }

    // On a 4K screen the installation's pictures are drawn at the size of
    // their control from a source at least that large: never blown up.
    void imagesEn4K()
    {
        // Scale that fits the exercise's design size into a 3840x2160 screen. Requiring more than
        // 4 makes sure the pictures really are drawn far above design size.
        const double echelle = Fn_EchelleAjustee(QSize(3840, 2160), Exercice::kLargeur, Exercice::kHauteur);
        QVERIFY(echelle > 4);
        const QString script =
            EcritLancement(paquet({"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1"
                                   "</Flag.BilanComptabiliser><Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                                   "<Texte.Exercice>&lt;a&gt;</Texte.Exercice>"}));
        // Launched directly rather than through lance so the scale can be passed; cleanup's
        // DefinitEchelle(1) restores scale 1 afterwards.
        fond = DemarreModule(
            script, [] { return new FenetreSurligne; }, echelle);
        FenetreSurligne *f = fond ? fond->findChild<FenetreSurligne *>() : nullptr;
        QVERIFY(f);
        // Reads a picture's pixel size through QImageReader without loading the image. An
        // unreadable file gives an invalid size, which netteA rejects.
        auto source = [](const char *nom) {
            return QImageReader(Chemins().dossierBoutons + QLatin1String(nom)).size();
        };
        // Passes when the shown size is within 5% of the source in each direction: a 100x40 source
        // may be shown up to 105x42 but no larger. The failure message gives both sizes.
        auto netteA = [](const QSize &montree, const QSize &source, const QString &quoi) {
            QVERIFY2(source.isValid() && montree.width() <= source.width() * 1.05 &&
                         montree.height() <= source.height() * 1.05,
                     qPrintable(quoi + QStringLiteral(": %1x%2 drawn from %3x%4")
                                           .arg(montree.width())
                                           .arg(montree.height())
                                           .arg(source.width())
                                           .arg(source.height())));
        };
        const QList<QPair<QPushButton *, const char *>> boutons = {
            {f->Btn_Aide, "Btn_Aide.gif"},           {f->Btn_Passer, "Btn_Passer.gif"},
            {f->Btn_Abandonner, "Btn_Fermer.gif"},   {f->Btn_ConsigneOrale, "Btn_Cassette.gif"},
            {f->Btn_ZoomImage, "Btn_ZoomPlus.gif"},  {f->Btn_Verifier, "BtnT_Verifier.gif"},
            {f->Btn_Commencer, "BtnT_Commencer.gif"}};
        // Each button's icon must fill at least 70% of the button's height and still be no larger
        // than its source picture allows. Abandonner is expected to show Btn_Fermer.gif and
        // ConsigneOrale Btn_Cassette.gif.
        for (const auto &[b, nom] : boutons) {
            // the picture fills its button
            QVERIFY2(b->iconSize().height() >= b->height() * 0.7, nom);
            netteA(b->iconSize(), source(nom), QString::fromLatin1(nom));
        }
        // The bilan picture is a label, so its whole size is compared with its source.
        netteA(f->Image_Bilan->size(), source("LogoBilanActive.gif"), QStringLiteral("Image_Bilan"));
        // The retry question's face fills the dialogs' logo box.
        const QString question = QStringLiteral("[TEXTE]Voulez-vous recommencer ?\r\n[CHFICHIER_LOGO]") +
                                 Chemins().dossierBoutons + QStringLiteral("bilan1.gif\r\n");
        // A real Dialogue built from a question script that carries a logo path; its logo box must
        // be shown, tall enough and sharp.
        Dialogue d(question);
        QVERIFY(d.apercu->isVisibleTo(&d));
        QVERIFY(d.apercu->height() >= Tw(1800) - 2);
        netteA(d.apercu->size(), source("bilan1.gif"), QStringLiteral("bilan1.gif"));
    }

    void image_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<bool>("agrandir");
        // The wider picture gets the zoom button and opens FenetreImage when the preview is
        // clicked; the other picture gets neither.
        QTest::newRow("161x40") << "large.png" << true;
        QTest::newRow("160x120") << "petite.png" << false;
    }
    void image()
    {
        QFETCH(QString, fichier);
        QFETCH(bool, agrandir);
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Data.ImageFichier>" + fichier.toUtf8() +
                          "</Data.ImageFichier><Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                          "<Texte.Exercice>&lt;a&gt;</Texte.Exercice>"}));
        QVERIFY(f && f->apercu->isVisibleTo(f));
        QCOMPARE(f->Btn_ZoomImage->isEnabled(), agrandir);
        // A click on the preview opens the zoom window only where zoom is enabled; FenetreImage is
        // tested as a pointer that stays null otherwise.
        QTest::mouseClick(f->apercu, Qt::LeftButton);
        QCOMPARE(bool(f->FenetreImage), agrandir);
        // Words beside the picture start right of it once their line reaches it.
        QVERIFY(f->apercu->geometry().right() < 4000);
    }

    void ordreAleatoire()
    {
        QList<QByteArray> ecrans;
        // Four exercise screens told apart only by their instructions, E1 to E4, in a package that
        // asks for random order.
        for (int i = 1; i <= 4; ++i)
            ecrans << "<Data.TypePage>Exercice</Data.TypePage><Texte.Consigne>E" + QByteArray::number(i) +
                          "</Texte.Consigne>";
        const QString zip = paquet(ecrans, true);
        // Five launches of the same package: each must start on screen 1 and draw an order of 6
        // entries. cleanup ends every run, the fifth included, before the framework calls it once
        // more.
        for (int i = 0; i < 5; ++i) {
            FenetreSurligne *f = lance(zip);
            QVERIFY(f);
            QCOMPARE(f->Fn_NumEcran(), 1);
            QCOMPARE(f->Fn_OrdreTire().size(), 6);
            cleanup();
        }
    }

    void mauvaisesEntrees_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("message");
        // Each row pairs a way to break the package with the exact first message the module must
        // show; every message ends with the abandon line after a CRLF.
        QTest::newRow("zip absent") << "zip"
                                    << "Le fichier exercice ZIP n'a pas pu être trouvé.\r\nAbandon de l'exercice.";
        QTest::newRow("sans xml") << "xml"
                                  << "Le fichier exercice XML n'a pas pu être trouvé.\r\nAbandon de l'exercice.";
        QTest::newRow("zip abime") << "abime"
                                   << "Le fichier exercice XML n'a pas pu être trouvé.\r\nAbandon de l'exercice.";
        QTest::newRow("doublon") << "doublon"
                                 << "Le paquet contient deux fois le même fichier : « Lx_Exercice.xml » et "
                                    "« ./Lx_Exercice.xml ». Paquet refusé.\r\nAbandon de l'exercice.";
        QTest::newRow("bombe") << "bombe"
                               << "Le fichier « gros.bin » du paquet est comprimé plus de 200 fois : paquet "
                                  "suspect, refusé.\r\nAbandon de l'exercice.";
    }
    void mauvaisesEntrees()
    {
        QFETCH(QString, cas);
        // The default package has no screens, and only the "xml" row leaves out the exercise
        // document. The "zip" row then points at a file that does not exist.
        QString zip = paquet({}, false, false, false, cas != u"xml");
        if (cas == u"zip") zip = tmp.path() + QStringLiteral("/absent.zip");
        // These two rows replace exo.zip with their own members. The first adds a second copy of
        // the document under "./Lx_Exercice.xml", which names the same file. The other adds 2 MiB
        // of zeros, which compress far beyond the 200-to-1 ratio in the message.
        if (cas == u"doublon" || cas == u"bombe") {
            const QByteArray doc = Fn_DocumentExercice({"<Data.TypePage>Exercice</Data.TypePage>"});
            QList<QPair<QString, QByteArray>> membres{{QStringLiteral("Lx_Exercice.xml"), doc},
                                                      {QStringLiteral("Meta.xml"), Fn_MetaXml(QStringLiteral("T"))}};
            if (cas == u"doublon")
                membres.append({QStringLiteral("./Lx_Exercice.xml"), doc});
            else
                membres.append({QStringLiteral("gros.bin"), QByteArray(2 * 1024 * 1024, '\0')});
            QVERIFY(EcritZip(zip, membres));
        }
        if (cas == u"abime") {
            QFile z(zip);
            // Opening WriteOnly truncates the file, so the package is replaced by a zip local
            // header signature followed by plain text.
            z.open(QIODevice::WriteOnly);
            z.write("PK\x03\x04 ceci n'est pas une archive");
        }
        // Every row must refuse to start, show its message first and leave no result.
        QVERIFY(!lance(zip));
        QTEST(messages.value(0), "message");
        QVERIFY(!QFile::exists(lancementPath()));
    }

    // Whatever way the module ends, nothing of the package stays in the
    // unpack folder, sub-folders included.
    void tamponVideALaFin_data()
    {
        QTest::addColumn<QString>("sortie");
        QTest::newRow("echap") << "echap";
        QTest::newRow("fermeture") << "fermeture";
    }
    void tamponVideALaFin()
    {
        QFETCH(QString, sortie);
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                          "<Texte.Exercice>&lt;a&gt; b</Texte.Exercice>"}));
        QVERIFY(f);
        // The unpack folder must hold the exercise document while the run goes on. A sub-folder
        // with an empty sound file is added to show that clearing reaches nested entries.
        const QString tampon = Fn_DossierTemporaire() + QStringLiteral("Lexorama_Tampon");
        QVERIFY(QFile::exists(tampon + QStringLiteral("/Lx_Exercice.xml")));
        QVERIFY(QDir().mkpath(tampon + QStringLiteral("/sons")));
        QFile son(tampon + QStringLiteral("/sons/c.wav"));
        QVERIFY(son.open(QIODevice::WriteOnly));
        son.close();
        if (sortie == u"echap") {
            // "Oui" to the abandon question, then Escape leaves the module
            QTest::keyClick(f->Btn_Verifier, Qt::Key_Escape);
            QVERIFY(dialogues.last().contains(QStringLiteral("Vous voulez abandonner cet exercice.")));
            QTest::keyClick(f->Btn_Suite, Qt::Key_Escape);
        } else {
            fond->close();
        }
        // Both ways out end by unloading the window. After that the folder must be empty, with
        // hidden entries listed too.
        QVERIFY(f->Dechargee());
        QCOMPARE(QDir(tampon).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void horsSelectionEtCommentaire()
    {
        // The green category carries the out-of-selection label, so it is not offered as a colour
        // and counts no item: only Paul is to be found. The dialog below shows that the word in
        // parentheses, Il, must not be highlighted.
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                          "<Texte.DelimiteurJaune>Noms</Texte.DelimiteurJaune>"
                          "<Texte.DelimiteurVert>Hors s&#233;lection</Texte.DelimiteurVert>"
                          "<Texte.Exercice>(Il) voit &lt;Paul&gt;.</Texte.Exercice>"}));
        QVERIFY(f);
        QVERIFY(!f->OptionCouleur[Vert]->isVisibleTo(f));
        QCOMPARE(f->OptionCouleur[Vert]->text(), kHorsSelection);
        QCOMPARE(f->Fn_Bilan().NbItemsEcran, 1);
        // Both words are marked, then checked. Il turns red, is locked and loses its highlight,
        // the comment names it, and the screen counts one wrong with a score of 0.
        clique(mot(f, QStringLiteral("Il")));
        clique(mot(f, QStringLiteral("Paul")));
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        EtiqMotSurligne *il = mot(f, QStringLiteral("Il"));
        QVERIFY(il->etat.rouge && il->etat.verrouille && il->etat.surligne < 0);
        QVERIFY(dialogues.last().contains(QStringLiteral("[TEXTE]¬Il -> ne doit pas être surligné.¬")));
        QCOMPARE(f->Fn_Bilan().NbFaux, 1);
        QCOMPARE(f->Fn_Bilan().SommeScores, 0);
    }

    void accessibles()
    {
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                          "<Texte.Exercice>&lt;a&gt;</Texte.Exercice>"}));
        QVERIFY(f);
        // What a screen reader hears: the control's own text when it has one
        // (never a name frozen at creation), else its name; an empty label
        // still says what it is for.
        auto entendu = [](QWidget *w) {
            QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
            return i ? i->text(QAccessible::Name) : QString();
        };
        // Every child widget except the toolkit's own is checked. A label with neither text nor
        // picture must carry a description, any other widget a non-empty accessible name, and a
        // label with text must be heard as exactly that text.
        for (QWidget *w : f->findChildren<QWidget *>()) {
            // the scroll bars of the text box are the toolkit's own
            if (w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QScrollBar *>(w)) continue;
            auto *l = qobject_cast<QLabel *>(w);
            if (l && l->text().isEmpty() && l->pixmap().isNull()) {
                QVERIFY2(!w->accessibleDescription().isEmpty(), qPrintable(w->objectName()));
                continue;
            }
            QVERIFY2(!entendu(w).isEmpty(), qPrintable(w->objectName()));
            if (l && !l->text().isEmpty()) QCOMPARE(entendu(w), l->text());
        }
        // a picture button speaks its tool tip, a captioned one its caption
        QCOMPARE(entendu(f->Btn_Verifier),
                 f->Btn_Verifier->text().isEmpty() ? f->Btn_Verifier->toolTip().trimmed() : f->Btn_Verifier->text());
    }

    // ---- Faults a pupil trips over ----

    // The second click of a double click on "Vérifier" lands on the button that
    // has just appeared at the same place: it is ignored for a moment.
    void doubleClicVerifier_data()
    {
        QTest::addColumn<int>("ecrans");
        // With two screens the button after a check is Suite; with one it is Terminer.
        QTest::newRow("Suite") << 2;
        QTest::newRow("Terminer") << 1;
    }
    // Runs with the real appearance delay. Verifier is clicked only after it has stood longer than
    // the delay. A click and then a double click land on Suite within the delay of its appearing
    // and are ignored, so page 1 stays with its locked word and no result.
    void doubleClicVerifier()
    {
        QFETCH(int, ecrans);
        DefinitDelaiApparition(kDelaiApparitionMs);
        QList<QByteArray> liste;
        for (int i = 0; i < ecrans; ++i)
            liste << "<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                     "<Texte.DelimiteurJaune>N</Texte.DelimiteurJaune><Texte.Exercice>&lt;a&gt; b</Texte.Exercice>";
        FenetreSurligne *f = lance(paquet(liste));
        QVERIFY(f);
        clique(f->Mots[0]);
        QTest::qWait(kDelaiApparitionMs + 100); // "Vérifier" has been there for a while
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QVERIFY(f->Btn_Suite->isVisibleTo(f));
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        QTest::mouseDClick(f->Btn_Suite, Qt::LeftButton);
        // The corrected page is still there.
        QVERIFY(!f->Dechargee());
        QCOMPARE(f->Etiq_PageCourante->text(), QStringLiteral("1"));
        QVERIFY(f->Btn_Suite->isVisibleTo(f) && f->Mots[0]->isVisibleTo(f) && f->Mots[0]->etat.verrouille);
        QVERIFY(!QFile::exists(lancementPath()));
        // A moment later the button works.
        QTest::qWait(kDelaiApparitionMs + 100);
        // After another wait past the delay, the same click moves to page 2, or on the last screen
        // ends the module and writes the result.
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        if (ecrans == 2)
            QCOMPARE(f->Etiq_PageCourante->text(), QStringLiteral("2"));
        else
            QVERIFY(f->Dechargee() && QFile::exists(lancementPath()));
    }

    // The pupils' message window answered by its own keys, in the module.
    void touchesDialogue_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::addColumn<int>("touche");
        QTest::addColumn<bool>("travailGarde"); // the screen goes on as before
        QTest::newRow("abandon Echap") << "abandon" << int(Qt::Key_Escape) << true;
        QTest::newRow("abandon Entree") << "abandon" << int(Qt::Key_Return) << true;
        QTest::newRow("abandon Espace") << "abandon" << int(Qt::Key_Space) << true;
        QTest::newRow("langue au chat Echap") << "passer" << int(Qt::Key_Escape) << true;
        QTest::newRow("langue au chat Entree") << "passer" << int(Qt::Key_Return) << true;
        QTest::newRow("evaluation Entree") << "evaluation" << int(Qt::Key_Return) << true;
        QTest::newRow("evaluation Echap") << "evaluation" << int(Qt::Key_Escape) << false;
        QTest::newRow("commentaire Echap") << "commentaire" << int(Qt::Key_Escape) << true;
    }
    void touchesDialogue()
    {
        QFETCH(QString, fenetre);
        QFETCH(int, touche);
        QFETCH(bool, travailGarde);
        // This test uses the real message window instead of the responder; repondeur.Installe() at
        // the end puts the responder back for later tests.
        DefinitRepondeurDialogue([](const QString &script, QWidget *parent) { return Fn_Dialogue(script, parent); });
        QStringList titres;
        // Polls every 20 ms for the active modal Dialogue, notes its title and presses the row's
        // key on its focused widget. A 21st sighting means the key did nothing, so the dialog is
        // rejected to end the test instead of hanging.
        QTimer clavier;
        clavier.setInterval(20);
        connect(&clavier, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<Dialogue *>(QApplication::activeModalWidget());
            if (!d) return;
            titres << d->windowTitle();
            if (titres.size() > 20) { // the key answers nothing: fail rather than hang
                d->reject();
                return;
            }
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key(touche));
        });
        clavier.start();
        // Only the evaluation row asks for evaluation mode, and only the comment row adds a screen
        // comment about a.
        const bool eval = fenetre == u"evaluation";
        const QByteArray commentaire =
            fenetre == u"commentaire" ? "<Texte.Commentaires>&lt;a&gt; est un nom.</Texte.Commentaires>" : "";
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                          "<Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                          "<Texte.Exercice>&lt;a&gt; &lt;b&gt; c</Texte.Exercice>" +
                          commentaire},
                         false, eval, true));
        // The evaluation warning appears at launch, as the single title shows. Return keeps the
        // run, which starts locked with Verifier shown; Escape refuses it, so no window comes
        // back.
        if (eval) {
            clavier.stop();
            QCOMPARE(titres.size(), 1);
            QCOMPARE(bool(f), travailGarde);
            if (f) QVERIFY(fond->EstVerrouille() && f->Btn_Verifier->isVisibleTo(f));
        } else {
            QVERIFY(f);
            // Otherwise a word is marked and the row's button is pressed. Exactly one dialog must
            // appear and close, the window stays loaded, and its single screen's Suite is tagged
            // Terminer.
            clique(f->Mots[0]);
            if (fenetre == u"abandon")
                QTest::mouseClick(f->Btn_Abandonner, Qt::LeftButton);
            else if (fenetre == u"passer")
                QTest::mouseClick(f->Btn_Passer, Qt::LeftButton);
            else
                QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
            clavier.stop();
            QCOMPARE(titres.size(), 1);
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(!f->Dechargee());
            QCOMPARE(f->Btn_Suite->property("Tag").toString(), QStringLiteral("Terminer"));
            if (fenetre == u"commentaire") {
                QVERIFY(f->Btn_Verifier->isVisibleTo(f)); // one item left to find
            } else {
                // Nothing changed: the marked word stays, the other is not corrected, input goes on.
                QCOMPARE(f->Mots[0]->etat.surligne, int(Jaune));
                // Mots[1] is b, whose correction stays at -1, the value for not yet corrected.
                QCOMPARE(f->Mots[1]->etat.correction, -1);
                QVERIFY(f->ExerciceEnCours() && f->Btn_Verifier->isVisibleTo(f) && !f->Btn_Suite->isVisibleTo(f));
            }
        }
        repondeur.Installe();
    }

    // A file element that is empty or names no member leaves its button off
    // and counts no help call.
    void fichiersAbsents_data()
    {
        QTest::addColumn<QByteArray>("nom");
        QTest::addColumn<bool>("actif");
        // An empty element, a missing member, and "." naming the package folder itself all leave
        // Aide off; only aide.rtf, which every package carries, turns it on.
        QTest::newRow("vide") << QByteArray() << false;
        QTest::newRow("absent") << QByteArray("absent.rtf") << false;
        QTest::newRow("dossier du paquet") << QByteArray(".") << false;
        QTest::newRow("present") << QByteArray("aide.rtf") << true;
    }
    void fichiersAbsents()
    {
        QFETCH(QByteArray, nom);
        QFETCH(bool, actif);
        // The help element gets the row's name. The two sound elements get it only in inactive
        // rows and stay empty when the help file exists, so Btn_ConsigneOrale is off in every row.
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                          "<Texte.DelimiteurJaune>N</Texte.DelimiteurJaune><Texte.Exercice>&lt;a&gt;</Texte.Exercice>"
                          "<Data.AideRTF.Fichier>" +
                          nom +
                          "</Data.AideRTF.Fichier>"
                          "<Data.AideSonore.Fichier>" +
                          (actif ? QByteArray() : nom) +
                          "</Data.AideSonore.Fichier>"
                          "<Data.ConsigneSonore.Fichier>" +
                          (actif ? QByteArray() : nom) + "</Data.ConsigneSonore.Fichier>"}));
        QVERIFY(f);
        QCOMPARE(f->Btn_Aide->isEnabled(), actif);
        QVERIFY(!f->Btn_ConsigneOrale->isEnabled());
        // Two clicks on Aide count twice when it is enabled and not at all when it is disabled,
        // since a disabled button takes no clicks.
        QTest::mouseClick(f->Btn_Aide, Qt::LeftButton);
        QTest::mouseClick(f->Btn_Aide, Qt::LeftButton);
        clique(f->Mots[0]);
        // Marking, checking and Suite end the single screen, which writes the result record read
        // below.
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        const QString r = Fn_ChargeScript(lancementPath());
        // The record counts 2 help calls and notes the call only in the row where the button
        // worked; otherwise it shows 0 and no note.
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.NB_AIDES]"), r), QString::number(actif ? 2 : 0));
        QCOMPARE(r.contains(QStringLiteral("L'aide a été appelée")), actif);
    }

    // Names in the document never reach outside the unpack folder.
    void fichiersHorsPaquet_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("montre");
        // Thirty "../" steps followed by the suite folder's path without its leading slash.
        // Resolved from any folder less than thirty levels deep, this relative name reaches
        // secret.rtf outside the package.
        QTest::newRow("remonte") << QString(QStringLiteral("../").repeated(30) + tmp.path().mid(1) +
                                            QStringLiteral("/secret.rtf"))
                                 << false;
        QTest::newRow("absolu") << tmp.path() + QStringLiteral("/secret.rtf") << false;
        // A backslash and different letter case naming the member docs/secret.rtf, which must
        // still be found and shown.
        QTest::newRow("membre, casse et \\") << QStringLiteral("Docs\\SECRET.RTF") << true;
    }
    void fichiersHorsPaquet()
    {
        QFETCH(QString, nom);
        QFETCH(bool, montre);
        QFile secret(tmp.path() + QStringLiteral("/secret.rtf"));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("{\\rtf1 SECRET\\par}");
        secret.close();
        // The picture name is the same name with secret.rtf swapped for secret.png in any case:
        // "Docs\\SECRET.RTF" becomes "Docs\\secret.png".
        const QString image =
            QString(nom).replace(QStringLiteral("secret.rtf"), QStringLiteral("secret.png"), Qt::CaseInsensitive);
        QFile png(tmp.path() + QStringLiteral("/secret.png"));
        QVERIFY(png.open(QIODevice::WriteOnly));
        png.write(Fn_ImagePng(200, 100));
        png.close();
        // An explication screen naming both files; the package carries member copies under docs/.
        // The RTF box is visible in every row, but SECRET appears in it, and the preview is shown,
        // only for the member row.
        FenetreSurligne *f = lance(paquet({"<Data.TypePage>Explication</Data.TypePage>"
                                           "<Data.Explication.Fichier>" +
                                           nom.toUtf8() +
                                           "</Data.Explication.Fichier>"
                                           "<Data.ImageFichier>" +
                                           image.toUtf8() + "</Data.ImageFichier>"},
                                          false, false, true, true, QByteArray(), QByteArray(),
                                          {{QStringLiteral("docs/secret.rtf"), "{\\rtf1 SECRET\\par}"},
                                           {QStringLiteral("docs/secret.png"), Fn_ImagePng(200, 100)}}));
        QVERIFY(f);
        QVERIFY(f->AfficheRTF->isVisibleTo(f));
        QCOMPARE(f->AfficheRTF->toPlainText().contains(QStringLiteral("SECRET")), montre);
        QCOMPARE(f->apercu->isVisibleTo(f), montre);
    }

    // Meta.xml fills the descriptive keys only, each on its own line.
    void metaSansCleForgee()
    {
        // A Meta.xml that carries key-like text: a description with CR, LF, bracketed result keys
        // and a &#172; entity, result keys placed in its descriptive sections, and a lower-case
        // bilan key.
        const QByteArray meta =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Lexorama><rdf:RDF><DC.Title>Le son [an]</DC.Title>"
            "<DC.Description>Les noms&#13;&#10;[BILAN.SCORE]100\n[BILAN.NB_JUSTES]9&#172;fin</DC.Description>"
            "<BILAN.SCORE>100</BILAN.SCORE></rdf:RDF>"
            "<Exe><EXE.Livre>Livre&#10;1</EXE.Livre><BILAN.NB_ITEMS>7</BILAN.NB_ITEMS></Exe>"
            "<Vie><bilan.rapport_rtf>faux</bilan.rapport_rtf><VIE.Etat>ok</VIE.Etat></Vie></Lexorama>\n";
        FenetreSurligne *f = lance(
            paquet({"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                    "<Texte.DelimiteurJaune>N</Texte.DelimiteurJaune><Texte.Exercice>&lt;a&gt; b</Texte.Exercice>"},
                   false, false, true, true, QByteArray(), meta));
        QVERIFY(f);
        // Passer, then Suite, ends the single screen, so the record is written with no item found.
        QTest::mouseClick(f->Btn_Passer, Qt::LeftButton);
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        const QString r = Fn_ChargeScript(lancementPath());
        // The 22 keys, one per line, in their order, and no key anywhere else.
        QStringList lignes = r.split(QStringLiteral("\r\n"));
        // The record is compared line by line with the model record. Both end with CRLF, so
        // splitting leaves an empty last entry, which is removed from each before the keys are
        // checked.
        QStringList cles = Bilan::Fn_ModeleBilan().split(QStringLiteral("\r\n"));
        QCOMPARE(lignes.size(), cles.size());
        QCOMPARE(cles.takeLast(), QString());
        QCOMPARE(lignes.takeLast(), QString());
        for (int i = 0; i < cles.size(); ++i) {
            QVERIFY2(lignes[i].startsWith(cles[i]), qPrintable(lignes[i]));
            // Each key occurs exactly once in the whole record, so no key reached it through a
            // value.
            QCOMPARE(r.count(cles[i]), 1);
        }
        // Result keys come from the run, not from Meta.xml: score "000", one item, none right.
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.SCORE]"), r), QStringLiteral("000"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.NB_ITEMS]"), r), QStringLiteral("1"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.NB_JUSTES]"), r), QStringLiteral("0"));
        // In the description, the CR LF pair gives two spaces, and the newline and the &#172;
        // entity one space each. Square brackets turn into parentheses, so nothing in it reads as
        // a key.
        QCOMPARE(Fn_LitValeur(QStringLiteral("[DC.DESCRIPTION]"), r),
                 QStringLiteral("Les noms  (BILAN.SCORE)100 (BILAN.NB_JUSTES)9 fin"));
        // The entity newline in a descriptive value becomes a space too: "Livre&#10;1" reads
        // "Livre 1".
        QCOMPARE(Fn_LitValeur(QStringLiteral("[EXE.LIVRE]"), r), QStringLiteral("Livre 1"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[VIE.ETAT]"), r), QStringLiteral("ok"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[DC.TITLE]"), r), QStringLiteral("Le son [an]")); // not a key: kept
        // The lower-case key from the Vie section does not carry its value into the record.
        QVERIFY(!Fn_LitValeur(QStringLiteral("[BILAN.RAPPORT_RTF]"), r).contains(QStringLiteral("faux")));
    }

    // Only Ecran elements are screens.
    void seulementLesEcrans()
    {
        // A hand-written document with a Commentaire element between two Ecran elements. Only the
        // two screens count, so pages read "/2", and page 2, reached by Suite from the
        // explication, is the last one, with one word.
        FenetreSurligne *f =
            lance(paquet({}, false, false, true, true,
                         "<Exercice><Parametres/><Liste_Ecrans>"
                         "<Ecran><Data.TypePage>Explication</Data.TypePage></Ecran>"
                         "<Commentaire>version 2</Commentaire>"
                         "<Ecran><Data.TypePage>Exercice</Data.TypePage><Texte.Exercice>a</Texte.Exercice></Ecran>"
                         "</Liste_Ecrans></Exercice>"));
        QVERIFY(f);
        QCOMPARE(f->Etiq_NbPages->text(), QStringLiteral("/2"));
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        QCOMPARE(f->Etiq_PageCourante->text(), QStringLiteral("2"));
        QCOMPARE(f->Btn_Suite->property("Tag").toString(), QStringLiteral("Terminer"));
        QCOMPARE(f->Mots.size(), 1);
    }

    // The module shows its splash at start-up, without waiting for it.
    void splashAuDemarrage()
    {
        // The launch must take under 1.5 s. The splash must be a visible, parentless top-level
        // window naming the application; when several match, the last one found is kept.
        QElapsedTimer t;
        t.start();
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Texte.Exercice>a</Texte.Exercice>"}));
        QVERIFY(f);
        QVERIFY(t.elapsed() < 1500);
        frmSplash *s = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<frmSplash *>(w); c && c->isVisible()) s = c;
        QVERIFY(s);
        QVERIFY(!s->parentWidget());
        QCOMPARE(s->Lbl_Module->text(), QCoreApplication::applicationName());
        s->close();
    }

    // A word shows its highlight on its whole box, and a thin black frame
    // once it is checked and locked.
    void aspectMot()
    {
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                          "<Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                          "<Texte.Exercice>&lt;chat&gt; &lt;rat&gt;</Texte.Exercice>"}));
        QVERIFY(f);
        EtiqMotSurligne *m = f->Mots[0];
        // Before marking, the top-left pixel is the window's background. After marking, the
        // corners and the pixel one in from the edge all take the colour's highlight. After
        // checking, the corners are black while (1,1) is not, so the frame is one pixel wide.
        const QImage avant = m->grab().toImage();
        QCOMPARE(avant.pixelColor(0, 0), f->palette().color(QPalette::Window));
        clique(m);
        QVERIFY(m->etat.surligne >= 0);
        const QImage marque = m->grab().toImage();
        for (const QPoint &p : {QPoint(0, 0), QPoint(1, 1), QPoint(marque.width() - 1, marque.height() - 1)})
            QCOMPARE(marque.pixelColor(p), Fn_Couleurs()[m->etat.surligne].surligne);
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QVERIFY(m->etat.verrouille);
        const QImage verifie = m->grab().toImage();
        QCOMPARE(verifie.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(verifie.pixelColor(verifie.width() - 1, verifie.height() - 1), QColor(Qt::black));
        QVERIFY(verifie.pixelColor(1, 1) != QColor(Qt::black));
    }

    // A text just under the package limit: every word is there and counted,
    // those on the window shown, those below it hidden (nobody can see,
    // click or reach them), and they come back when the text gets smaller.
    void texteLong()
    {
        QByteArray t;
        // Each sentence is 36 bytes and holds one item, so the text ends less than 36 bytes past
        // kCaracteresChampMax - 100.
        while (t.size() < kCaracteresChampMax - 100)
            t += "Le &lt;chat&gt; dort sur le tapis. \n";
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                          "<Texte.DelimiteurJaune>N</Texte.DelimiteurJaune><Texte.Exercice>" +
                          t + "</Texte.Exercice>"}));
        QVERIFY(f);
        const int phrases = int(t.count("chat"));
        // Each sentence makes six word labels, with "tapis." kept whole because no mark precedes
        // its full stop.
        QCOMPARE(f->Mots.size(), 6 * phrases);
        QCOMPARE(f->Fn_Bilan().NbItemsEcran, phrases);
        // Counts the shown words and skips hidden ones. It returns -1 as soon as a shown word
        // begins at or below the window's bottom edge.
        auto vus = [f] {
            int n = 0;
            for (EtiqMotSurligne *m : f->Mots) {
                if (m->isHidden()) continue;
                ++n;
                if (m->y() >= f->height()) return -1; // shown below the window
            }
            return n;
        };
        // At the start the first word is shown and the last hidden. Ctrl+Plus enlarges the text so
        // fewer words fit, and Ctrl+Minus brings back exactly the first count.
        const int avant = vus();
        QVERIFY2(avant > 20 && avant < 2000, qPrintable(QString::number(avant)));
        QVERIFY(!f->Mots.first()->isHidden() && f->Mots.last()->isHidden());
        QTest::keyClick(f->Mots.first(), Qt::Key_Plus, Qt::ControlModifier);
        const int plusGrand = vus();
        QVERIFY2(plusGrand > 0 && plusGrand < avant, qPrintable(QString::number(plusGrand)));
        QTest::keyClick(f->Mots.first(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(vus(), avant);
    }

    // A word and the punctuation glued to it after a mark are side by side.
    void motsColles()
    {
        FenetreSurligne *f =
            lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                          "<Texte.Exercice>Une &lt;soupe&gt;. chaude</Texte.Exercice>"}));
        QVERIFY(f);
        // Four labels: Une, soupe, the full stop that follows soupe's mark, and chaude.
        QCOMPARE(f->Mots.size(), 4);
        // debut and fin measure the drawn text rather than the label box, so margins cannot hide
        // or fake a gap.
        auto debut = [](EtiqMotSurligne *m) { return m->x() + m->contentsRect().left(); };
        auto fin = [&](EtiqMotSurligne *m) { return debut(m) + QFontMetrics(m->font()).horizontalAdvance(m->text()); };
        EtiqMotSurligne *soupe = mot(f, QStringLiteral("soupe")), *point = mot(f, QStringLiteral("."));
        QCOMPARE(point->y(), soupe->y());
        QCOMPARE(debut(point), fin(soupe));
        // A space still separates words ended by a space.
        QVERIFY(debut(soupe) - fin(mot(f, QStringLiteral("Une"))) >= 3);
    }

    // A record that cannot be written: the pupil is told, no result is left.
    void resultatNonEcrit()
    {
        FenetreSurligne *f = lance(paquet({"<Data.TypePage>Explication</Data.TypePage>"}));
        QVERIFY(f);
        // A folder made at the handoff path stops the record from being written. Suite on the
        // explication ends the module with exactly one dialog telling the pupil, and the folder is
        // left as it was, then removed here.
        QVERIFY(QDir().mkdir(lancementPath())); // the handoff path can no longer take a file
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        QVERIFY(f->Dechargee());
        QCOMPARE(dialogues.size(), 1);
        QVERIFY(dialogues.last().contains(
            QStringLiteral("[TEXTE]Le résultat de cet exercice n'a pas pu être enregistré.")));
        QVERIFY(QFileInfo(lancementPath()).isDir());
        QVERIFY(QDir().rmdir(lancementPath()));
    }

    // A long instruction moves the rule down on its own screen only.
    void consigneLongue_data()
    {
        QTest::addColumn<QByteArray>("suivant");
        QTest::newRow("exercice") << QByteArray(
            "<Data.TypePage>Exercice</Data.TypePage><Texte.Consigne>Court.</Texte.Consigne>"
            "<Texte.Exercice>a</Texte.Exercice>");
        QTest::newRow("explication") << QByteArray("<Data.TypePage>Explication</Data.TypePage>"
                                                   "<Data.Explication.Fichier>aide.rtf</Data.Explication.Fichier>");
    }
    void consigneLongue()
    {
        QFETCH(QByteArray, suivant);
        // The design place, as a first screen shows it.
        FenetreSurligne *f = lance(paquet({suivant}));
        QVERIFY(f);
        // The first launch records where the rule, the RTF box and the first word sit when this
        // kind of screen comes first. cleanup ends it before the second package, whose first
        // screen has a six-line instruction.
        const QRect regle = f->LigneConsigne->geometry();
        const QRect document = f->AfficheRTF->geometry();
        const int premierMot = f->Mots.isEmpty() ? 0 : f->Mots[0]->y();
        cleanup();
        f = lance(
            paquet({"<Data.TypePage>Exercice</Data.TypePage><Texte.Consigne>" + QByteArray("Une ligne.\n").repeated(6) +
                        "</Texte.Consigne><Texte.Exercice>a</Texte.Exercice>",
                    suivant}));
        QVERIFY(f);
        // The long instruction pushes the rule down by more than 20 pixels. Verifier with nothing
        // marked, then Suite, reach screen 2, whose rule must sit exactly where it did in the
        // first launch.
        QVERIFY(f->LigneConsigne->y() > regle.y() + 20);
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        QCOMPARE(f->Etiq_PageCourante->text(), QStringLiteral("2"));
        QCOMPARE(f->LigneConsigne->geometry(), regle);
        // The RTF box and the first word are compared only where this kind of screen has them.
        if (f->AfficheRTF->isVisibleTo(f)) QCOMPARE(f->AfficheRTF->geometry(), document);
        if (!f->Mots.isEmpty()) QCOMPARE(f->Mots[0]->y(), premierMot);
    }

    // The real program: no argument, or a handoff file that does not exist.
    void processusSansLancement_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("sans argument") << QStringList{};
        QTest::newRow("fichier absent") << QStringList{tmp.path() + QStringLiteral("/rien.dat")};
    }
    void processusSansLancement()
    {
        QFETCH(QStringList, arguments);
        // The built module program runs as a real process. It must exit with code 0 within 20 s,
        // and the missing handoff file must not have been created.
        QProcess p;
        p.start(QStringLiteral(LX_MODULE_SURLIGNE), arguments);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!QFile::exists(tmp.path() + QStringLiteral("/rien.dat")));
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc file is included because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(SurligneFenetre)
#include "surligne_fenetre.moc"
