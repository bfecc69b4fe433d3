// The word re-ordering window in-process: the two rows and their lines, real
// mouse clicks and drags, the keyboard's take and drop, "Vérifier" following
// the moves, the colours after a check, the shuffle button. Whole runs with
// their result records are case folders (../cas).
#include "exercise_shell/ui/Exercice.h"
#include "exercise_shell/ui/ContourVerdict.h"
#include "exercises/desordrephrase/FenetreDesordrePhrase.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/ui/Fond.h"
#include "exercise_shell/ui/Module.h"
#include "exercise_shell/tests/EcransTest.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/ui/Plateforme.h"
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace
{
QByteArray ecran(const QByteArray &phrase, const QByteArray &intrus = {}, const QByteArray &autres = {})
{
    QByteArray e = "<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                   "<Texte.Exercice>" +
                   phrase + "</Texte.Exercice>";
    if (!intrus.isEmpty()) e += "<Texte.Intrus>" + intrus + "</Texte.Intrus>";
    return e + autres;
}

int hautTw(const QWidget *w) { return int(std::lround(Fn_PixelsEnTwips(w->y()))); }

QPoint centre(const QWidget *w) { return w->mapToGlobal(w->rect().center()); }
}

class DesordreFenetre : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    RepondeurTest repondeur;
    QPointer<Fond> fond;

    FenetreDesordrePhrase *lance(const QList<QByteArray> &ecrans)
    {
        return Fn_LanceEcrans<FenetreDesordrePhrase>(fond, tmp.path(), ecrans, QStringLiteral("Désordre"));
    }
    static bool surLigne(FenetreDesordrePhrase *f, int i) { return f->Phrase.etiquettes[i].surLigne; }
    // Real mouse events: pressed on the label, moved to the target's centre, released there.
    static void glisse(QWidget *l, QWidget *cible)
    {
        QTest::mousePress(l, Qt::LeftButton, Qt::NoModifier, l->rect().center());
        for (const QPoint &g : {l->mapToGlobal(l->rect().center()) + QPoint(20, 20), centre(cible)}) {
            QMouseEvent m(QEvent::MouseMove, l->mapFromGlobal(QPointF(g)), QPointF(g), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(l, &m);
        }
        const QPoint g = centre(cible);
        QMouseEvent r(QEvent::MouseButtonRelease, l->mapFromGlobal(QPointF(g)), QPointF(g), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(l, &r);
    }

private slots:
    void initTestCase() { DebutEssaisModule(tmp.path(), repondeur); }
    void init()
    {
        repondeur.Vide();
        DefinitDelaiApparition(0);
    }
    void cleanup() { FinEssaiModule(fond, Fn_CheminLancementTest()); }

    // The shuffle row under the instruction's rule, the answer line between
    // Trait and Trait2, the picture frame below; labels in one row, apart.
    void dispositions()
    {
        FenetreDesordrePhrase *f = lance({ecran("Le petit chat/boit/son lait/./", "mange")});
        QVERIFY(f);
        const int ligne = f->Fn_HautLigneConsigne();
        QList<QWidget *> rang;
        for (EtiqMorceau *l : f->EtiqMot) {
            QVERIFY(l->isVisible());
            QVERIFY(qAbs(hautTw(l) - (ligne + 45)) <= 15);
            QVERIFY(l->y() + l->height() <= f->LigneEtiquettes->y());
            rang << l;
        }
        std::sort(rang.begin(), rang.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
        for (int i = 1; i < rang.size(); ++i)
            QVERIFY(rang[i - 1]->geometry().right() < rang[i]->x());
        QVERIFY(f->LigneEtiquettes->y() < f->Trait->y());
        QVERIFY(f->Trait->isVisible() && f->Trait2->isVisible());
        QVERIFY(f->Btn_Melanger->isVisible() && f->Btn_Melanger->isEnabled());
        QCOMPARE(f->Btn_Melanger->toolTip(), QStringLiteral(" Mélanger les étiquettes"));
        QTest::mouseClick(f->EtiqMot[2], Qt::LeftButton);
        QVERIFY(surLigne(f, 2));
        EtiqMorceau *l = f->EtiqMot[2];
        QVERIFY(qAbs(hautTw(l) - (hautTw(f->Trait) + 45)) <= 15);
        QVERIFY(l->y() + l->height() <= f->Trait2->y());
        QVERIFY(f->cadre_image->y() > f->Trait2->y());
    }

    void sourisEtDoigt()
    {
        FenetreDesordrePhrase *f = lance({ecran("a/b/c/")});
        QVERIFY(f);
        // a drag dropped in its own row goes back to its place
        const QPoint place = f->EtiqMot[0]->pos();
        glisse(f->EtiqMot[0], f->LigneEtiquettes);
        QVERIFY(!surLigne(f, 0));
        QCOMPARE(f->EtiqMot[0]->pos(), place);
        glisse(f->EtiqMot[0], f->Trait2);
        QVERIFY(surLigne(f, 0));
        QTest::mouseClick(f->EtiqMot[1], Qt::LeftButton);
        QVERIFY(surLigne(f, 1));
        QVERIFY(!f->Btn_Verifier->isVisible());
        glisse(f->EtiqMot[2], f->EtiqMot[0]);
        QVERIFY(surLigne(f, 2));
        QVERIFY(f->Btn_Verifier->isVisible());
        glisse(f->EtiqMot[0], f->LigneEtiquettes);
        QVERIFY(!surLigne(f, 0));
        QCOMPARE(f->EtiqMot[0]->pos(), place);
        QVERIFY(!f->Btn_Verifier->isVisible());
        // the line laid out again from its left end
        QVERIFY(qAbs(int(std::lround(Fn_PixelsEnTwips(f->EtiqMot[1]->x()))) - 300) <= 15);
    }

    // A wrong piece is outlined in red while its sound plays, not the whole page.
    void contourDuMorceauFaux()
    {
        FenetreDesordrePhrase *f = lance({ecran("a/b/c/")});
        QVERIFY(f);
        for (int i : {1, 0, 2})
            QTest::mouseClick(f->EtiqMot[i], Qt::LeftButton);
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        ContourVerdict *rouge = nullptr;
        for (ContourVerdict *c : f->findChildren<ContourVerdict *>())
            if (c->Couleur() == Fn_CouleurContour(Jingle::Echec)) rouge = c;
        QVERIFY(rouge);
        QCOMPARE(rouge->Cible(), static_cast<QWidget *>(f->EtiqMot[1]));
    }

    void clavier()
    {
        FenetreDesordrePhrase *f = lance({ecran("a/b/c/", "z")});
        QVERIFY(f);
        QVERIFY(!f->Btn_Verifier->isVisible());
        f->EtiqMot[1]->setFocus();
        QTest::keyClick(f->EtiqMot[1], Qt::Key_Space);
        QCOMPARE(f->Fn_Prise(), 1);
        QVERIFY(f->EtiqMot[1]->styleSheet().contains(QStringLiteral("solid black")));
        QVERIFY(f->EtiqMot[1]->accessibleDescription().contains(QStringLiteral("prise")));
        // Escape lets go; the module goes on
        QTest::keyClick(f->EtiqMot[1], Qt::Key_Escape);
        QCOMPARE(f->Fn_Prise(), -1);
        QVERIFY(!f->Dechargee());
        QVERIFY(!surLigne(f, 1));
        // Space twice on a label: taken, then dropped on the answer line
        QTest::keyClick(f->EtiqMot[0], Qt::Key_Space);
        QTest::keyClick(f->EtiqMot[0], Qt::Key_Space);
        QVERIFY(surLigne(f, 0));
        QVERIFY(f->Btn_Verifier->isVisible()); // the screen has an intruder
        // the focus goes on to a label still to place
        QWidget *focus = f->focusWidget();
        QVERIFY(focus && focus != f->EtiqMot[0] && qobject_cast<EtiqMorceau *>(focus));
        // taken in the row, dropped by Space on a label of the answer line
        QTest::keyClick(f->EtiqMot[2], Qt::Key_Space);
        QTest::keyClick(f->EtiqMot[0], Qt::Key_Space);
        QVERIFY(surLigne(f, 2));
        // and back: taken on the line, dropped on a label of the row
        QTest::keyClick(f->EtiqMot[2], Qt::Key_Space);
        QTest::keyClick(f->EtiqMot[3], Qt::Key_Space);
        QVERIFY(!surLigne(f, 2));
        // Escape without a label taken stays the shell's: the abandon question,
        // "Non" keeps the work, "Oui" leaves the exercise and Escape then ends the module
        repondeur.reponses << QStringLiteral("droit");
        QTest::keyClick(f->EtiqMot[1], Qt::Key_Escape);
        QVERIFY(repondeur.dialogues.last().contains(QStringLiteral("Vous voulez abandonner cet exercice.")));
        QVERIFY(!f->Dechargee() && surLigne(f, 0));
        QTest::keyClick(f->EtiqMot[1], Qt::Key_Escape);
        QVERIFY(!f->Dechargee());
        QCOMPARE(f->Fn_EtapeSuite(), Exercice::EtapeSuite::Quitter);
        QTest::keyClick(f->Btn_Suite, Qt::Key_Escape);
        QVERIFY(f->Dechargee());
    }

    // "Vérifier" comes with the first move when there are intruders, goes
    // with a check, and comes back with the next move.
    void verifierEtCouleurs()
    {
        FenetreDesordrePhrase *f = lance({ecran("a/b/c/", "z"), ecran("x/y/")});
        QVERIFY(f);
        QVERIFY(!f->Btn_Verifier->isVisible());
        for (int i : {0, 1, 3})
            QTest::mouseClick(f->EtiqMot[i], Qt::LeftButton);
        QVERIFY(f->Btn_Verifier->isVisible());
        f->Btn_Verifier->click();
        QVERIFY(!f->Btn_Verifier->isVisible());
        QVERIFY(f->Btn_Melanger->isEnabled());
        QCOMPARE(f->Etiq_Commentaire->text(), QStringLiteral("Il en reste 1 à trouver"));
        QVERIFY(f->EtiqMot[0]->styleSheet().contains(QStringLiteral("color:#008000")));
        QVERIFY(f->EtiqMot[3]->styleSheet().contains(QStringLiteral("color:#ff0000")));
        QVERIFY(f->EtiqMot[3]->font().strikeOut());
        QCOMPARE(f->EtiqMot[3]->focusPolicy(), Qt::NoFocus);
        // validated and frozen labels do not react
        QTest::mouseClick(f->EtiqMot[0], Qt::LeftButton);
        QTest::mouseClick(f->EtiqMot[3], Qt::LeftButton);
        QVERIFY(surLigne(f, 0) && !surLigne(f, 3));
        QVERIFY(!f->Btn_Verifier->isVisible());
        // the shuffle leaves the beginning found in place
        const QPoint debut = f->EtiqMot[0]->pos();
        f->Btn_Melanger->click();
        QCOMPARE(f->EtiqMot[0]->pos(), debut);
        QVERIFY(f->Btn_Verifier->isVisible());
        QTest::mouseClick(f->EtiqMot[2], Qt::LeftButton);
        f->Btn_Verifier->click();
        QVERIFY(f->Btn_Suite->isVisible());
        QVERIFY(!f->Btn_Melanger->isEnabled());
        QCOMPARE(f->EtiqMot[2]->focusPolicy(), Qt::NoFocus);
        f->Btn_Suite->click();
        // a new screen: new labels, "Vérifier" once every piece is on the line
        QCOMPARE(f->EtiqMot.size(), 2);
        QTest::mouseClick(f->EtiqMot[0], Qt::LeftButton);
        QVERIFY(!f->Btn_Verifier->isVisible());
        QTest::mouseClick(f->EtiqMot[1], Qt::LeftButton);
        QVERIFY(f->Btn_Verifier->isVisible());
    }
};

QTEST_MAIN(DesordreFenetre)
#include "desordre_fenetre.moc"
