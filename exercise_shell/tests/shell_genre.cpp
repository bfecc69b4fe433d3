// The shell's side of a kind, driven through a small test kind: the check's
// whole choreography from a verdict, the input rule of "Vérifier", a module
// ended during layout, and the hooks of a kind with its own layouts.
#include "exercise_shell/ui/CadreFocus.h"
#include "exercise_shell/ui/ContourVerdict.h"
#include "exercise_shell/ui/Exercice.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/ui/Fond.h"
#include "exercise_shell/tests/GenreEssai.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"
#include "exercise_shell/ui/Module.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/ui/Plateforme.h"
#include "common/core/Script.h"
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

class ShellGenre : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    RepondeurTest repondeur;
    QStringList &dialogues = repondeur.dialogues, &reponses = repondeur.reponses;
    QPointer<Fond> fond;

    QString paquet(const QList<QByteArray> &textes, bool passer = true, bool evaluation = false)
    {
        QList<QByteArray> ecrans;
        for (const QByteArray &t : textes)
            ecrans << "<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                      "<Data.ImageFichier>image.png</Data.ImageFichier><Texte.Exercice>" +
                          t + "</Texte.Exercice>";
        const QString zip = tmp.path() + QStringLiteral("/essai.zip");
        EcritZip(zip, {{QStringLiteral("Lx_Exercice.xml"), Fn_DocumentExercice(ecrans, false, evaluation, passer)},
                       {QStringLiteral("Meta.xml"), Fn_MetaXml(QStringLiteral("Essai"))},
                       {QStringLiteral("image.png"), Fn_ImagePng(400, 300)}});
        return zip;
    }
    QString lancement() const { return Fn_CheminLancementTest(); }
    GenreEssai *lance(const QString &zip)
    {
        fond = DemarreModule(EcritLancement(zip), [] { return new GenreEssai; });
        return fond ? fond->findChild<GenreEssai *>() : nullptr;
    }
    static bool visible(QWidget *w) { return w->isVisibleTo(w->window()); }
    QString rapport() const
    {
        GenreEssai *g = fond ? fond->findChild<GenreEssai *>() : nullptr;
        return g ? g->Fn_Bilan().RapportRTF : QString();
    }
    static bool fenetresVisibles()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible()) return true;
        return false;
    }

