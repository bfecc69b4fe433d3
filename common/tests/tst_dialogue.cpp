/*
 * Tests the Dialogue window built from a script of "[KEY]value" lines. It covers sizes and
 * positions in twips, the logo box, the two-button layout, the frame drawn at several scales, the
 * answer Fn_Dialogue returns for keys, clicks and closing, and the splash screen. initTestCase
 * points HOME and the installation paths into the temporary folder before InitialiseEnvironnement,
 * so nothing outside it is read or written. image() supplies solid blue pictures of a chosen size,
 * and tw() turns measured pixel sizes into twips for the expected values.
 */
#include "common/ui/Dialogue.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Plateforme.h"
#include "common/ui/Splash.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestDialogue : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // The picture is always saved as PNG whatever extension the name carries, so ".gif" names
    // still hold PNG data.
    QString image(const char *nom, int l, int h)
    {
        const QString p = dir.filePath(QString::fromLatin1(nom));
        QImage img(l, h, QImage::Format_RGB32);
        img.fill(Qt::blue);
        img.save(p, "PNG");
        return p;
    }
    // There are 15 twips per pixel, so a 40-pixel label counts as 600 twips.
    static double tw(int px) { return px * 15.0; }

private slots:
    void initTestCase()
    {
        // HOME points into the temporary folder before anything derives a path from it.
        qputenv("HOME", dir.path().toLocal8Bit());
        PoseChemins(Fn_CheminsModules(dir.path() + QStringLiteral("/A/Programme/Modules/")));
        QDir().mkpath(Chemins().dossierModules);
        InitialiseEnvironnement();
    }

    void texteSeul()
    {
        QString script = QStringLiteral("[TITRE]Lexorama\r\n[TEXTE]Bonjour\r\n");
        Dialogue d(script);
        QCOMPARE(d.windowTitle(), QStringLiteral("Lexorama"));
        // With no button picture in the script, the left button and the picture box stay hidden.
        QVERIFY(!d.Btn_Gauche->isVisibleTo(&d));
        QVERIFY(!d.apercu->isVisibleTo(&d));
        // A short text gives a width of 4590 twips; lignesEtLargeur shows a wide text setting it
        // instead.
        QCOMPARE(d.LargeurTw(), 4590.0);
        // The height is 1300 twips plus the text's height, so a 40-pixel label gives 1300 + 600 =
        // 1900.
        QCOMPARE(d.HauteurTw(), 1300 + tw(d.etiq_texte->height()));
        QCOMPARE(d.etiq_texte->y(), Tw(200));
        // The one button is centred, 500 twips above the bottom plus its height.
        const QRect b = d.Btn_Droit->geometry();
        QVERIFY(qAbs((b.left() + b.right()) / 2.0 - d.width() / 2.0) <= 1);
        // With a height of 1900 twips the top is 1900 - 435 - 500 = 965 twips.
        QCOMPARE(b.top(), Tw(d.HauteurTw() - 435 - 500));
        QVERIFY(d.Btn_Droit->icon().isNull());
    }

    void lignesEtLargeur()
    {
        QString script = QStringLiteral("[TEXTE]un¬deux|trois\r\n[ALIGNEMENT]Gauche\r\n");
        Dialogue d(script);
        // Both "¬" and "|" in the text become line breaks.
        QCOMPARE(d.etiq_texte->text(), QStringLiteral("un\ndeux\ntrois"));
        QVERIFY(d.etiq_texte->alignment() & Qt::AlignLeft);
        script = QStringLiteral("[TEXTE]") + QString(40, QLatin1Char('W')).repeated(4) + QStringLiteral("\r\n");
        Dialogue large(script);
        // A wide text sets the window width to the label's width plus 400 twips.
        QCOMPARE(large.LargeurTw(), tw(large.etiq_texte->width()) + 400);
    }

    void logos_data()
    {
        QTest::addColumn<int>("l");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("parHauteur");
        // The logo goes in a 2415 × 1815 twip box: a tall picture is fitted by its height, a wide
        // one by its width.
        QTest::newRow("haut et étroit") << 50 << 200 << true;
        QTest::newRow("large") << 400 << 100 << false;
    }
    void logos()
    {
        QFETCH(int, l);
        QFETCH(int, h);
        QFETCH(bool, parHauteur);
        QString script =
            QStringLiteral("[TEXTE]Bravo\r\n[CHFICHIER_LOGO]") + image("logo.png", l, h) + QStringLiteral("\r\n");
        Dialogue d(script);
        QVERIFY(d.apercu->isVisibleTo(&d));
        const QRect a = d.apercu->geometry();
        if (parHauteur) {
            QCOMPARE(a.height(), Tw(1815));
            // For 50 × 200 pixels the height is 1815 twips and the width is floor(1815 × 50 / 200)
            // = floor(453.75) = 453 twips.
            QVERIFY(qAbs(a.width() - Tw(std::floor(1815.0 * l / h))) <= 1);
        } else {
            QCOMPARE(a.width(), Tw(2415));
            QVERIFY(qAbs(a.height() - Tw(std::floor(2415.0 * h / l))) <= 1);
            // For 400 × 100 pixels the height is floor(2415 × 100 / 400) = 603 twips. It is
            // centred in the 1815-twip band starting at 120, giving 120 + (1815 - 603) / 2 = 726.
            QCOMPARE(a.top(), Tw(120 + (1815 - std::floor(2415.0 * h / l)) / 2));
        }
        QVERIFY(qAbs((a.left() + a.right() + 1) / 2.0 - d.width() / 2.0) <= 1); // centred in the window
        // The text starts 100 twips below the logo's bottom edge.
        QCOMPARE(d.etiq_texte->y(), Tw(tw(a.bottom() + 1) + 100));
        // The logo adds its height plus 300 twips to the base 1300, rounded, before the text's
        // height is added.
        QVERIFY(qAbs(d.HauteurTw() - (std::round(1300 + tw(a.height()) + 300) + tw(d.etiq_texte->height()))) < 1);
    }

    void deuxBoutons()
    {
        QString script = QStringLiteral("[TEXTE]Recommencer ?\r\n[CHFICHIER_IMAGE_BOUTON_GAUCHE]") +
                         image("BtnT_Oui.gif", 60, 20) + QStringLiteral("\r\n[CHFICHIER_IMAGE_BOUTON_DROIT]") +
                         image("BtnT_Non.gif", 60, 20) + QStringLiteral("\r\n");
        Dialogue d(script);
        QVERIFY(d.Btn_Gauche->isVisibleTo(&d));
        QVERIFY(!d.Btn_Gauche->icon().isNull());
        // Two 1995-twip buttons sit 105 twips apart and are centred as a pair, so in a 4590-twip
        // window g = (4590 - 4095) / 2 = 247.5.
        const double g = (d.LargeurTw() - 2 * 1995 - 105) / 2;
        QCOMPARE(d.Btn_Gauche->x(), Tw(g));
        QCOMPARE(d.Btn_Droit->x(), Tw(g + 1995 + 105));
        // The expected name is the picture's file name without "BtnT_" and without its extension.
        QCOMPARE(d.Btn_Gauche->accessibleName(), QStringLiteral("Oui"));
    }

    // The window stands out from the page it opens on: its edges are a dark
    // frame, thicker at a larger scale, around a panel of another colour.
    void cadre_data()
    {
        QTest::addColumn<double>("echelle");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
        QTest::newRow("3") << 3.0;
    }
    void cadre()
    {
        QFETCH(double, echelle);
        // The scale is set before the window is built and put back to 1.0 right after the grab.
        // That happens before any check can return early, so later tests run at scale 1.
        DefinitEchelle(echelle);
        QString script = QStringLiteral("[TITRE]Lexorama\r\n[TEXTE]Il en reste deux.\r\n");
        Dialogue d(script);
        const QImage img = d.grab().toImage();
        DefinitEchelle(1.0);
        const QColor page = Fn_CouleurFond();
        QCOMPARE(d.palette().color(QPalette::Window), page); // dressed like the page
        const int l = img.width(), h = img.height();
        // These are the corners and mid-edges of the grabbed image, each on the outermost pixel
        // row or column.
        const QList<QPoint> bords = {{0, 0}, {l / 2, 0}, {l - 1, h / 2}, {l / 2, h - 1}, {0, h / 2}, {l - 1, h - 1}};
        for (const QPoint &p : bords) {
            const QColor c = img.pixelColor(p);
            QVERIFY2(c != page, qPrintable(QStringLiteral("bord %1,%2").arg(p.x()).arg(p.y())));
            QCOMPARE(c, Dialogue::Fn_CouleurCadre());
        }
        // The frame follows the scale: still frame a few pixels in at scale 2.
        const int epaisseur = int(std::lround(Dialogue::kEpaisseurCadre * echelle));
        QCOMPARE(img.pixelColor(epaisseur - 1, h / 2), Dialogue::Fn_CouleurCadre());
        // Inside it, beside the text, the panel: neither the page nor the frame.
        const QColor panneau = img.pixelColor(epaisseur + 2, h / 2);
        QVERIFY(panneau != page);
        QVERIFY(panneau != Dialogue::Fn_CouleurCadre());
    }

    void reponses_data()
    {
        QTest::addColumn<bool>("gauche");
        QTest::addColumn<int>("touche");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QString>("touches"); // keys naming the answers of Escape and Enter
        // In each row, touche is a key code when positive, 0 to close the window, -1 for a click
        // on the left button and -2 for a click on the right one.
        QTest::newRow("Entrée") << true << int(Qt::Key_Return) << "droit"
                                << "";
        QTest::newRow("Échap avec gauche") << true << int(Qt::Key_Escape) << "gauche"
                                           << "";
        // Escape with no left button answers nothing, so the answer is empty.
        QTest::newRow("Échap sans gauche") << false << int(Qt::Key_Escape) << ""
                                           << "";
        QTest::newRow("Espace") << true << int(Qt::Key_Space) << "droit"
                                << "";
        QTest::newRow("fermeture") << true << 0 << ""
                                   << "";
        QTest::newRow("clic gauche") << true << -1 << "gauche"
                                     << "";
        QTest::newRow("clic droit") << false << -2 << "droit"
                                    << "";
        // [TOUCHE_ECHAP] and [TOUCHE_ENTREE] name the button each key answers. Space follows the
        // Enter setting, and the letter case of the value does not matter.
        QTest::newRow("Échap nommé droit") << true << int(Qt::Key_Escape) << "droit"
                                           << "[TOUCHE_ECHAP]droit";
        QTest::newRow("Entrée nommée gauche") << true << int(Qt::Key_Return) << "gauche"
                                              << "[TOUCHE_ENTREE]gauche";
        QTest::newRow("Espace nommé gauche") << true << int(Qt::Key_Space) << "gauche"
                                             << "[TOUCHE_ENTREE]Gauche";
        // Naming a left button that is absent leaves Enter on the right one.
        QTest::newRow("Entrée gauche absente") << false << int(Qt::Key_Return) << "droit"
                                               << "[TOUCHE_ENTREE]gauche";
        // An unknown value is ignored, so Escape keeps its usual answer, the left button.
        QTest::newRow("valeur inconnue") << true << int(Qt::Key_Escape) << "gauche"
                                         << "[TOUCHE_ECHAP]oui";
    }
    void reponses()
    {
        QFETCH(bool, gauche);
        QFETCH(int, touche);
        QFETCH(QString, reponse);
        QFETCH(QString, touches);
        QString script = QStringLiteral("[TEXTE]?\r\n[CHFICHIER_IMAGE_BOUTON_DROIT]") + image("BtnT_Non.gif", 60, 20) +
                         QStringLiteral("\r\n");
        if (!touches.isEmpty()) script += touches + QStringLiteral("\r\n");
        if (gauche)
            script += QStringLiteral("[CHFICHIER_IMAGE_BOUTON_GAUCHE]") + image("BtnT_Oui.gif", 60, 20) +
                      QStringLiteral("\r\n");
        // Fn_Dialogue runs the window modally and returns only when it closes. The key, click or
        // close is therefore queued first and runs 50 ms later inside its loop.
        QTimer::singleShot(50, [touche] {
            auto *d = qobject_cast<Dialogue *>(QApplication::activeModalWidget());
            QVERIFY(d);
            if (touche > 0) {
                // The key goes where the pupil's keyboard goes: the focus.
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key(touche));
                if (d->isVisible()) d->close(); // a key that answers nothing leaves the window open
            } else if (touche == 0)
                d->close();
            else
                QTest::mouseClick(touche == -1 ? d->Btn_Gauche : d->Btn_Droit, Qt::LeftButton);
        });
        const QString r = Fn_Dialogue(script);
        QCOMPARE(r, reponse); // "" when the window was left without an answer
    }

    void splash()
    {
        {
            // Built without AfficheSplash, the captions are left as designed.
            frmSplash sansVersion(nullptr, VarianteSplash::Module); // design captions stay
            QCOMPARE(sansVersion.lblVersion->text(), QStringLiteral(" Version"));
        }
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0.1"));
        frmSplash *s = AfficheSplash(nullptr, VarianteSplash::Module);
        QPointer<frmSplash> garde(s);
        QCOMPARE(s->windowTitle(), QStringLiteral("Lexorama"));
        QCOMPARE(s->lblProductName->text(), QStringLiteral("Lexorama"));
        // The module label shows the application name, which QCoreApplication takes from the test
        // executable's name.
        QCOMPARE(s->Lbl_Module->text(), QStringLiteral("test_common_dialogue"));
        QVERIFY(s->lblVersion->text().startsWith(QStringLiteral(" Version 2.0.1 du ")));
        // The version caption ends with a date written as two digits, two digits and four digits
        // joined by hyphens.
        QVERIFY(
            QRegularExpression(QStringLiteral(" du \\d\\d-\\d\\d-\\d{4}$")).match(s->lblVersion->text()).hasMatch());
        QVERIFY(!s->Etiq_Commentaire);
        QVERIFY(s->imgLogo->pixmap().isNull());         // no logo installed
        // The QPointer becomes null once the splash is deleted, so this waits up to 4000 ms for it
        // to close and delete itself.
        QTRY_VERIFY_WITH_TIMEOUT(garde.isNull(), 4000); // gone by itself after two seconds
        frmSplash *p = AfficheSplash(nullptr, VarianteSplash::Principal);
        QVERIFY(p->etiq_copyright->text().contains(QLatin1Char('\n')));
        QVERIFY(p->Etiq_Commentaire);
        QPointer<frmSplash> g2(p);
        // A Space key press closes and deletes the main variant.
        QTest::keyClick(p, Qt::Key_Space);
        QTRY_VERIFY(g2.isNull());
    }
};

QTEST_MAIN(TestDialogue)
#include "tst_dialogue.moc"
