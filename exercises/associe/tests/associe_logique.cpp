// The association kind without windows: cutting the tables, the layouts of the
// categories, the words of an item, and whole screens sorted, checked, given
// up and scored as the shell plays them.
#include "exercises/associe/Associe.h"
#include "exercise_shell/ui/Bilan.h"
#include <QtTest>

// Registering EcranAssocie as a metatype lets partie_data hold whole screens in a QTest column;
// QFETCH of that column needs it.
Q_DECLARE_METATYPE(EcranAssocie)

namespace
{
// The separator alone, for the row checking that a text made only of the separator gives no item.
const QString S(QChar(0xAC));

// "a|b" -> "a¬b"
QString T(QString t) { return t.replace(u'|', QChar(0xAC)); }

// Builds a screen only through LitChamp, as the document would fill it: the count as text,
// captions and tables numbered from 1, so field parsing is exercised along with the logic.
EcranAssocie Ecran(int n, const QStringList &libelles, const QStringList &tables)
{
    EcranAssocie e;
    e.LitChamp(QStringLiteral("Data.NombreCategories"), QString::number(n));
    for (int i = 0; i < libelles.size(); ++i)
        e.LitChamp(QStringLiteral("Texte.Libelle%1").arg(i + 1), libelles[i]);
    // tables as read from the document: one item a line
    for (int i = 0; i < tables.size(); ++i)
        e.LitChamp(QStringLiteral("Texte.Table%1").arg(i + 1), QString(tables[i]).replace(u'|', u'\n'));
    return e;
}

// One screen played as the shell plays it: each check's figures added, its
// lists written on the counted page (with the give-up line for a give-up
// outside evaluation), the page scored once done. Draws take the first item
// of the pool.
struct Partie {
    // Sorting state: the pool, the item on show and one list per category.
    TriAssocie tri;
    // Takes the item count, the figures of every check, the report lines and the screen's score.
    Bilan bilan;
    // When true, a give-up is passed to the sorting and the lines as an ordinary final check.
    bool evaluation = false;
    // Set by the check that ends the screen; every later action then goes to refus.
    bool fini = false;
    QStringList refus; // actions the sorting refused

    Partie(const EcranAssocie &e, bool eval) : evaluation(eval)
    {
        // The order matters: Prepare counts the items, Commence clears the lists, and only then
        // can Tire put a first item on show.
        bilan.NbItemsEcran = tri.Prepare(e);
        tri.Commence();
        tri.Tire(0);
    }
    void Verifie(bool final, bool abandon)
    {
        // Outside evaluation "abandon" reaches the sorting, which then adds the forgotten items
        // and the correction; in evaluation the give-up is just a final check.
        const ResultatVerification r = tri.Verifie(final, abandon && !evaluation);
        const Verdict v = Fn_VerdictAssocie(r);
        // The verdict gives one judgement per step of the check, so the counts stay in step.
        QCOMPARE(v.jugements.size(), r.etapes.size());
        bilan.NbJustesEcran += v.justes;
        bilan.NbFauxEcran += v.faux;
        for (const QString &l : Fn_LignesVerdict(v, abandon && !evaluation))
            bilan.AjouteLigne(l);
        // A check that is not final can still end the screen when the verdict says so; otherwise
        // the next item is drawn, which brings back a wrongly placed one.
        fini = final || v.fini;
        // Scored once, so SommeScores receives a single notation per screen.
        if (fini)
            bilan.ComptabiliseEcran(v.notation);
        else
            tri.Tire(0);
    }
    // "2": the item on show into category 2, then the next one drawn;
    // "r1:0": entry 0 of category 1 taken back; "v": "Vérifier"; "a": give-up.
    void Joue(const QString &script)
    {
        // Actions are separated by spaces; runs of spaces give no empty action.
        for (const QString &a : script.split(u' ', Qt::SkipEmptyParts)) {
            // Once the screen is over nothing more is played, so a row's refus column shows the
            // actions that came too late.
            if (fini) {
                refus << a;
                continue;
            }
            if (a == u"v") {
                // "v" counts only when nothing is left to place; in evaluation the first such
                // check is final.
                if (tri.Fn_ToutPlace())
                    Verifie(evaluation, false);
                else
                    refus << a;
            } else if (a == u"a") {
                // A give-up always ends the screen, whatever the mode.
                Verifie(true, true);
            } else if (a.startsWith(u'r')) {
                // For "r1:0", mid(1) gives "1:0", its part before the colon "1" gives category
                // index 0, and the part after the colon of the whole action gives entry 0.
                if (!tri.Reprend(a.mid(1).section(u':', 0, 0).toInt() - 1, a.section(u':', 1).toInt())) refus << a;
            } else {
                // Categories are numbered from 1 in scripts; only a successful placing draws the
                // next item.
                if (tri.Place(a.toInt() - 1))
                    tri.Tire(0);
                else
                    refus << a;
            }
        }
    }
    // Categories joined with "/", the entries of one category with ",", e.g. "=> a/=> b,=> c".
    QString Listes() const
    {
        QStringList l;
        for (int i = 0; i < tri.NbCategories(); ++i)
            l << tri.Liste(i).join(u',');
        return l.join(u'/');
    }
};
}

