// The gap-fill window in-process: dragging with the mouse and its colours,
// the keyboard and click ways of the label modes, the deck's order, the boxes
// after a check, and a huge text. Whole runs with their result records are
// case folders (../cas).
#include "exercise_shell/ui/Exercice.h"
#include "exercises/trous/FenetreTrous.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/ui/Fond.h"
#include "common/ui/GlobalLexorama.h"
#include "exercise_shell/ui/Module.h"
#include <QFile>
#include <cmath>
#include "exercise_shell/tests/EcransTest.h"
#include "exercise_shell/tests/PaquetTest.h"
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
QByteArray ecran(const QByteArray &texte, const QByteArray &autres = QByteArray())
{
    QByteArray t = texte;
    t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    return "<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
           "<Texte.Exercice>" +
           t + "</Texte.Exercice>" + autres;
}

bool fondDe(const QWidget *w, const char *couleur)
{
    return w->styleSheet().contains(QLatin1String("background:") + QLatin1String(couleur));
}
}

class TrousFenetre : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    RepondeurTest repondeur;
    QPointer<Fond> fond;

    FenetreTrous *lance(const QList<QByteArray> &ecrans)
    {
        return Fn_LanceEcrans<FenetreTrous>(fond, tmp.path(), ecrans, QStringLiteral("Trous"));
    }
    static EtiqTrou *etiquette(FenetreTrous *f, const QString &mot)
    {
        for (EtiqTrou *e : f->Etiquette)
            if (e->text() == mot && e->isVisible()) return e;
        return nullptr;
    }
    static QPoint centre(QWidget *w) { return w->mapToGlobal(w->rect().center()); }
    // Real mouse events on the label: pressed, moved to the points, released at the last one.
    static void glisse(EtiqTrou *e, const QList<QWidget *> &survols)
    {
        QTest::mousePress(e, Qt::LeftButton, Qt::NoModifier, e->rect().center());
        for (QWidget *w : survols) {
            QMouseEvent m(QEvent::MouseMove, e->mapFromGlobal(QPointF(centre(w))), QPointF(centre(w)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(e, &m);
        }
        const QPoint fin = e->mapFromGlobal(centre(survols.last()));
        QMouseEvent r(QEvent::MouseButtonRelease, QPointF(fin), QPointF(centre(survols.last())), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(e, &r);
    }

private slots:
    void initTestCase() { DebutEssaisModule(tmp.path(), repondeur); }
    void init()
    {
        repondeur.Vide();
        DefinitDelaiApparition(0);
    }
    void cleanup() { FinEssaiModule(fond, Fn_CheminLancementTest()); }

    void glisserALaSouris()
    {
        FenetreTrous *f = lance({ecran("Le <chat> dort <bien>.", "<Flag.EtiquettesAGlisser>1</Flag.EtiquettesAGlisser>"
                                                                 "<Texte.Intrus>x</Texte.Intrus>")});
        QVERIFY(f);
        QCOMPARE(f->Etiquette.size(), 3);
        EtiqTrou *chat = etiquette(f, QStringLiteral("chat"));
        QVERIFY(chat);
        SaisieTrou *t0 = f->Trou[0], *t1 = f->Trou[1];
        // Over an empty box: cyan while the label is over it, pale cyan again after.
        QTest::mousePress(chat, Qt::LeftButton, Qt::NoModifier, chat->rect().center());
        QMouseEvent sur(QEvent::MouseMove, chat->mapFromGlobal(QPointF(centre(t0))), QPointF(centre(t0)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chat, &sur);
        QVERIFY(fondDe(t0, "#00ffff"));
        QVERIFY2(fondDe(chat, "transparent"), "the dragged label hides the box's colour");
        QMouseEvent hors(QEvent::MouseMove, chat->mapFromGlobal(QPointF(centre(t1) + QPoint(0, 200))),
                         QPointF(centre(t1) + QPoint(0, 200)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(chat, &hors);
        QVERIFY(fondDe(t0, "#c0ffff"));
        // Dropped beside every box: back to its place, nothing filled.
        QMouseEvent r(QEvent::MouseButtonRelease, chat->mapFromGlobal(QPointF(centre(t1) + QPoint(0, 200))),
                      QPointF(centre(t1) + QPoint(0, 200)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chat, &r);
        QCOMPARE(chat->pos(), chat->place);
        QVERIFY(t0->text().isEmpty() && chat->isVisible());
        // Dropped on the box: the box holds the word, the label is gone.
        glisse(chat, {t0});
        QCOMPARE(t0->text(), QStringLiteral("chat"));
        QVERIFY(!chat->isVisible());
        QVERIFY(fondDe(t0, "#c0ffff"));
        // A full box does not react, and takes no other label.
        EtiqTrou *x = etiquette(f, QStringLiteral("x"));
        glisse(x, {t0});
        QCOMPARE(t0->text(), QStringLiteral("chat"));
        QVERIFY(x->isVisible());
        QVERIFY(!f->Btn_Verifier->isVisible());
        glisse(x, {t1});
        QVERIFY(f->Btn_Verifier->isVisible());
        // A click on a filled box gives its label back.
        QTest::mouseClick(t1, Qt::LeftButton);
        QVERIFY(t1->text().isEmpty());
        QVERIFY(x->isVisible());
        QVERIFY(!f->Btn_Verifier->isVisible());
    }

    void clavierEtiquettes()
    {
        FenetreTrous *f = lance({ecran("<un> et <deux>", "<Flag.EtiquettesAGlisser>1</Flag.EtiquettesAGlisser>")});
        QVERIFY(f);
        EtiqTrou *deux = etiquette(f, QStringLiteral("deux"));
        QVERIFY(deux && deux->focusPolicy() != Qt::NoFocus);
        // Space on a label picks it, Space on an empty gap drops it there.
        deux->setFocus();
        QTest::keyClick(deux, Qt::Key_Space);
        QCOMPARE(f->Fn_Prise(), deux);
        QVERIFY(fondDe(deux, "#00ffff"));
        // Escape lets go of the picked label, and the module goes on.
        QTest::keyClick(deux, Qt::Key_Escape);
        QVERIFY(!f->Fn_Prise());
        QVERIFY(!fondDe(deux, "#00ffff"));
        QVERIFY(!f->Dechargee());
        QTest::keyClick(deux, Qt::Key_Space);
        QCOMPARE(f->Fn_Prise(), deux);
        QVERIFY(f->Trou[1]->focusPolicy() != Qt::NoFocus);
        f->Trou[1]->setFocus();
        QTest::keyClick(f->Trou[1], Qt::Key_Space);
        QCOMPARE(f->Trou[1]->text(), QStringLiteral("deux"));
        QVERIFY(!f->Fn_Prise());
        // Space on the filled gap gives the label back; a locked box takes no typing.
        QTest::keyClick(f->Trou[1], Qt::Key_Space);
        QVERIFY(f->Trou[1]->text().isEmpty());
        QTest::keyClicks(f->Trou[0], QStringLiteral("un"));
        QVERIFY(f->Trou[0]->text().isEmpty());
    }

    void clavierSaisie()
    {
        FenetreTrous *f = lance({ecran("<un> <deux> <trois>")});
        QVERIFY(f);
        fond->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fond));
        f->Trou[0]->setFocus();
        QTest::keyClicks(f->Trou[0], QStringLiteral("ab"));
        // Left and Right stay in the box; Down and Enter go to the next, Up back.
        QTest::keyClick(f->Trou[0], Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), f->Trou[0]);
        QCOMPARE(f->Trou[0]->cursorPosition(), 1);
        QTest::keyClick(f->Trou[0], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f->Trou[1]);
        QTest::keyClick(f->Trou[1], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f->Trou[2]);
        QTest::keyClick(f->Trou[2], Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), f->Trou[1]);
        // No more characters than the longest answer.
        QTest::keyClicks(f->Trou[1], QStringLiteral("abcdefgh"));
        QCOMPARE(f->Trou[1]->text(), QStringLiteral("abcde"));
    }

    void pile()
    {
        FenetreTrous *f =
            lance({ecran("<a> b <c> d <e>", "<Flag.EtiquettesSequentielles>1</Flag.EtiquettesSequentielles>"
                                            "<Texte.Intrus>f|g</Texte.Intrus>")});
        QVERIFY(f);
        QCOMPARE(f->Etiq_Glisser->text(), QStringLiteral("Cliquez sur la destination"));
        // Each click on an empty gap takes exactly the label the deck shows.
        for (SaisieTrou *t : f->Trou) {
            EtiqTrou *dessus = f->Fn_Pile();
            QVERIFY(dessus && dessus->isVisible());
            int vues = 0;
            for (EtiqTrou *e : f->Etiquette)
                vues += e->isVisible();
            QCOMPARE(vues, 1);
            QCOMPARE(dessus->width(), f->Etiquette.last()->width());
            QTest::mouseClick(t, Qt::LeftButton);
            QCOMPARE(t->text(), dessus->text());
            QVERIFY(!dessus->isVisible());
        }
        // The check gives wrong labels back to the deck.
        int faux = 0;
        for (SaisieTrou *t : f->Trou)
            faux += t->text() != t->attendu;
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        int dansPile = 0;
        for (EtiqTrou *e : f->Etiquette)
            dansPile += e->dansPool;
        QCOMPARE(dansPile, 2 + faux);
        QCOMPARE(f->Fn_Bilan().NbFauxEcran, faux);
    }

    // Deck mode keeps its order; when a gap gets the same wrong label a second
    // time, the status line tells the pupil to click another gap first.
    void pileMemeErreur()
    {
        FenetreTrous *f =
            lance({ecran("<ours> et <loup>", "<Flag.EtiquettesSequentielles>1</Flag.EtiquettesSequentielles>")});
        QVERIFY(f);
        const QString consigne = f->Etiq_Glisser->text();
        // the gap the deck's first label does not fit, then the other one
        const int g = f->Fn_Pile()->text() == f->Trou[0]->attendu ? 1 : 0;
        auto tour = [&] {
            QTest::mouseClick(f->Trou[g], Qt::LeftButton);
            QTest::mouseClick(f->Trou[1 - g], Qt::LeftButton);
            QCOMPARE(f->Trou[g]->text(), f->Trou[1 - g]->attendu);
            QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        };
        tour();
        QCOMPARE(f->Etiq_Glisser->text(), consigne);
        tour();
        QVERIFY2(f->Etiq_Glisser->text() != consigne && f->Etiq_Glisser->text().contains(QStringLiteral("autre")),
                 qPrintable(f->Etiq_Glisser->text()));
        QVERIFY(f->Etiq_Glisser->isVisible());
        // the deck's order is kept: the other gap first takes the label it needs
        QTest::mouseClick(f->Trou[1 - g], Qt::LeftButton);
        QCOMPARE(f->Trou[1 - g]->text(), f->Trou[1 - g]->attendu);
        QCOMPARE(f->Etiq_Glisser->text(), consigne);
    }

    // An empty gap is seen: an edge of at least 3:1 against the window and a
    // width a finger can aim at; the texts read at 4.5:1 (WCAG 2.1 AA), in
    // every colour the appearance settings offer.
    void contrastes_data()
    {
        QTest::addColumn<QColor>("bouton");
        QTest::newRow("défaut") << QColor(240, 240, 216);
        QTest::newRow("sombre") << QColor(192, 192, 192);
        QTest::newRow("clair") << QColor(252, 252, 252);
        QTest::newRow("bleu") << QColor(192, 192, 252);
        QTest::newRow("jaune") << QColor(252, 252, 192);
        for (int r : {240, 232, 224, 216})
            for (int v : {240, 232})
                for (int b : {240, 232, 224, 216})
                    QTest::addRow("palette %d %d %d", r, v, b) << QColor(r, v, b);
    }
    void contrastes()
    {
        QFETCH(QColor, bouton);
        {
            QFile p(Chemins().fichierParametres);
            QVERIFY(p.open(QIODevice::WriteOnly));
            p.write(QStringLiteral("[ROUGE]%1\r\n[VERT]%2\r\n[BLEU]%3\r\n")
                        .arg(bouton.red())
                        .arg(bouton.green())
                        .arg(bouton.blue())
                        .toLatin1());
        }
        FenetreTrous *f = lance({ecran("Il <a> un <à> vélo.", "<Flag.EtiquettesAGlisser>1</Flag.EtiquettesAGlisser>")});
        QFile::remove(Chemins().fichierParametres);
        QVERIFY(f);
        auto luminance = [](QRgb c) {
            auto lin = [](int v) {
                const double s = v / 255.0;
                return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
        };
        auto contraste = [&](QRgb a, QRgb b) {
            const double la = luminance(a), lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        // the darkest pixel of a region: the core of its letters or its edge
        auto plusSombre = [&](const QImage &img, const QRect &r) {
            QRgb s = qRgb(255, 255, 255);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (luminance(img.pixel(x, y)) < luminance(s)) s = img.pixel(x, y);
            return s;
        };
        const QImage img = f->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb fenetre = img.pixel(Tw(150), Tw(Exercice::kHauteur / 2));
        // the window has the colour of the setting (the buttons' one, lighter)
        QCOMPARE(QColor(fenetre), QColor(std::min(bouton.red() + 8, 255), std::min(bouton.green() + 8, 255),
                                         std::min(bouton.blue() + 8, 255)));
        SaisieTrou *t = f->Trou[0];
        const QRect boite = t->geometry();
        // one-letter answers: still a box at least twice as wide as high
        QVERIFY2(boite.width() >= 2 * boite.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(boite.width()).arg(boite.height())));
        // the box's edge against the window
        const QRgb bord = img.pixel(boite.left(), boite.center().y());
        QVERIFY2(contraste(bord, fenetre) >= 3,
                 qPrintable(QStringLiteral("bord %1 : %2").arg(QColor(bord).name()).arg(contraste(bord, fenetre))));
        // the status line
        const QRect etiq = f->Etiq_Glisser->geometry();
        const QRgb consigne = plusSombre(img, etiq);
        const QRgb derriere = img.pixel(etiq.right() - 1, etiq.top() + 1);
        QVERIFY2(contraste(consigne, derriere) >= 4.5,
                 qPrintable(QStringLiteral("consigne %1").arg(contraste(consigne, derriere))));
        // a dropped word in its box, against the box
        QVERIFY(f->Glisse(f->Etiquette[0], t));
        const QImage rempli = f->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb interieur = rempli.pixel(boite.right() - 3, boite.top() + 3);
        const QRgb texte = plusSombre(rempli, boite.adjusted(3, 3, -3, -3));
        QVERIFY2(contraste(texte, interieur) >= 4.5,
                 qPrintable(QStringLiteral("texte %1").arg(contraste(texte, interieur))));
    }

    void apresVerification()
    {
        FenetreTrous *f = lance({ecran("Un <hippopotame> et <un> <chat>.")});
        QVERIFY(f);
        const int large = f->Trou[1]->width();
        QCOMPARE(f->Trou[0]->width(), large);
        QTest::keyClicks(f->Trou[0], QStringLiteral("x"));
        QTest::keyClicks(f->Trou[1], QStringLiteral("un"));
        QTest::keyClicks(f->Trou[2], QStringLiteral("chien"));
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        // Found: green, underlined, locked, narrower; wrong: emptied and open.
        QVERIFY(f->Trou[1]->styleSheet().contains(QLatin1String("color:#008000")));
        QVERIFY(f->Trou[1]->font().underline());
        QVERIFY(f->Trou[1]->isReadOnly());
        QCOMPARE(f->Trou[1]->accessibleDescription(), QStringLiteral("trouvé"));
        QCOMPARE(f->Trou[0]->accessibleDescription(), QStringLiteral("à remplir"));
        QVERIFY(f->Trou[1]->width() < large);
        QVERIFY(f->Trou[0]->text().isEmpty() && !f->Trou[0]->isReadOnly());
        QVERIFY(f->Trou[2]->text().isEmpty());
        QVERIFY(!f->Btn_Suite->isVisible());
        // The give-up shows the expected answers in red.
        QTest::mouseClick(f->Btn_Passer, Qt::LeftButton);
        QCOMPARE(f->Trou[0]->text(), QStringLiteral("hippopotame"));
        QVERIFY(f->Trou[0]->styleSheet().contains(QLatin1String("color:#ff0000")));
        QVERIFY(!f->Trou[0]->font().underline());
        QVERIFY(f->Btn_Suite->isVisible());
    }

    void tailleVide()
    {
        // A size left empty or 0 gives the usual size, not a one-point text.
        FenetreTrous *f = lance({ecran("Un <mot>.", "<Data.Taille>0</Data.Taille><Data.Police></Data.Police>")});
        QVERIFY(f);
        QCOMPARE(f->Trou[0]->font().pointSizeF(), Fn_Police(QStringLiteral("Arial"), 12).pointSizeF());
        QVERIFY(f->Trou[0]->height() >= Tw(180));
    }

    void grandTexte()
    {
        QByteArray t;
        for (int i = 0; i < 600; ++i)
            t += "mot un deux <trou> trois quatre.\n";
        QElapsedTimer chrono;
        chrono.start();
        FenetreTrous *f = lance({ecran(t, "<Flag.EtiquettesAGlisser>1</Flag.EtiquettesAGlisser>")});
        QVERIFY(f);
        QVERIFY2(chrono.elapsed() < 60000, "a huge text takes too long");
        QCOMPARE(f->Fn_Bilan().NbItemsEcran, 600);
        QCOMPARE(f->Etiquette.size(), 600);
        // equal words lie stacked: one place for all
        QCOMPARE(f->Etiquette.first()->pos(), f->Etiquette.last()->pos());
        // the pieces on the window are shown, those below it hidden
        QVERIFY(!f->Trou.first()->isHidden() && !f->EtiqMot.first()->isHidden());
        QVERIFY(f->Trou.last()->isHidden() && f->EtiqMot.last()->isHidden());
        QList<QWidget *> morceaux(f->Trou.begin(), f->Trou.end());
        morceaux.append(QList<QWidget *>(f->EtiqMot.begin(), f->EtiqMot.end()));
        for (QWidget *w : morceaux)
            QCOMPARE(w->isHidden(), w->y() >= f->height());
    }
};

QTEST_MAIN(TrousFenetre)
#include "trous_fenetre.moc"
