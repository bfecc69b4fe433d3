// The highlighting module in a classroom: the window at any screen size, the
// text size of the pupil, the keyboard alone and touch alone.
#include "exercise_shell/ui/CadreFocus.h"
#include "exercise_shell/ui/ContourVerdict.h"
#include "exercise_shell/ui/Exercice.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/ui/Fond.h"
#include "exercises/surligne/FenetreSurligne.h"
#include "common/ui/GlobalLexorama.h"
#include "exercise_shell/ui/Module.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"
#include "exercise_shell/core/TailleTexte.h"
#include <QPointingDevice>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Runs the real highlighting window on a two-screen package. Screen one has 7 nouns, 3 verbs,
// yellow and red buttons and a picture; screen two has one noun. Each test launches through lance,
// and cleanup closes the window and resets both scales.
class SurligneClasse : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // A QPointer becomes null once the window is destroyed, so cleanup closes only a window that
    // still exists.
    QPointer<Fond> fond;

    QString paquet()
    {
        // The < and > marks are escaped because the screens are XML fragments, while { } need no
        // escape. The 7 nouns and 3 verbs of screen one plus the noun of screen two make the 11
        // right answers expected at the end.
        const QList<QByteArray> ecrans = {
            "<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
            "<Texte.Consigne>Surligne les noms en jaune et les verbes en rouge.</Texte.Consigne>"
            "<Texte.DelimiteurJaune>noms</Texte.DelimiteurJaune><Texte.DelimiteurRouge>verbes</Texte.DelimiteurRouge>"
            "<Data.ImageFichier>large.png</Data.ImageFichier>"
            "<Texte.Exercice>Le &lt;chat&gt; {mange} la &lt;souris&gt; dans la &lt;cuisine&gt; pendant que le "
            "&lt;chien&gt; {dort} sur le &lt;tapis&gt; du &lt;salon&gt;.\nLa &lt;nuit&gt; {tombe}.</Texte.Exercice>",
            "<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
            "<Texte.Consigne>Surligne les noms.</Texte.Consigne><Texte.DelimiteurJaune>noms</Texte.DelimiteurJaune>"
            "<Texte.Exercice>Un &lt;essai&gt; court.</Texte.Exercice>"};
        QList<QPair<QString, QByteArray>> membres;
        // The picture named by Data.ImageFichier is packed alongside, 300 by 200.
        membres << qMakePair(QStringLiteral("Lx_Exercice.xml"), Fn_DocumentExercice(ecrans))
                << qMakePair(QStringLiteral("Meta.xml"), Fn_MetaXml(QStringLiteral("En classe")))
                << qMakePair(QStringLiteral("large.png"), Fn_ImagePng(300, 200));
        const QString zip = tmp.path() + QStringLiteral("/classe.zip");
        EcritZip(zip, membres);
        return zip;
    }
    FenetreSurligne *lance(double echelle)
    {
        // Each launch writes a fresh package and launch script, and echelle is the scale the
        // window opens at.
        const QString script = EcritLancement(paquet());
        fond = DemarreModule(
            script, [] { return new FenetreSurligne; }, echelle);
        // Null when the module did not start.
        return fond ? fond->findChild<FenetreSurligne *>() : nullptr;
    }
    // Every visible control of the window, by name, with its place.
    static QMap<QString, QRect> places(FenetreSurligne *f)
    {
        QMap<QString, QRect> r;
        // Only named direct children of the window are kept, because their geometry is already in
        // the window's coordinates.
        for (QWidget *w : f->findChildren<QWidget *>())
            if (!w->objectName().isEmpty() && w->isVisibleTo(f) && w->parentWidget() == f)
                // where its content stands (a word's text, inside its border)
                r.insert(w->objectName(), QRect(w->geometry().topLeft() + QPoint(w->contentsRect().left(), 0),
                                                w->contentsRect().size()));
        return r;
    }

