// Text grammar, colour buttons, marking and the checks of the highlighting kind.
#include "exercises/surligne/Surligne.h"
#include <QtTest>

namespace
{
// Flattens parsed words for table comparison: one '/' per paragraph break before a word, one '_'
// per space, then its text and ':' plus its label if any, all joined by '|'; "Le <chat>" gives
// "Le|_chat:j".
QString Resume(const QList<MotTexte> &mots)
{
    QStringList l;
    for (const MotTexte &m : mots)
        l << QStringLiteral("%1%2%3%4")
                 .arg(QString(m.paragraphesAvant, QLatin1Char('/')), QString(m.espacesAvant, QLatin1Char('_')), m.texte,
                      m.etiquette.isEmpty() ? QString() : QLatin1Char(':') + m.etiquette);
    return l.join(QLatin1Char('|'));
}
// Only yellow and red are named, so blue and green stay empty unless a test sets green.
const std::array<QString, 4> kNoms = {QStringLiteral("Noms"), QStringLiteral("Verbes"), QString(), QString()};
}

class SurligneLogique : public QObject
{
    Q_OBJECT
private slots:
    // Brackets label what they enclose: <> j, {} r, [] b, () v. A group keeps its inner spaces as
    // one word. Text glued to a closing bracket is a word with no space. Each CRLF before a word
    // is a paragraph break, and a trailing one adds nothing. An unclosed '<' stops where '{'
    // opens, and any closing bracket ends the open group.
    void grammaire_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("mots");
        QTest::addColumn<int>("items");
        QTest::newRow("simple") << "Le <chat> dort.\r\n"
                                << "Le|_chat:j|_dort." << 1;
        QTest::newRow("groupe") << "Il {a mangé} tout."
                                << "Il|_a mangé:r|_tout." << 1;
        QTest::newRow("mot colle") << "Les <chat>s."
                                   << "Les|_chat:j|s." << 1;
        QTest::newRow("paragraphes") << "[Un]\r\n(deux) trois\r\n"
                                     << "Un:b|/deux:v|_trois" << 2;
        QTest::newRow("non equilibre") << "<le chat dort. {x"
                                       << "le chat dort.:j|x:r" << 2;
        QTest::newRow("fermeture autre") << "<a b} c"
                                         << "a b:j|_c" << 1;
    }
    void grammaire()
    {
        QFETCH(QString, texte);
        const QList<MotTexte> mots = Fn_DecoupeSurligne(texte);
        QTEST(Resume(mots), "mots");
        QTEST(Fn_NbItems(mots, false), "items");
    }

    void horsSelection()
    {
        const QList<MotTexte> mots = Fn_DecoupeSurligne(QStringLiteral("(Le) <chat> (dort)"));
        // With true the two v words are left out: 1 item instead of 3.
        QCOMPARE(Fn_NbItems(mots, true), 1);
        QCOMPARE(Fn_NbItems(mots, false), 3);
    }

    void placement()
    {
        // Word widths 1000 twips, a space 100: the third word wraps; a paragraph
        // moves down 1.3 lines; lines beside the picture start after it.
        const QList<MotTexte> mots = Fn_DecoupeSurligne(QStringLiteral("a b c\r\nd"));
        MiseEnPage p;
        p.hautTexte = 1200;
        p.hauteurLigne = 300;
        p.largeurEspace = 100;
        p.largeurFenetre = 3000;
        p.marge = 420;
        // a at the margin 420; b at 420+1000+100 = 1520; c would end at 2620+1000 = 3620 > 3000,
        // so it drops to 1200+300 = 1500; d follows a paragraph, at 1500+1.3×300 = 1890.
        QCOMPARE(Fn_PlaceMots(mots, {1000, 1000, 1000, 1000}, p),
                 (QList<QPoint>{{420, 1200}, {1520, 1200}, {420, 1500}, {420, 1890}}));
        p.imageVisible = true;
        p.image = QRect(420, 1700, 500, 500);
        // The picture spans y 1700 to 2200, so d's line at 1890 starts after it: 420+500+420 =
        // 1340.
        QCOMPARE(Fn_PlaceMots(mots, {1000, 1000, 1000, 1000}, p).last(), QPoint(1340, 1890));
    }

    void boutons_data()
    {
        QTest::addColumn<QStringList>("noms"); // yellow, red, blue, green
        QTest::addColumn<QString>("consigne");
        QTest::addColumn<int>("plume");
        QTest::addColumn<int>("taille");
        QTest::addColumn<QString>("visibles");
        // Only named colours are visible; the font is 14 for one short name, 8 with long names and
        // 12 in the first three rows, and with no name in the instruction the pen is red in one
        // row and yellow in the other.
        QTest::newRow("verbes avant noms") << QStringList{"Noms", "Verbes", "", ""}
                                           << "Surligne les verbes puis les NOMS." << int(Rouge) << 12 << "jr";
        QTest::newRow("absent: rouge") << QStringList{"Noms", "Verbes", "", ""} << "Surligne." << int(Rouge) << 12
                                       << "jr";
        QTest::newRow("absent: jaune") << QStringList{"Sujet", "", "Adj", ""} << "" << int(Jaune) << 12 << "jb";
        QTest::newRow("court") << QStringList{"", "", "", "Nom"} << "" << int(Vert) << 14 << "v";
        QTest::newRow("long") << QStringList{"Déterminants", "", "", "Hors sélection"} << "" << int(Jaune) << 8 << "j";
    }
    void boutons()
    {
        QFETCH(QStringList, noms);
        QFETCH(QString, consigne);
        const BoutonsCouleur b = Fn_PrepareBoutons({noms[0], noms[1], noms[2], noms[3]}, consigne);
        QTEST(b.plume, "plume");
        QTEST(b.taillePolice, "taille");
        QCOMPARE(b.gras, b.taillePolice != 8);
        QString v;
        for (int c = 0; c < 4; ++c)
            if (b.visible[c]) v += Fn_Couleurs()[c].lettre;
        QTEST(v, "visibles");
        QCOMPARE(b.legende[3], noms[3]);
    }
    void boutonsPlaces()
    {
        const BoutonsCouleur b = Fn_PrepareBoutons(
            {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, QString());
        // Buttons stand 1855 twips apart: red at 315, yellow at 2170, blue at 4025, green at 5880.
        QCOMPARE(b.gauche, (std::array<int, 4>{5880 - 2 * 1855, 5880 - 3 * 1855, 5880 - 1855, 5880}));
    }

    void marque()
    {
        MotSurligne m;
        // Marking toggles: a first colour sets the mark, another replaces it, and the same colour
        // again returns false and clears it to -1.
        QVERIFY(Fn_Marque(m, Jaune));
        QCOMPARE(m.surligne, int(Jaune));
        QVERIFY(Fn_Marque(m, Rouge));
        QCOMPARE(m.surligne, int(Rouge));
        QVERIFY(!Fn_Marque(m, Rouge));
        QCOMPARE(m.surligne, -1);
    }

    // One word judged in an ordinary or final check.
    void juge_data()
    {
        QTest::addColumn<QString>("etiquette");
        QTest::addColumn<int>("surligne");
        QTest::addColumn<bool>("final");
        QTest::addColumn<bool>("horsSelection");
        QTest::addColumn<int>("son");      // Jingle: 0 Aucun, 1 Reussi, 2 Echec
        QTest::addColumn<QString>("etat"); // fields surligne/correction/verrouille/rouge
        QTest::addColumn<int>("justes");
        QTest::addColumn<int>("faux");
        // A right colour is locked and counted right. An unmarked word gives nothing in an
        // ordinary check but in the final one is locked with its expected colour as correction and
        // counted in neither total. A wrong colour is removed, counted false and locked only when
        // final. A mark on an unlabelled word, or on a v word while green is kHorsSelection, is
        // removed, locked, set red and counted false.
        QTest::newRow("juste") << "j" << 0 << false << false << 1 << "0/-1/1/0" << 1 << 0;
        QTest::newRow("non surligne") << "j" << -1 << false << false << 0 << "-1/-1/0/0" << 0 << 0;
        QTest::newRow("oubli final") << "j" << -1 << true << false << 2 << "-1/0/1/0" << 0 << 0;
        QTest::newRow("mauvaise couleur") << "j" << 1 << false << false << 2 << "-1/-1/0/0" << 0 << 1;
        QTest::newRow("mauvaise couleur final") << "j" << 1 << true << false << 2 << "-1/0/1/0" << 0 << 1;
        QTest::newRow("piege laisse") << "v" << -1 << false << true << 0 << "-1/-1/0/0" << 0 << 0;
        QTest::newRow("piege surligne") << "v" << 3 << false << true << 2 << "-1/-1/1/1" << 0 << 1;
        QTest::newRow("vert normal") << "v" << 3 << false << false << 1 << "3/-1/1/0" << 1 << 0;
        QTest::newRow("mot ordinaire") << "" << 0 << false << false << 2 << "-1/-1/1/1" << 0 << 1;
    }
    void juge()
    {
        QFETCH(QString, etiquette);
        QFETCH(int, surligne);
        QFETCH(bool, final);
        QFETCH(bool, horsSelection);
        std::array<QString, 4> noms = kNoms;
        noms[Vert] = horsSelection ? kHorsSelection : QStringLiteral("Adjectifs");
        VerificationSurligne v(noms, QString(), final);
        MotSurligne m{QStringLiteral("chat"), etiquette, surligne};
        int justes = 0, faux = 0;
        QTEST(int(v.Juge(m, justes, faux)), "son");
        QTEST(QStringLiteral("%1/%2/%3/%4").arg(m.surligne).arg(m.correction).arg(int(m.verrouille)).arg(int(m.rouge)),
              "etat");
        QTEST(justes, "justes");
        QTEST(faux, "faux");
    }

    void listesEtCommentaires()
    {
        const QString commentaires = QStringLiteral("<chat> est un nom <commun>.\r\n{dort} est un verbe.\r\n");
        VerificationSurligne v(kNoms, commentaires, true);
        int j = 0, f = 0;
        MotSurligne chat{QStringLiteral("chat"), QStringLiteral("j"), 0};
        MotSurligne dort{QStringLiteral("dort"), QStringLiteral("r"), 0}; // yellow instead of red
        MotSurligne souris{QStringLiteral("souris"), QStringLiteral("j"), -1};
        MotSurligne le{QStringLiteral("le"), QString(), 1};
        // chat is right, dort is yellow instead of red, souris is unmarked, and le has no label
        // but is red.
        for (MotSurligne *m : {&chat, &dort, &souris, &le})
            v.Juge(*m, j, f);
        Verdict verdict;
        verdict.listes = v.Listes();
        // In the final check dort is both an error, named by the colour used, and missed; the
        // give-up line comes only when the second argument is true.
        QCOMPARE(Fn_LignesVerdict(verdict, true),
                 (QStringList{QStringLiteral(" ===> Erreur sur :\\cf1  dort (Noms) - le (Verbes)\\cf0"),
                              QStringLiteral(" ===> Oubli sur :\\cf1  dort - souris\\cf0"),
                              QStringLiteral(" ===> \\cf1  Abandon sur cette feuille\\cf0")}));
        QCOMPARE(Fn_LignesVerdict(verdict, false).size(), 2); // evaluation: no give-up line
        // Each bracketed word of a matching comment line becomes the word plus " -> ", the line
        // starts JUSTE or FAUX by its verdict, and a marked unlabelled word gets a line after a
        // blank one.
        QCOMPARE(v.Commentaire(), QStringLiteral("JUSTE : chat ->  est un nom commun -> .\r\n"
                                                 "FAUX : dort ->  est un verbe.\r\n"
                                                 "\r\nle -> ne doit pas être surligné.\r\n"));
        VerificationSurligne ordinaire(kNoms, commentaires, false);
        MotSurligne rien{QStringLiteral("chat"), QStringLiteral("j"), -1};
        ordinaire.Juge(rien, j, f);
        verdict.listes = ordinaire.Listes();
        // In an ordinary check an unmarked word fills no list and no comment.
        QVERIFY(Fn_LignesVerdict(verdict, false).isEmpty());
        QVERIFY(ordinaire.Commentaire().isEmpty());
    }

    void piegeCommente()
    {
        std::array<QString, 4> noms = kNoms;
        noms[Vert] = kHorsSelection;
        VerificationSurligne v(noms, QStringLiteral("(il) est un pronom.\r\n"), false);
        MotSurligne il{QStringLiteral("il"), QStringLiteral("v"), 0};
        int j = 0, f = 0;
        v.Juge(il, j, f);
        // A marked v word's comment is FAUX after a blank line, even outside the final check.
        QCOMPARE(v.Commentaire(), QStringLiteral("\r\nFAUX : il ->  est un pronom.\r\n"));
    }

    // Two spaces stand before the count.
    void reste() { QCOMPARE(Fn_MessageReste(1), QStringLiteral("Il en reste  1 à trouver !")); }
};

QTEST_MAIN(SurligneLogique)
#include "surligne_logique.moc"