// Each slot pair is a data-driven QTest case; the slots without _data check fixed traces of the
// sorting.
class AssocieLogique : public QObject
{
    Q_OBJECT
private slots:
    // Rows give the list before the call, the separated text, the list expected after it and the
    // text returned: only items not yet in the list are appended and returned, joined with
    // nothing, blank lines are dropped and blanks inside an item kept.
    void chaineVersListe_data()
    {
        QTest::addColumn<QStringList>("avant");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("apres");
        QTest::addColumn<QString>("resultat");
        QTest::newRow("lines") << QStringList() << T("a|b|c") << QStringList{"a", "b", "c"} << "abc";
        QTest::newRow("separator at the end") << QStringList() << T("a|b|") << QStringList{"a", "b"} << "ab";
        QTest::newRow("blank lines left out") << QStringList() << T("|a|  ||b") << QStringList{"a", "b"} << "ab";
        QTest::newRow("blanks kept") << QStringList() << T(" a | a|a") << QStringList{" a ", " a", "a"} << " a  aa";
        QTest::newRow("repeats once") << QStringList() << T("a|b|a|b") << QStringList{"a", "b"} << "ab";
        QTest::newRow("already in the list") << QStringList{"x", "a"} << T("a|c") << QStringList{"x", "a", "c"} << "c";
        QTest::newRow("one letter") << QStringList() << T("a|b") << QStringList{"a", "b"} << "ab";
        // In the returned text each "=>" comes out as " -", so "=> c=>d" gives " - c -d".
        QTest::newRow("arrows") << QStringList{"=> a"} << T("=> a|=> b|=> c=>d")
                                << QStringList{"=> a", "=> b", "=> c=>d"} << " - b - c -d";
        QTest::newRow("empty") << QStringList() << QString() << QStringList() << QString();
        QTest::newRow("separator only") << QStringList() << S << QStringList() << QString();
    }
    void chaineVersListe()
    {
        QFETCH(QStringList, avant);
        QFETCH(QString, texte);
        QFETCH(QStringList, apres);
        QFETCH(QString, resultat);
        // The function both returns the new items and appends them to the list passed in; both are
        // checked.
        QCOMPARE(Fn_ChaineVersListe(avant, texte), resultat);
        QCOMPARE(avant, apres);
    }

