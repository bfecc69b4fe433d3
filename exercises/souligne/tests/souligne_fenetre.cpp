// The underlining window in-process: the look of a word (colour and line) at
// each step, the keyboard and the finger, the abandon, and a huge text. Whole
// runs with their result records are case folders (../cas).
#include "exercise_shell/ui/Exercice.h"
#include "exercises/souligne/FenetreSouligne.h"
#include "exercise_shell/ui/Fond.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/ui/Module.h"
#include "exercise_shell/tests/EcransTest.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/ui/Plateforme.h"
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
           "<Texte.Consigne>Souligne les noms.</Texte.Consigne><Texte.Exercice>" +
           t + "</Texte.Exercice>" + autres;
}

// What a word shows: its colour and its line ("_" underlined, "-" struck through).
QString Vu(const EtiqMot *l)
{
    const QString c = l->Aspect().texte.name();
    return c + (l->font().underline() ? QStringLiteral("_") : QString()) +
           (l->font().strikeOut() ? QStringLiteral("-") : QString());
}
}

class SouligneFenetre : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    RepondeurTest repondeur;
    QPointer<Fond> fond;

    FenetreSouligne *lance(const QList<QByteArray> &ecrans)
    {
        return Fn_LanceEcrans<FenetreSouligne>(fond, tmp.path(), ecrans, QStringLiteral("Souligne"));
    }
    static EtiqMotSouligne *mot(FenetreSouligne *f, const QString &texte)
    {
        for (EtiqMotSouligne *m : f->Mots)
            if (m->text() == texte) return m;
        return nullptr;
    }

private slots:
    void initTestCase() { DebutEssaisModule(tmp.path(), repondeur); }
    void init()
    {
        repondeur.Vide();
        DefinitDelaiApparition(0);
    }
    void cleanup() { FinEssaiModule(fond, Fn_CheminLancementTest()); }

    // Underlined, or struck through on a crossing-out screen; a wrong word
    // shows the other line, in red.
    void traits_data()
    {
        QTest::addColumn<bool>("barrer");
        QTest::addColumn<QString>("marque");
        QTest::addColumn<QString>("faux");
        QTest::newRow("souligner") << false << "#000000_"
                                   << "#ff0000-";
        QTest::newRow("barrer") << true << "#000000-"
                                << "#ff0000_";
    }
    void traits()
    {
        QFETCH(bool, barrer);
        FenetreSouligne *f = lance({ecran("Le <chat> [la] maison.", barrer ? "<Flag.Barrer>1</Flag.Barrer>" : "")});
        QVERIFY(f);
        EtiqMotSouligne *chat = mot(f, QStringLiteral("chat")), *maison = mot(f, QStringLiteral("maison.")),
                        *la = mot(f, QStringLiteral("la"));
        QCOMPARE(Vu(chat), QStringLiteral("#000000"));
        QTest::mouseClick(maison, Qt::LeftButton);
        QTEST(Vu(maison), "marque");
        QTest::mouseClick(la, Qt::LeftButton);
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QTEST(Vu(maison), "faux");
        QCOMPARE(Vu(la).left(7), QStringLiteral("#800080"));
        QCOMPARE(Vu(chat), QStringLiteral("#000000"));
        QCOMPARE(f->Etiq_Commentaire->text(), QStringLiteral("Il en reste  1 à trouver !"));
        // locked: a click changes nothing
        QTest::mouseClick(maison, Qt::LeftButton);
        QTEST(Vu(maison), "faux");
        QTest::mouseClick(chat, Qt::LeftButton);
        QVERIFY(f->Etiq_Commentaire->isHidden());
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QCOMPARE(Vu(chat).left(7), QStringLiteral("#008000"));
        QVERIFY(f->Btn_Suite->isVisibleTo(f));
    }

    // The answers shown before the start: every word magenta, the items marked;
    // the start clears them.
    void reponsesAvant()
    {
        FenetreSouligne *f =
            lance({ecran("Le <chat> dort.", "<Flag.MontrerAvantDeCommencer>1</Flag.MontrerAvantDeCommencer>")});
        QVERIFY(f);
        QCOMPARE(Vu(mot(f, QStringLiteral("chat"))), QStringLiteral("#800080_"));
        QCOMPARE(Vu(mot(f, QStringLiteral("Le"))), QStringLiteral("#800080"));
        QTest::mouseClick(mot(f, QStringLiteral("Le")), Qt::LeftButton);
        QCOMPARE(Vu(mot(f, QStringLiteral("Le"))), QStringLiteral("#800080"));
        QTest::mouseClick(f->Btn_Commencer, Qt::LeftButton);
        for (EtiqMotSouligne *m : f->Mots)
            QCOMPARE(Vu(m), QStringLiteral("#000000"));
        QVERIFY(f->Btn_Verifier->isVisibleTo(f) && f->Btn_Commencer->isHidden());
    }

    // Space on the focused word marks it; a press beside a small word takes it.
    void clavierEtDoigt()
    {
        FenetreSouligne *f = lance({ecran("Il\n<a>\nvu un grand chien.")});
        QVERIFY(f);
        EtiqMotSouligne *a = mot(f, QStringLiteral("a"));
        QVERIFY(a->focusPolicy() == Qt::StrongFocus);
        QTest::keyClick(a, Qt::Key_Space);
        QVERIFY(a->etat.marque);
        QTest::keyClick(a, Qt::Key_Space);
        QVERIFY(!a->etat.marque);
        // just left of the word, outside its box but inside its target
        const QPoint dessous = a->geometry().center() - QPoint(a->width() / 2 + 2, 0);
        QVERIFY(!a->geometry().contains(dessous));
        QCOMPARE(f->texte->Fn_MotProche(dessous), a);
        QTest::mouseClick(f, Qt::LeftButton, Qt::NoModifier, dessous);
        QVERIFY(a->etat.marque);
        // a text size change keeps the line
        QTest::keyClick(a, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(a->font().underline());
        QTest::keyClick(a, Qt::Key_Minus, Qt::ControlModifier);
    }

    // The abandon leaves the instruction to read and nothing to click.
    void abandon()
    {
        FenetreSouligne *f = lance({ecran("Le <chat> dort.")});
        QVERIFY(f);
        QTest::mouseClick(f->Btn_Abandonner, Qt::LeftButton);
        QVERIFY(f->etiqConsigne->isVisibleTo(f));
        QVERIFY(!f->Btn_Abandonner->isEnabled());
        QVERIFY(f->Btn_Commencer->isHidden() && f->Btn_Verifier->isHidden());
        for (EtiqMotSouligne *m : f->Mots)
            QVERIFY(m->isHidden());
        QCOMPARE(f->Fn_EtapeSuite(), Exercice::EtapeSuite::Quitter);
    }

    // A huge text is laid out in reasonable time and counted in full.
    void texteEnorme()
    {
        QByteArray t;
        for (int i = 0; i < 1500; ++i)
            t += "un <mot> [peut-être] {deux mots} ";
        QElapsedTimer chrono;
        chrono.start();
        FenetreSouligne *f = lance({ecran(t)});
        QVERIFY(f);
        QVERIFY2(chrono.elapsed() < 60000, "a huge text takes too long");
        QCOMPARE(f->Mots.size(), 6000);
        QCOMPARE(f->Fn_Bilan().NbItemsEcran, 1500);
    }
};

QTEST_MAIN(SouligneFenetre)
#include "souligne_fenetre.moc"