private slots:
    void initTestCase()
    {
        PrepareEnvironnementTest(tmp.path());
        // Every dialogue gets the answer "gauche" at once, so none waits for a user.
        DefinitRepondeurDialogue([](const QString &, QWidget *) { return QStringLiteral("gauche"); });
    }
    void cleanup()
    {
        // Closes the window, lets the pending deletions run, then restores scale 1 and removes the
        // saved text-size file, so each test starts from the same sizes.
        if (fond) fond->FermeDefinitivement();
        QCoreApplication::processEvents();
        DefinitEchelle(1);
        DefinitEchelleTexte(1);
        QFile::remove(Fn_FichierEchelleTexte());
    }

    // At scale 2 every control stands at twice its place at scale 1.
    void echelleDouble()
    {
        // Launches at scale 1 and records places, the window size and two fonts, then closes and
        // relaunches at scale 2 to compare.
        FenetreSurligne *f = lance(1);
        QVERIFY(f);
        const QMap<QString, QRect> un = places(f);
        const QSize taille1 = f->size();
        const double points1 = f->Mots.at(1)->font().pointSizeF();
        const double consigne1 = f->etiqConsigne->font().pointSizeF();
        fond->FermeDefinitivement();
        QCoreApplication::processEvents();
        f = lance(2);
        QVERIFY(f);
        const QMap<QString, QRect> deux = places(f);
        // The window size must double exactly, while control places allow 1 pixel and sizes 2
        // pixels for rounding.
        QCOMPARE(f->size(), taille1 * 2);
        QCOMPARE(deux.keys(), un.keys());
        QVERIFY(un.size() > 20); // words, colour buttons, icons, picture...
        // Screen one's text has more than 20 words, so the words deep in the text are compared and
        // not only the first ones.
        QVERIFY(un.contains(QStringLiteral("EtiqMot_20")));
        QVERIFY(un.contains(QStringLiteral("aperçu")));
        for (auto it = un.cbegin(); it != un.cend(); ++it) {
            const QRect a = it.value(), b = deux.value(it.key());
            const QString quoi =
                it.key() + QStringLiteral(" %1,%2 -> %3,%4").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y());
            QVERIFY2(qAbs(b.x() - 2 * a.x()) <= 1 && qAbs(b.y() - 2 * a.y()) <= 1, qPrintable(quoi));
            QVERIFY2(qAbs(b.width() - 2 * a.width()) <= 2 && qAbs(b.height() - 2 * a.height()) <= 2,
                     qPrintable(quoi + QStringLiteral(" size %1x%2 -> %3x%4")
                                           .arg(a.width())
                                           .arg(a.height())
                                           .arg(b.width())
                                           .arg(b.height())));
        }
        // fonts follow the scale
        QCOMPARE(f->Mots.at(1)->font().pointSizeF(), 2 * points1);
        QCOMPARE(f->etiqConsigne->font().pointSizeF(), 2 * consigne1);
    }

    // The scale that fits a screen keeps the design's proportions.
    void echelleEcran_data()
    {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<QSize>("fenetre");
        // The window keeps the kLargeur:kHauteur proportions. On 4:3 and 5:4 screens the width
        // sets the scale (1280 wide gives 958 high); on wide screens the height does (1080 high
        // gives 1444 wide).
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(1024, 766);
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QSize(1280, 958);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1444, 1080);
        QTest::newRow("3840x2160") << QSize(3840, 2160) << QSize(2887, 2160);
    }
    void echelleEcran()
    {
        QFETCH(QSize, ecran);
        QFETCH(QSize, fenetre);
        // The fitted scale is set for the whole program, so Tw gives the window's pixel size at
        // that scale. Cleanup restores scale 1.
        DefinitEchelle(Fn_EchelleAjustee(ecran, Exercice::kLargeur, Exercice::kHauteur));
        const QSize obtenu(Tw(Exercice::kLargeur), Tw(Exercice::kHauteur));
        // Allows 1 pixel of rounding, and the window must never be larger than the screen.
        QVERIFY2(qAbs(obtenu.width() - fenetre.width()) <= 1 && qAbs(obtenu.height() - fenetre.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(obtenu.width()).arg(obtenu.height())));
        QVERIFY(obtenu.width() <= ecran.width() && obtenu.height() <= ecran.height());
    }

    // Ctrl + enlarges the reading texts, the words keep reading order and
    // the next run of the session starts with the same size.
    void tailleTexte()
    {
        // Opens at scale 1 so that only the text scale changes.
        FenetreSurligne *f = lance(1);
        QVERIFY(f);
        // The word's font and width are taken before two Ctrl + presses. Each press moves the text
        // scale by 0.25, so 1 becomes 1.5, and one Ctrl - brings it to 1.25.
        EtiqMotSurligne *m = f->Mots.at(3);
        const QFont avant = m->font();
        const int largeur = m->width();
        QTest::keyClick(f->Mots.at(0), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(f->Mots.at(0), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(Fn_EchelleTexte(), 1.5);
        // Thresholds below 1.5 leave room for rounding of the font and the width.
        QVERIFY(m->font().pointSizeF() > avant.pointSizeF() * 1.4);
        QVERIFY(m->width() > largeur * 1.3);
        // After the reflow each word must come after the previous one, lower down or further right
        // on the same top, and stay inside the window.
        for (int i = 1; i < f->Mots.size(); ++i) {
            const QRect a = f->Mots[i - 1]->geometry(), b = f->Mots[i]->geometry();
            // texts in reading order
            QVERIFY(b.top() > a.top() || (b.top() == a.top() && b.left() > a.left()));
            QVERIFY(b.right() < f->width());
        }
        fond->FermeDefinitivement();
        QCoreApplication::processEvents();
        // Resetting the scale only in memory shows that the 1.5 found at the next launch comes
        // from the saved file.
        DefinitEchelleTexte(1);
        f = lance(1);
        QCOMPARE(Fn_EchelleTexte(), 1.5);
        QTest::keyClick(f->Mots.at(0), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(Fn_EchelleTexte(), 1.25);
    }

    // The whole exercise to "Terminer" without the mouse: colours, words,
    // check and going on from the keyboard, the focus always shown.
    void clavierSeul()
    {
        // Keyboard only: focus moves with Tab, and every choice is made with Space.
        FenetreSurligne *f = lance(1);
        QVERIFY(f);
        // The window must be active for key clicks to reach the focused widget.
        fond->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fond));
        // The focus frame must surround the focused widget after every Tab.
        auto *cadre = f->findChild<CadreFocus *>();
        QVERIFY(cadre);

        auto focus = [] { return QApplication::focusWidget(); };
        // Keys go to the focused widget, or to the window when nothing has focus.
        auto touche = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QWidget *w = focus() ? focus() : f;
            QTest::keyClick(w, Qt::Key(k), m);
        };
        // One pass of Tab through the window: picks `couleur` and marks its words.
        auto passe = [&](const QString &couleur, const QString &etiquette) {
            bool choisie = false;
            // Allows at most 200 Tab presses before failing. Space on a word twice would clear it,
            // so each pass marks only its own tag's words, once.
            for (int i = 0; i < 200; ++i) {
                touche(Qt::Key_Tab);
                QWidget *w = focus();
                QVERIFY(w);
                QVERIFY(cadre->isVisible() && cadre->geometry().contains(QRect(w->mapTo(f, QPoint()), w->size())));
                // Space checks the colour button, and only words met after it in this pass are
                // marked.
                if (auto *b = qobject_cast<QPushButton *>(w); b && b->text() == couleur) {
                    touche(Qt::Key_Space);
                    QVERIFY(b->isChecked());
                    choisie = true;
                } else if (auto *m = qobject_cast<EtiqMotSurligne *>(w); m && choisie) {
                    if (m->etat.etiquette == etiquette) touche(Qt::Key_Space);
                    if (m == f->Mots.last()) return;
                }
            }
            QFAIL("the words were not reached");
        };
        // Screen one needs both the nouns and the verbs pass, screen two only nouns.
        for (int ecran = 0; ecran < 2; ++ecran) {
            passe(QStringLiteral("noms"), QStringLiteral("j"));
            if (ecran == 0) passe(QStringLiteral("verbes"), QStringLiteral("r"));
            // a word marked by mistake, then unmarked
            QTest::keyClick(f->Mots.first(), Qt::Key_Space);
            QVERIFY(f->Mots.first()->etat.surligne >= 0);
            // A second Space with the same pen clears the word again, because marking is a toggle.
            QTest::keyClick(f->Mots.first(), Qt::Key_Space);
            QCOMPARE(f->Mots.first()->etat.surligne, -1);
            // on to the check button, in reading order after the words
            f->Mots.last()->setFocus();
            touche(Qt::Key_Tab);
            QCOMPARE(focus(), static_cast<QWidget *>(f->Btn_Verifier));
            touche(Qt::Key_Space);
            // The check must find every item right. Focus then moves to Btn_Suite, whose Tag reads
            // Terminer on the last screen.
            QCOMPARE(f->Fn_Bilan().NbJustesEcran, f->Fn_Bilan().NbItemsEcran);
            QCOMPARE(focus(), static_cast<QWidget *>(f->Btn_Suite));
            QCOMPARE(f->Btn_Suite->property("Tag").toString(),
                     ecran == 0 ? QStringLiteral("Suite") : QStringLiteral("Terminer"));
            touche(Qt::Key_Space);
        }
        // After Terminer the module writes its record to the launch path: 10 right on screen one
        // plus 1 on screen two gives 11, with no wrong marks.
        QVERIFY(f->Dechargee());
        const QString resultat = Fn_ChargeScript(Fn_CheminLancementTest());
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.NB_JUSTES]"), resultat), QStringLiteral("11"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.NB_FAUX]"), resultat), QStringLiteral("0"));
    }

    // The same with the finger: taps on the colours, the words, the buttons.
    void toucher()
    {
        FenetreSurligne *f = lance(1);
        QVERIFY(f);
        // Each tap is a touch press and release sent to the top-level window at the widget's
        // point.
        QPointingDevice *doigt = QTest::createTouchDevice();
        // The default point (-1, -1) stands for the widget's centre.
        auto tape = [&](QWidget *w, QPoint p = QPoint(-1, -1)) {
            if (p.x() < 0) p = w->rect().center();
            const QPoint dansFenetre = w->mapTo(w->window(), p);
            QTest::touchEvent(w->window(), doigt).press(0, dansFenetre, w->window());
            QTest::touchEvent(w->window(), doigt).release(0, dansFenetre, w->window());
            QCoreApplication::processEvents();
        };
        auto couleur = [&](const QString &nom) {
            // Finds a colour button by its caption, or returns null when no button has it.
            for (QPushButton *b : f->OptionCouleur)
                if (b->text() == nom) return b;
            return static_cast<QPushButton *>(nullptr);
        };
        for (int ecran = 0; ecran < 2; ++ecran) {
            for (const auto &[nom, etiquette] : {std::pair{QStringLiteral("noms"), QStringLiteral("j")},
                                                 std::pair{QStringLiteral("verbes"), QStringLiteral("r")}}) {
                QPushButton *b = couleur(nom);
                // A hidden button is skipped, such as the verbs button on screen two, which has no
                // red category.
                if (!b || !b->isVisible()) continue;
                tape(b);
                QVERIFY(b->isChecked());
                for (EtiqMotSurligne *m : f->Mots)
                    if (m->etat.etiquette == etiquette) tape(m);
            }
            // a tap just beside a small word still takes it (targets of 9 mm)
            EtiqMotSurligne *petit = nullptr;
            // Looks for an unmarked word narrower than the minimum target less 4 pixels, on the
            // same row as the word before it and more than 3 pixels away from it. A tap 2 pixels
            // to its left then falls in that gap. The last such word is kept.
            for (int i = 1; i < f->Mots.size(); ++i) {
                EtiqMotSurligne *m = f->Mots[i];
                if (m->etat.etiquette.isEmpty() && m->width() < Tw(TexteMots::kCibleMinTw) - 4 &&
                    m->y() == f->Mots[i - 1]->y() && m->x() - f->Mots[i - 1]->geometry().right() > 3)
                    petit = m;
            }
            // The tap in the gap must mark the word, and a tap on the word itself clears it again.
            // When no such word exists, this step is skipped.
            if (petit) {
                tape(f, QPoint(petit->x() - 2, petit->geometry().center().y()));
                QVERIFY(petit->etat.surligne >= 0);
                tape(petit);
                QCOMPARE(petit->etat.surligne, -1);
            }
            // After the check every item must be right, and Suite must be shown before it is
            // tapped.
            tape(f->Btn_Verifier);
            QCOMPARE(f->Fn_Bilan().NbJustesEcran, f->Fn_Bilan().NbItemsEcran);
            QVERIFY(f->Btn_Suite->isVisible());
            tape(f->Btn_Suite);
        }
        // Same total as the keyboard run: 11 right.
        QVERIFY(f->Dechargee());
        const QString resultat = Fn_ChargeScript(Fn_CheminLancementTest());
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.NB_JUSTES]"), resultat), QStringLiteral("11"));
    }

    // The chosen colour is pushed in inside a thick black frame that grows with
    // the scale; the others are raised, with no black edge. A word marked in
    // the wrong colour is outlined in red when checked.
    void couleurChoisie_data()
    {
        QTest::addColumn<double>("echelle");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
    }
    void couleurChoisie()
    {
        // Runs at scales 1 and 2 to show that the frame grows with the scale.
        QFETCH(double, echelle);
        FenetreSurligne *f = lance(echelle);
        QVERIFY(f);
        // OptionCouleur is indexed by colour, so Jaune is the nouns button and Rouge the verbs
        // button in this package.
        auto *noms = static_cast<BoutonCouleur *>(f->OptionCouleur[Jaune]);
        auto *verbes = static_cast<BoutonCouleur *>(f->OptionCouleur[Rouge]);
        QVERIFY(noms->isVisible() && verbes->isVisible());
        // The frame thickness is kCadre times the scale, rounded: 5 pixels at 1, 10 at 2.
        const int e = BoutonCouleur::Fn_Cadre();
        QCOMPARE(e, int(std::lround(BoutonCouleur::kCadre * echelle)));
        auto regarde = [&](BoutonCouleur *choisi, BoutonCouleur *autre) {
            QVERIFY(choisi->isChecked() && !autre->isChecked());
            // On the middle row, the first, middle and last frame columns from each side must be
            // black on the chosen button and not black on the other. The top edge at e - 1 must be
            // black too, and column e lies past the frame.
            const QImage a = choisi->grab().toImage(), b = autre->grab().toImage();
            const int h = a.height() / 2;
            for (int x : {0, e / 2, e - 1}) {
                QCOMPARE(a.pixelColor(x, h), QColor(Qt::black));
                QCOMPARE(a.pixelColor(a.width() - 1 - x, h), QColor(Qt::black));
                QVERIFY(b.pixelColor(x, h) != QColor(Qt::black));
            }
            QCOMPARE(a.pixelColor(a.width() / 2, e - 1), QColor(Qt::black));
            QVERIFY(a.pixelColor(e, h) != QColor(Qt::black)); // the frame ends there
        };
        regarde(noms, verbes); // the instruction names the nouns first
        // Clicking the verbs button moves the pen to red, so the two frames swap.
        QTest::mouseClick(verbes, Qt::LeftButton);
        regarde(verbes, noms);
        // a noun marked as a verb: red round it as the check judges it
        EtiqMotSurligne *nom = nullptr;
        for (EtiqMotSurligne *m : f->Mots)
            if (m->etat.etiquette == QLatin1String("j")) {
                nom = m;
                break;
            }
        QVERIFY(nom);
        // With the red pen the noun gets the wrong colour, and the check counts it as 1 wrong.
        QTest::mouseClick(nom, Qt::LeftButton);
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QCOMPARE(f->Fn_Bilan().NbFauxEcran, 1);
        ContourVerdict *rouge = nullptr;
        // Keeps the outline aimed at this word; it must use the failure colour and cover the word.
        for (ContourVerdict *c : f->findChildren<ContourVerdict *>())
            if (c->Cible() == nom) rouge = c;
        QVERIFY(rouge);
        QCOMPARE(rouge->Couleur(), Fn_CouleurContour(Jingle::Echec));
        QVERIFY(rouge->geometry().contains(nom->geometry()));
        // The outlines must go away on their own within 3 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(f->findChildren<ContourVerdict *>().isEmpty(), 3000);
    }

    // Every control a pupil aims at is at least 9 mm at the design scale on
    // a 1280 x 1024 screen (96 pixels an inch).
    void ciblesTactiles()
    {
        // Opens at the scale fitted to 1280 x 1024. 9 mm at 96 pixels an inch is about 34 pixels.
        FenetreSurligne *f = lance(Fn_EchelleAjustee(QSize(1280, 1024), Exercice::kLargeur, Exercice::kHauteur));
        QVERIFY(f);
        const double mm9 = 9 / 25.4 * 96;
        for (QWidget *w : f->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(f)) continue;
            if (auto *m = qobject_cast<EtiqMot *>(w)) {
                // the word's own box, or the free area around it that takes it
                const QRect g = m->geometry();
                // Probes just under half of 9 mm from the centre, left, right, above and below. A
                // probe on another control is skipped. Elsewhere the word that takes the tap must
                // be this word, or one no farther from the probe in Manhattan distance.
                for (const QPoint &p :
                     {g.center() + QPoint(int(mm9 / 2) - 1, 0), g.center() - QPoint(int(mm9 / 2) - 1, 0),
                      g.center() + QPoint(0, int(mm9 / 2) - 1), g.center() - QPoint(0, int(mm9 / 2) - 1)}) {
                    QWidget *dessous = f->childAt(p);
                    if (dessous && dessous != m && dessous->objectName() != QLatin1String("CadreFocus")) continue;
                    EtiqMot *pris = qobject_cast<EtiqMot *>(dessous);
                    if (!pris) pris = f->texte->Fn_MotProche(p);
                    QVERIFY2(pris == m || (pris && (pris->geometry().center() - p).manhattanLength() <=
                                                       (g.center() - p).manhattanLength()),
                             qPrintable(m->text()));
                }
            } else if (auto *b = qobject_cast<QPushButton *>(w)) {
                // Every visible button must be at least 9 mm wide and high.
                QVERIFY2(b->width() >= mm9 && b->height() >= mm9, qPrintable(b->objectName()));
            }
        }
    }
};

// QTEST_MAIN creates the application object that the widgets need and runs the slots in order.
QTEST_MAIN(SurligneClasse)
#include "surligne_classe.moc"