    // Button and list of the first and the last category in each layout.
    void disposition_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("colonnes");
        QTest::addColumn<QRect>("bouton1");
        QTest::addColumn<QRect>("liste1");
        QTest::addColumn<QRect>("boutonN");
        QTest::addColumn<QRect>("listeN");
        // The rectangles tile with 60-twip gaps: the list starts at 1200 + 1395 + 60 = 2655, the
        // second column at 300 + 4770 + 60 = 5130.
        QTest::newRow("2 columns") << 2 << true << QRect(300, 1200, 4770, 1395) << QRect(300, 2655, 4770, 4245)
                                   << QRect(5130, 1200, 4770, 1395) << QRect(5130, 2655, 4770, 4245);
        // Three columns of 3160 with two gaps of 60 fill 300 to 9900 exactly.
        QTest::newRow("3 columns") << 3 << true << QRect(300, 1200, 3160, 1395) << QRect(300, 2655, 3160, 4245)
                                   << QRect(6740, 1200, 3160, 1395) << QRect(6740, 2655, 3160, 4245);
        QTest::newRow("4 columns") << 4 << true << QRect(300, 1200, 2355, 1395) << QRect(300, 2655, 2355, 4245)
                                   << QRect(7545, 1200, 2355, 1395) << QRect(7545, 2655, 2355, 4245);
        // In rows the button is 2535 wide and the list starts at 300 + 2535 + 60 = 2895; the
        // second row starts at 1200 + 2820 + 60 = 4080.
        QTest::newRow("2 rows") << 2 << false << QRect(300, 1200, 2535, 2820) << QRect(2895, 1200, 7005, 2820)
                                << QRect(300, 4080, 2535, 2820) << QRect(2895, 4080, 7005, 2820);
        QTest::newRow("3 rows") << 3 << false << QRect(300, 1200, 2535, 1860) << QRect(2895, 1200, 7005, 1860)
                                << QRect(300, 5040, 2535, 1860) << QRect(2895, 5040, 7005, 1860);
        QTest::newRow("4 rows") << 4 << false << QRect(300, 1200, 2535, 1380) << QRect(2895, 1200, 7005, 1380)
                                << QRect(300, 5520, 2535, 1380) << QRect(2895, 5520, 7005, 1380);
    }
    void disposition()
    {
        QFETCH(int, n);
        QFETCH(bool, colonnes);
        QFETCH(QRect, bouton1);
        QFETCH(QRect, liste1);
        QFETCH(QRect, boutonN);
        QFETCH(QRect, listeN);
        const QList<PlaceCategorie> p = Fn_DisposeCategories(n, colonnes);
        QCOMPARE(p.size(), n);
        QCOMPARE(p.first().bouton, bouton1);
        QCOMPARE(p.first().liste, liste1);
        QCOMPARE(p.last().bouton, boutonN);
        QCOMPARE(p.last().liste, listeN);
        // everything stays inside the guides, 60 twips from them
        const GuidesAssocie g;
        // With the rows above this puts the right guide at 9960 and the bottom one at 6960 in
        // every layout: widths and heights shrink with n instead of the area growing.
        QCOMPARE(p.last().liste.x() + p.last().liste.width(), g.droite - 60);
        QCOMPARE(p.last().liste.y() + p.last().liste.height(), g.bas - 60);
    }

    void nbCategories_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("n");
        // A missing count gives 4; values below 2 and text that is not a number give 2, values
        // above 4 give 4.
        QTest::newRow("missing: 4") << QString() << 4;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("0: 2") << "0" << 2;
        QTest::newRow("1: 2") << "1" << 2;
        QTest::newRow("7: 4") << "7" << 4;
        QTest::newRow("-3: 2") << "-3" << 2;
        QTest::newRow("text: 2") << "deux" << 2;
    }
    void nbCategories()
    {
        QFETCH(QString, valeur);
        QFETCH(int, n);
        EcranAssocie e;
        // A null value leaves the field unread, unlike an empty one.
        if (!valeur.isNull()) e.LitChamp(QStringLiteral("Data.NombreCategories"), valeur);
        QCOMPARE(Fn_NbCategories(e), n);
        // The layout built from the field read has the same clamped number of places.
        QCOMPARE(Fn_DisposeCategories(e.NombreCategories, true).size(), n);
    }

    // Words as "text" with _ for underlined, / before a line break.
    void motsElement_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QStringList>("mots");
        // A plain word carries its following space; the last word gets one too.
        QTest::newRow("plain") << "le chat noir" << QStringList{"le ", "chat ", "noir "};
        // The angle brackets are dropped and the space after the underlined part becomes a word of
        // its own.
        QTest::newRow("underlined") << "<un> lapin" << QStringList{"_un", " ", "lapin "};
        QTest::newRow("spaces kept together") << "<un petit> lapin" << QStringList{"_un petit", " ", "lapin "};
        QTest::newRow("inside a word") << "chant<ait>" << QStringList{"chant", "_ait", " "};
        QTest::newRow("blanks around") << " a  " << QStringList{" ", "a ", " ", " "};
        // An unclosed mark underlines up to the end; a stray closing one only cuts the word.
        QTest::newRow("unclosed") << "le <chat noir" << QStringList{"le ", "_chat noir "};
        QTest::newRow("stray closing") << "le> chat" << QStringList{"le", " ", "chat "};
        // The CR LF pair sets aLaLigne on the next word rather than giving a word itself.
        QTest::newRow("line break") << "un\r\ndeux" << QStringList{"un", "/deux "};
        QTest::newRow("empty") << "" << QStringList{" "};
    }
    void motsElement()
    {
        QFETCH(QString, element);
        QFETCH(QStringList, mots);
        QStringList trouves;
        for (const MotElement &m : Fn_MotsElement(element))
            trouves << (m.aLaLigne ? QStringLiteral("/") : QString()) + (m.souligne ? QStringLiteral("_") : QString()) +
                           m.texte;
        QCOMPARE(trouves, mots);
    }

    void motsEntree()
    {
        auto mots = [](const QString &e) {
            QStringList t;
            for (const MotElement &m : Fn_MotsEntree(e))
                t << (m.souligne ? QStringLiteral("_") : QString()) + m.texte;
            return t;
        };
        // The "=> " before an entry is kept as a plain word in front of its words.
        QCOMPARE(mots(QStringLiteral("=> <un> lapin")), (QStringList{"=> ", "_un", " ", "lapin "}));
        QCOMPARE(mots(QStringLiteral("<un> lapin")), (QStringList{"_un", " ", "lapin "}));
        QCOMPARE(mots(QStringLiteral("-------- CORRIGÉ ------")), (QStringList{"-------- ", "CORRIGÉ ", "------ "}));
    }

    void placeMots()
    {
        // pitch 300, limit 1000: the third word passes it and starts a line at 200
        const QList<MotElement> mots{{"a", false, false}, {"b", false, false}, {"c", false, false}, {"d", false, true}};
        // The first word sits at 300 and the second at 300 + 400 = 700; the third, 500 wide after
        // 200, would end at 1400, past 1000, so it goes one pitch down to 1000.
        const QList<QPoint> p = Fn_PlaceMotsElement(mots, {400, 200, 500, 100}, 300, 700, 300, 1000);
        QCOMPARE(p, (QList<QPoint>{{300, 700}, {700, 700}, {200, 1000}, {200, 1390}}));
        // a word wider than the line at the start of a line stays on it
        const QList<QPoint> q = Fn_PlaceMotsElement({{"long", false, false}}, {5000}, 200, 0, 300, 1000);
        QCOMPARE(q, QList<QPoint>{QPoint(200, 0)});
    }

    void partie_data()
    {
        // Rows give the screen, the mode, the script, the item count after Prepare, the final
        // lists, the report with lines joined by "|", the screen's score and the refused actions.
        QTest::addColumn<EcranAssocie>("ecran");
        QTest::addColumn<bool>("evaluation");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("listes");
        QTest::addColumn<QString>("rapport");
        QTest::addColumn<int>("score");
        QTest::addColumn<QString>("refus");

        // "b" is in both categories, "a" twice, a blank line; category 2 has no caption.
        const EcranAssocie deux = Ecran(2, {"Un", ""}, {"a|b||a", "c|b"});
        // The correction line, ahead of the solution, in the lists left after a give-up or final
        // check.
        const QString corrige = QStringLiteral("-------- CORRIGÉ ------");
        // Three items from "a|b||a" and "c|b": repeats and the blank line counted once; entries
        // are listed with "=> ".
        QTest::newRow("all right at once") << deux << false << "1 2 2 v" << 3 << "=> a/=> b,=> c"
                                           << "A trouver : 3 - Trouvés : 3 - Erreurs : 0" << 100 << "";
        QTest::newRow("two in one category, either is right")
            << deux << false << "1 1 2 v" << 3 << "=> a,=> b/=> c"
            << "A trouver : 3 - Trouvés : 3 - Erreurs : 0" << 100 << "";
        QTest::newRow("a wrong item comes back")
            << deux << false << "1 2 1 v 2 v" << 3 << "=> a/=> b,=> c"
            << " ===> Erreur sur :\\cf1  [Un] : c\\cf0|A trouver : 3 - Trouvés : 3 - Erreurs : 1" << 67 << "";
        QTest::newRow("errors add up over the checks")
            << deux << false << "2 1 1 v 2 2 v 1 v" << 3 << "=> b,=> a/=> c"
            << " ===> Erreur sur :\\cf1  [Un] : c - ligne 2 : a\\cf0| ===> Erreur sur :\\cf1  ligne 2 : a\\cf0"
               "|A trouver : 3 - Trouvés : 3 - Erreurs : 3"
            << 0 << "";
        QTest::newRow("take back, then place elsewhere")
            // a into 2, taken back while b is on show (b goes back into the pool)
            << deux << false << "2 r2:0 1 2 1 v" << 3 << "=> a,=> b/=> c"
            << "A trouver : 3 - Trouvés : 3 - Erreurs : 0" << 100 << "";
        QTest::newRow("a validated entry is not taken back")
            << deux << false << "1 2 1 v r1:0 2 v" << 3 << "=> a/=> b,=> c"
            << " ===> Erreur sur :\\cf1  [Un] : c\\cf0|A trouver : 3 - Trouvés : 3 - Erreurs : 1" << 67 << "r1:0";
        QTest::newRow("give-up in the middle")
            // a wrongly into 2, then the give-up with b on show
            << deux << false << "2 a" << 3 << QStringLiteral("%1,=> a,=> b/%1,=> c,=> b").arg(corrige)
            << " ===> Erreur sur :\\cf1  ligne 2 : a\\cf0| ===> Oubli sur :\\cf1   - a - b - c - b\\cf0"
               "| ===> \\cf1  Abandon sur cette feuille\\cf0|A trouver : 3 - Trouvés : 0 - Erreurs : 1"
            << 0 << "";
        QTest::newRow("give-up after a first check")
            << deux << false << "1 1 1 v a" << 3 << QStringLiteral("=> a,=> b,%1/%1,=> c,=> b").arg(corrige)
            << " ===> Erreur sur :\\cf1  [Un] : c\\cf0| ===> Oubli sur :\\cf1   - c - b\\cf0"
               "| ===> \\cf1  Abandon sur cette feuille\\cf0|A trouver : 3 - Trouvés : 2 - Erreurs : 1"
            << 33 << "";
        QTest::newRow("evaluation: the first check is final")
            << deux << true << "1 2 1 v 1" << 3 << QStringLiteral("=> a,%1,=> b/=> b,%1,=> c").arg(corrige)
            << " ===> Erreur sur :\\cf1  [Un] : c\\cf0|A trouver : 3 - Trouvés : 2 - Erreurs : 1" << 33 << "1";
        QTest::newRow("evaluation give-up: no forgotten and no give-up line")
            << deux << true << "2 a" << 3 << QStringLiteral("%1,=> a,=> b/%1,=> c,=> b").arg(corrige)
            << " ===> Erreur sur :\\cf1  ligne 2 : a\\cf0|A trouver : 3 - Trouvés : 0 - Erreurs : 1" << 0 << "";
        QTest::newRow("blanks must match")
            // " a " (category 1) and "a" (category 2) are two items
            << Ecran(2, {"Un", "Deux"}, {" a |b", "a"}) << false << "2 1 2 v 1 v" << 3 << "=> b,=>  a /=> a"
            << " ===> Erreur sur :\\cf1  [Deux] :  a \\cf0|A trouver : 3 - Trouvés : 3 - Erreurs : 1" << 67 << "";
        // Blank tables give no item: nothing is on show, so "1" is refused, and "v" ends the
        // screen with 100.
        QTest::newRow("no item") << Ecran(2, {"Un", "Deux"}, {"", " | "}) << false << "1 v" << 0 << "/"
                                 << "A trouver : 0 - Trouvés : 0 - Erreurs : 0" << 100 << "1";
        QTest::newRow("tables past the number of categories are left out")
            << Ecran(2, {"Un", "Deux", "Trois"}, {"a", "b", "c"}) << false << "1 2 v" << 2 << "=> a/=> b"
            << "A trouver : 2 - Trouvés : 2 - Erreurs : 0" << 100 << "";
        QTest::newRow("marks left out of the report")
            // "<un> lapin" wrongly into 2, then the give-up with "<le> soleil" on show
            << Ecran(2, {"Un", "Le"}, {"<un> lapin", "<le> soleil"}) << false << "2 a" << 2
            << QStringLiteral("%1,=> <un> lapin/%1,=> <le> soleil").arg(corrige)
            << " ===> Erreur sur :\\cf1  [Le] : un lapin\\cf0| ===> Oubli sur :\\cf1   - un lapin - le soleil\\cf0"
               "| ===> \\cf1  Abandon sur cette feuille\\cf0|A trouver : 2 - Trouvés : 0 - Erreurs : 1"
            << 0 << "";
        QTest::newRow("four categories, underlined parts compared as written")
            << Ecran(4, {"A", "B", "C", "D"}, {"<un> a", "b", "c", "d"}) << false << "1 2 3 4 v" << 4
            << "=> <un> a/=> b/=> c/=> d"
            << "A trouver : 4 - Trouvés : 4 - Erreurs : 0" << 100 << "";
    }
    void partie()
    {
        QFETCH(EcranAssocie, ecran);
        QFETCH(bool, evaluation);
        QFETCH(QString, script);
        QFETCH(int, items);
        QFETCH(QString, listes);
        QFETCH(QString, rapport);
        QFETCH(int, score);
        QFETCH(QString, refus);
        // Constructing Partie already prepares and draws, so the item count is checked before the
        // script runs.
        Partie p(ecran, evaluation);
        QCOMPARE(p.bilan.NbItemsEcran, items);
        p.Joue(script);
        QVERIFY(p.fini);
        QCOMPARE(p.Listes(), listes);
        QString r = p.bilan.RapportRTF;
        // The RTF line ends, with or without a space, become "|" and the last one is dropped, so
        // rows compare plain text.
        r.replace(QStringLiteral("\\par \r\n"), QStringLiteral("|"));
        r.replace(QStringLiteral("\\par\r\n"), QStringLiteral("|"));
        if (r.endsWith(u'|')) r.chop(1);
        QCOMPARE(r, rapport);
        QCOMPARE(p.bilan.SommeScores, score);
        QCOMPARE(p.refus.join(u' '), refus);
    }

    // The steps a check shows: entries judged from the last to the first of
    // each list, the correction after each list.
    void etapes()
    {
        // Tire(0.99) on the pool [b, c] takes index 1, so c is placed in category 1 after a.
        TriAssocie t;
        t.Prepare(Ecran(2, {"Un", "Deux"}, {"a|b", "c"}));
        t.Commence();
        QVERIFY(t.Tire(0)); // a
        QVERIFY(t.Place(0));
        QVERIFY(t.Tire(0.99)); // c
        QVERIFY(t.Place(0));
        QVERIFY(t.Tire(0)); // b
        QVERIFY(t.Place(1));
        QVERIFY(t.Fn_ToutPlace());
        const ResultatVerification r = t.Verifie(true, true);
        QStringList e;
        for (const EtapeVerification &s : r.etapes)
            e << QStringLiteral("%1%2.%3:%4")
                     .arg(QStringLiteral("JFC")[int(s.genre)])
                     .arg(s.categorie + 1)
                     .arg(s.ligne)
                     .arg(QString(s.texte).replace(QChar(0xAC), u'|'));
        QCOMPARE(e.join(u' '), QStringLiteral("F1.1:c J1.0:=> a C1.1:-------- CORRIGÉ ------|=> b F2.0:b "
                                              "C2.0:-------- CORRIGÉ ------|=> c"));
        const Verdict v = Fn_VerdictAssocie(r);
        QStringList sons;
        for (const Jugement &j : v.jugements)
            sons << QString::number(int(j.son)) + (j.attendu ? QString() : QStringLiteral("~"));
        // Wrong steps give Echec, right ones Reussi and corrections no sound.
        QCOMPARE(
            sons.join(u','),
            QStringLiteral("%1,%2,%3,%1,%3").arg(int(Jingle::Echec)).arg(int(Jingle::Reussi)).arg(int(Jingle::Aucun)));
        QCOMPARE(r.oublis, (QStringList{"b", "c"}));
        // After the final check the wrongly placed c is in the pool again and nothing is on show.
        QVERIFY(t.Pool().contains(QStringLiteral("c")));
        QVERIFY(!t.Courant());
    }

    void tirage()
    {
        TriAssocie t;
        // Prepare returns the item count; the pool keeps the order of the tables.
        QCOMPARE(t.Prepare(Ecran(2, {"Un", "Deux"}, {"a|b", "c|d"})), 4);
        t.Commence();
        // the index is the whole part of hasard × pool size
        QVERIFY(t.Tire(0.5));
        QCOMPARE(*t.Courant(), QStringLiteral("c"));
        QCOMPARE(t.Pool(), (QStringList{"a", "b", "d"}));
        // Category index 5 does not exist, so the placing is refused.
        QVERIFY(!t.Place(5));
        QVERIFY(t.Place(1));
        QVERIFY(!t.Place(1)); // nothing on show
        // 0.9999 × 3 gives 2, the last of [a, b, d].
        QVERIFY(t.Tire(0.9999));
        QCOMPARE(*t.Courant(), QStringLiteral("d"));
        QVERIFY(!t.Reprend(0, 0)); // empty list
        // Taking back puts c on show again and returns the item that was on show to the pool.
        QVERIFY(t.Reprend(1, 0));  // c taken back, d back into the pool
        QCOMPARE(*t.Courant(), QStringLiteral("c"));
        QCOMPARE(t.Pool(), (QStringList{"a", "b", "d"}));
        // MontreSolution fills each list with its table, whatever was placed.
        t.MontreSolution();
        QCOMPARE(t.Liste(0), (QStringList{"a", "b"}));
        QCOMPARE(t.Liste(1), (QStringList{"c", "d"}));
        // Commence empties every list and leaves nothing on show.
        t.Commence();
        QVERIFY(t.Liste(0).isEmpty());
        QVERIFY(!t.Courant());
    }
};

// A QCoreApplication is enough because no window is made.
QTEST_GUILESS_MAIN(AssocieLogique)
#include "associe_logique.moc"