private slots:
    void initTestCase() { DebutEssaisModule(tmp.path(), repondeur); }
    void init() { repondeur.Vide(); }
    void cleanup() { FinEssaiModule(fond, lancement()); }

    // The exercise window is centred in the frame, whose child comes only
    // after the frame is shown.
    void centreDansLeFond()
    {
        GenreEssai *g = lance(paquet({"*a b *c"}));
        QVERIFY(g);
        const QWidget *centre = fond->centralWidget();
        QVERIFY(centre && g->parentWidget() == centre);
        QCOMPARE(centre->size(), fond->size());
        const QPoint ecart = centre->rect().center() - g->geometry().center();
        QVERIFY2(qAbs(ecart.x()) <= 1 && qAbs(ecart.y()) <= 1,
                 qPrintable(QStringLiteral("écart %1, %2").arg(ecart.x()).arg(ecart.y())));
    }

    // An unfinished check, then the rest: the shell gives the feedback, keeps
    // the figures, writes the lists, asks for more and scores at the end.
    void verificationEnDeuxFois()
    {
        GenreEssai *g = lance(paquet({"*a b *c"}));
        QVERIFY(g);
        // The kind's input rule: nothing ticked, nothing to check.
        QVERIFY(!visible(g->Btn_Verifier));
        QTest::mouseClick(g->Cases[0], Qt::LeftButton);
        QTest::mouseClick(g->Cases[1], Qt::LeftButton);
        QVERIFY(visible(g->Btn_Verifier));
        QTest::mouseClick(g->Btn_Verifier, Qt::LeftButton);
        QCOMPARE(g->Fn_Bilan().NbJustesEcran, 1);
        QCOMPARE(g->Fn_Bilan().NbFauxEcran, 1);
        QVERIFY(!g->EcranTermine() && g->ExerciceEnCours());
        // The comments, then "Ce n'est pas tout !", in the kind's dialog form.
        QCOMPARE(dialogues.size(), 2);
        QVERIFY(dialogues[0].startsWith(QStringLiteral("[TITRE]") + g->windowTitle() +
                                        QStringLiteral("\r\n[TEXTE]a : oui¬b : non¬\r\n[CHFICHIER_LOGO]\r\n")));
        QVERIFY(dialogues[1].contains(QStringLiteral("[TEXTE]Ce n'est pas tout !\r\n")));
        QVERIFY(!visible(g->Etiq_Commentaire));
        QVERIFY(rapport().contains(QStringLiteral(" ===> Erreur sur :\\cf1  b\\cf0\\par ")));
        QVERIFY(!rapport().contains(QStringLiteral("A trouver")));
        // "Vérifier" does not come back by itself: only a change brings it.
        QVERIFY(!visible(g->Btn_Verifier));
        QVERIFY(g->Btn_Aide->isEnabled() == false && g->Btn_Abandonner->isEnabled());
        QTest::mouseClick(g->Cases[2], Qt::LeftButton);
        QVERIFY(visible(g->Btn_Verifier));
        // Enter presses "Vérifier".
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(g->EcranTermine());
        QVERIFY(visible(g->Btn_Suite) && !visible(g->Btn_Verifier));
        QVERIFY(rapport().endsWith(QStringLiteral("A trouver : 2 - Trouvés : 2 - Erreurs : 1\\par \r\n")));
        QCOMPARE(g->Fn_Bilan().SommeScores, 50);
        QCOMPARE(g->Fn_Bilan().NbJustes, 2);
        QCOMPARE(g->Fn_Bilan().NbFaux, 1);
    }

    // Each sound of a check is also seen: an outline in its colour round the
    // judged item for a moment, green round the page for a screen finished
    // without a wrong item. The outlines change nothing and go away.
    void contours()
    {
        GenreEssai *g = lance(paquet({"*a b *c"}));
        QVERIFY(g);
        auto contours = [g] { return g->findChildren<ContourVerdict *>(); };
        auto contourDe = [&](QWidget *cible) -> ContourVerdict * {
            for (ContourVerdict *c : contours())
                if (c->Cible() == cible) return c;
            return nullptr;
        };
        QVERIFY(contours().isEmpty());
        QTest::mouseClick(g->Cases[0], Qt::LeftButton);
        QTest::mouseClick(g->Cases[1], Qt::LeftButton);
        QTest::mouseClick(g->Btn_Verifier, Qt::LeftButton);
        QCOMPARE(contours().size(), 2);
        ContourVerdict *faux = contourDe(g->Cases[1]), *juste = contourDe(g->Cases[0]);
        QVERIFY(faux && juste);
        QCOMPARE(faux->Couleur(), QColor(220, 0, 0));
        QCOMPARE(juste->Couleur(), QColor(0, 170, 0));
        QVERIFY(faux->isVisible());
        QVERIFY(faux->geometry().contains(g->Cases[1]->geometry()));
        QVERIFY(faux->geometry() != g->Cases[1]->geometry());
        // Seen on the page, just outside the wrong word.
        const QImage page = g->grab().toImage();
        const QPoint bord = g->Cases[1]->geometry().topLeft() - QPoint(2, 2);
        QCOMPARE(page.pixelColor(bord), QColor(220, 0, 0));
        QVERIFY(!contourDe(nullptr)); // unfinished: nothing round the page
        QCOMPARE(g->Fn_Bilan().NbFauxEcran, 1);
        QTRY_VERIFY_WITH_TIMEOUT(contours().isEmpty(), 3000);
        QVERIFY(g->grab().toImage().pixelColor(bord) != QColor(220, 0, 0));
        // The last right word finishes the screen: green round it and round the page.
        QTest::mouseClick(g->Cases[2], Qt::LeftButton);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(g->EcranTermine());
        QVERIFY(contourDe(g->Cases[2]));
        ContourVerdict *tout = contourDe(nullptr);
        QVERIFY(tout);
        QCOMPARE(tout->Couleur(), QColor(0, 170, 0));
        QCOMPARE(tout->geometry(), g->rect());
        QTRY_VERIFY_WITH_TIMEOUT(contours().isEmpty(), 3000);
        QCOMPARE(g->Fn_Bilan().SommeScores, 50);
    }

    // Round the page when the kind names no control of the page; a control
    // hidden or deleted takes its outline with it.
    void contourSansCible()
    {
        GenreEssai *g = lance(paquet({"*a b"}));
        QVERIFY(g);
        QWidget ailleurs;
        const ContourVerdict page(g, &ailleurs, Qt::red);
        QCOMPARE(page.geometry(), g->rect());
        QVERIFY(!page.Cible());
        QPointer<ContourVerdict> mot = new ContourVerdict(g, g->Cases[0], Qt::red);
        QVERIFY(mot->isVisible());
        g->Cases[0]->hide();
        QVERIFY(!mot->isVisible());
        delete g->Cases[0];
        QTRY_VERIFY(mot.isNull());
        g->Cases.removeFirst();
    }

    // A document's text grows with the window's scale: its sizes in points
    // and its indents, once per load.
    void documentALEchelle()
    {
        const QString rtf = tmp.path() + QStringLiteral("/doc.rtf");
        QFile f(rtf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\li720\\fi360\\f0\\fs24 Bonjour \\fs40 grand\\par}");
        f.close();
        auto charge = [&](double echelle) {
            DefinitEchelle(echelle);
            QTextEdit boite;
            ChargeRTF(&boite, rtf);
            ChargeRTF(&boite, rtf); // a second page in the same box
            DefinitEchelle(1);
            const QTextBlock b = boite.document()->begin();
            QList<double> points;
            for (auto it = b.begin(); !it.atEnd(); ++it)
                points << it.fragment().charFormat().fontPointSize();
            return std::tuple{points, b.blockFormat().leftMargin(), b.blockFormat().textIndent(),
                              boite.document()->defaultFont().pointSizeF() / boite.font().pointSizeF()};
        };
        const auto [points1, marge1, retrait1, defaut1] = charge(1);
        const auto [points2, marge2, retrait2, defaut2] = charge(2.5);
        QCOMPARE(points1, (QList<double>{12, 20}));
        QCOMPARE(points2, (QList<double>{30, 50}));
        QCOMPARE(marge1, 48.0);
        QCOMPARE(marge2, 120.0);
        QCOMPARE(retrait2, 2.5 * retrait1);
        QCOMPARE(defaut1, 1.0);
        QCOMPARE(defaut2, 2.5);
    }

    // The give-up: a final check, the forgotten list and the give-up line.
    void langueAuChat()
    {
        GenreEssai *g = lance(paquet({"*a b *c"}));
        QVERIFY(g);
        QTest::mouseClick(g->Cases[0], Qt::LeftButton);
        QTest::mouseClick(g->Btn_Passer, Qt::LeftButton);
        QVERIFY(g->EcranTermine() && visible(g->Btn_Suite));
        QVERIFY(g->Cases[2]->isChecked());
        // The forgotten word in red; a screen given up is not green.
        QVERIFY(!g->findChildren<ContourVerdict *>().isEmpty());
        for (ContourVerdict *c : g->findChildren<ContourVerdict *>())
            QVERIFY(c->Cible());
        QVERIFY(rapport().endsWith(QStringLiteral(" ===> Oubli sur :\\cf1  c\\cf0\\par \r\n"
                                                  " ===> \\cf1  Abandon sur cette feuille\\cf0\\par \r\n"
                                                  "A trouver : 2 - Trouvés : 1 - Erreurs : 1\\par \r\n")));
        // Enter does nothing once "Vérifier" is gone.
        QTest::keyClick(g, Qt::Key_Return);
        QCOMPARE(g->Fn_Bilan().NbFaux, 1);
    }

    // Evaluation: one final check, no give-up line.
    void evaluation()
    {
        GenreEssai *g = lance(paquet({"*a b"}, false, true));
        QVERIFY(g);
        QTest::mouseClick(g->Cases[1], Qt::LeftButton);
        QTest::mouseClick(g->Btn_Verifier, Qt::LeftButton);
        QVERIFY(g->EcranTermine());
        QVERIFY(rapport().contains(QStringLiteral(" ===> Oubli sur :\\cf1  a\\cf0")));
        QVERIFY(!rapport().contains(QStringLiteral("Abandon sur cette feuille")));
    }

    // The picture frame follows the kind's layout of each screen; the logos
    // come from the shell.
    void cadreEtLogos()
    {
        GenreEssai *g = lance(paquet({"*a", "*b"}));
        QVERIFY(g);
        for (int ecran = 1; ecran <= 2; ++ecran) {
            QCOMPARE(g->Fn_NumEcran(), ecran);
            const QRect cadre = GenreEssai::Fn_CadreEcran(ecran);
            QCOMPARE(g->cadre_image->x(), Tw(cadre.x()));
            // 400 x 300 fitted into 2400 x 1800 twips: the whole frame.
            QCOMPARE(g->apercu->geometry(), g->cadre_image->geometry());
            QCOMPARE(g->Image_Bilan->toolTip(), QStringLiteral("Cette page est comptabilisée dans le bilan."));
            QCOMPARE(g->Fn_Zoom(), Exercice::EtatZoom::Agrandir);
            QTest::mouseClick(g->Cases[0], Qt::LeftButton);
            QTest::mouseClick(g->Btn_Verifier, Qt::LeftButton);
            QCOMPARE(g->Fn_NumeroPage(), ecran);
            QCOMPARE(g->Etiq_PageCourante->text(), QString::number(ecran));
            QCOMPARE(g->Btn_Suite->property("Tag").toString(),
                     ecran == 1 ? QStringLiteral("Suite") : QStringLiteral("Terminer"));
            QTest::mouseClick(g->Btn_Suite, Qt::LeftButton);
        }
        QVERIFY(g->Dechargee());
        QVERIFY(QFile::exists(lancement()));
    }

    // "Agrandir" shows the picture as large as the frame allows (never
    // smaller than on the page), centred over the frame.
    void agrandir()
    {
        GenreEssai *g = lance(paquet({"*a"}));
        QVERIFY(g);
        QCOMPARE(g->Fn_Zoom(), Exercice::EtatZoom::Agrandir);
        QTest::mouseClick(g->Btn_ZoomImage, Qt::LeftButton);
        QVERIFY(g->FenetreImage);
        DocumentIMG *d = g->FenetreImage;
        const QSize image = d->SupportImage->pixmap().size();
        QVERIFY2(image.width() >= g->apercu->width() && image.height() >= g->apercu->height(),
                 qPrintable(QStringLiteral("%1x%2").arg(image.width()).arg(image.height())));
        // the frame's size, less room for the close button, is taken on one side
        const QSize cadre = fond->size();
        QVERIFY(d->width() <= cadre.width() && d->height() <= cadre.height());
        QVERIFY2(image.width() >= cadre.width() * 3 / 4 || image.height() >= cadre.height() * 3 / 4,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(image.width())
                                .arg(image.height())
                                .arg(cadre.width())
                                .arg(cadre.height())));
        QVERIFY(std::abs(image.width() * 3 - image.height() * 4) <= 4);
        // centred: the picture in its window, the window over the frame
        QVERIFY(std::abs(d->SupportImage->geometry().center().x() - d->rect().center().x()) <= 1);
        const QPoint ecart = d->frameGeometry().center() - fond->frameGeometry().center();
        QVERIFY2(std::abs(ecart.x()) <= 2 && std::abs(ecart.y()) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(ecart.x()).arg(ecart.y())));
        d->close();
    }

    // The focus frame covers no neighbour and stays inside its window: where
    // a control touches another one or the window's edge, it is drawn inside.
    void cadreFocusVoisins()
    {
        QWidget fenetre;
        fenetre.resize(300, 100);
        new CadreFocus(&fenetre);
        QList<QLabel *> mots;
        int x = 0;
        for (const char *t : {"un", "livre", "rouge"}) {
            auto *l = new QLabel(QString::fromLatin1(t), &fenetre);
            l->setFocusPolicy(Qt::StrongFocus);
            l->adjustSize();
            l->move(x, 0);
            x += l->width();
            mots << l;
        }
        fenetre.show();
        fenetre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fenetre));
        auto *cadre = fenetre.findChild<CadreFocus *>();
        for (QLabel *focus : mots) {
            focus->setFocus();
            QTRY_VERIFY(cadre->isVisible() && cadre->Cible() == focus);
            QVERIFY(fenetre.rect().contains(cadre->geometry()));
            const QImage avec = fenetre.grab().toImage();
            cadre->hide();
            const QImage sans = fenetre.grab().toImage();
            cadre->show();
            for (QLabel *l : mots)
                if (l != focus) QVERIFY2(avec.copy(l->geometry()) == sans.copy(l->geometry()), qPrintable(l->text()));
            // the frame is still drawn round the control
            QVERIFY(avec.copy(focus->geometry()) != sans.copy(focus->geometry()) ||
                    cadre->geometry() != focus->geometry());
        }
    }

    // A kind reaches package members only through the checked member path.
    void membres()
    {
        GenreEssai *g = lance(paquet({"*a"}));
        QVERIFY(g);
        QVERIFY(QFileInfo(g->Membre(QStringLiteral("image.png"))).isFile());
        QVERIFY(g->Membre(QStringLiteral("IMAGE.PNG")).endsWith(QStringLiteral("image.png")));
        QCOMPARE(g->Membre(QStringLiteral("../Lx_script.dat")), QString());
        QCOMPARE(g->Membre(QStringLiteral("absent.png")), QString());
    }

    // A kind ending the module while it lays out a screen: the first one (the
    // start-up sees it) or a later one.
    // A document past the package limits (one field too long, too many
    // screens) is refused with its message before any screen is built; one
    // just under them opens.
    void documentTropGrand_data()
    {
        QTest::addColumn<int>("caracteres");
        QTest::addColumn<int>("ecrans");
        QTest::addColumn<QString>("message"); // "" : the module opens
        QTest::newRow("texte de 200 001 caractères")
            << kCaracteresChampMax + 1 << 1
            << "l'élément « Texte.Exercice » (ligne 4) dépasse 200000 caractères : paquet refusé.";
        QTest::newRow("1001 écrans") << 10 << kEcransDocumentMax + 1 << "compte plus de 1000 écrans : paquet refusé.";
        QTest::newRow("1000 écrans") << 10 << kEcransDocumentMax << "";
    }
    void documentTropGrand()
    {
        QFETCH(int, caracteres);
        QFETCH(int, ecrans);
        QFETCH(QString, message);
        QList<QByteArray> textes;
        for (int i = 0; i < ecrans; ++i)
            textes << QByteArray(caracteres, 'a');
        GenreEssai *g = lance(paquet(textes));
        QCOMPARE(g != nullptr, message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(g->Fn_NbEcrans(), kEcransMax);
            QVERIFY(repondeur.messages.isEmpty());
        } else {
            QCOMPARE(repondeur.messages.size(), 1);
            QVERIFY2(repondeur.messages[0].contains(message), qPrintable(repondeur.messages[0]));
        }
    }

    // The exercise document is read once for the whole run: another document
    // put in place of the unpacked one after the start shows on no screen, and
    // the run parses one document whatever its number of screens.
    void documentLuUneFois()
    {
        const QStringList mots{QStringLiteral("un"),     QStringLiteral("deux"), QStringLiteral("trois"),
                               QStringLiteral("quatre"), QStringLiteral("cinq"), QStringLiteral("six"),
                               QStringLiteral("sept"),   QStringLiteral("huit")};
        QList<QByteArray> textes, autres;
        for (const QString &m : mots) {
            textes << "*" + m.toUtf8();
            autres << "<Data.TypePage>Exercice</Data.TypePage><Texte.Exercice>*autre</Texte.Exercice>";
        }
        const int lectures = DocumentExercice::Fn_Lectures();
        GenreEssai *g = lance(paquet(textes));
        QVERIFY(g);
        QFile f(g->Fn_DocumentDeballe());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(f.write(Fn_DocumentExercice(autres, false, false, true)) > 0);
        f.close();
        for (const QString &m : mots) {
            QCOMPARE(g->Cases.size(), 1);
            QCOMPARE(g->Cases[0]->text(), m);
            QTest::mouseClick(g->Btn_Passer, Qt::LeftButton);
            QVERIFY(g->EcranTermine() && visible(g->Btn_Suite));
            QTest::mouseClick(g->Btn_Suite, Qt::LeftButton);
        }
        QVERIFY(g->Dechargee());
        QCOMPARE(DocumentExercice::Fn_Lectures() - lectures, 1);
    }

    void finPendantMiseEnPage_data()
    {
        QTest::addColumn<QList<QByteArray>>("textes");
        QTest::newRow("premier ecran") << QList<QByteArray>{"FIN", "*a"};
        QTest::newRow("deuxieme ecran") << QList<QByteArray>{"*a", "FIN"};
    }
    void finPendantMiseEnPage()
    {
        QFETCH(QList<QByteArray>, textes);
        GenreEssai *g = lance(paquet(textes));
        if (textes.first() == "FIN") {
            QVERIFY(!g);
        } else {
            QVERIFY(g);
            QTest::mouseClick(g->Cases[0], Qt::LeftButton);
            QTest::mouseClick(g->Btn_Verifier, Qt::LeftButton);
            QTest::mouseClick(g->Btn_Suite, Qt::LeftButton);
            QVERIFY(g->Dechargee());
        }
        QCoreApplication::processEvents();
        QVERIFY(!fenetresVisibles());
        QVERIFY(!QFile::exists(lancement()));
    }

    // The real program: the module ends by itself, writing nothing.
    void processusFinPendantMiseEnPage()
    {
        const QString script = EcritLancement(paquet({"FIN"}));
        QProcess p;
        p.start(QStringLiteral(LX_MODULE_ESSAI), {script});
        QVERIFY(p.waitForStarted(20000));
        const bool fini = p.waitForFinished(60000);
        if (!fini) p.kill();
        QVERIFY2(fini, "the module went on running without a window");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!QFile::exists(script));
    }
};

QTEST_MAIN(ShellGenre)
#include "shell_genre.moc"
