// Gap grammar, distractors, tolerances, the pool and text layouts, and the
// checks of the gap-fill kind with their figures, scores and report lines.
#include "common/core/Hasard.h"
#include "exercise_shell/core/Paquet.h"
#include "exercises/trous/Trous.h"
#include <QtTest>
#include <algorithm>

namespace
{
// [word] <gap> and "/" after a word that ends its line.
QString Resume(const QList<MorceauTrous> &morceaux)
{
    QString r;
    for (const MorceauTrous &m : morceaux) {
        // Each gap is shown in angle brackets and each word in square brackets, so the pieces'
        // kinds and exact texts, blanks included, can be compared as one string.
        r += m.trou ? QLatin1Char('<') + m.texte + QLatin1Char('>') : QLatin1Char('[') + m.texte + QLatin1Char(']');
        // The slash follows any piece flagged as ending its line, so "Le <chat> dort." reads "[Le
        // ]<chat>[ ][dort.]/" and the line structure is checked along with the texts.
        if (m.finLigne) r += QLatin1Char('/');
    }
    return r;
}

// One screen played through the kind's check, as the shell runs it: the
// figures added, the lists written on a counted page, the page scored once
// finished. Each check gives the boxes' texts; "=" keeps a validated box.
struct Ecran {
    // Expected answers, one per box, in the order of the gaps.
    QStringList attendus;
    // Per box, set once the box is locked; from then on its expected text is sent in place of what
    // the check gives.
    QList<bool> valides;
    Bilan bilan;
    bool fini = false;

    // The item count of the screen is the number of boxes, and it is passed to every verdict.
    explicit Ecran(const QStringList &a) : attendus(a), valides(a.size(), false) { bilan.NbItemsEcran = int(a.size()); }
    void Verifie(const QStringList &textes, bool final, bool abandon)
    {
        QList<TrouSaisi> trous;
        for (int i = 0; i < attendus.size(); ++i)
            trous.append({attendus[i], valides[i] ? attendus[i] : textes[i], valides[i]});
        // The judgement sees every box of the screen, locked ones included.
        const JugementTrous j = Fn_JugeTrous(trous, final, false, false);
        // The verdict also gets the rights counted by earlier checks of the same screen and the
        // screen's item count.
        const Verdict v = Fn_VerdictTrous(j, final, bilan.NbJustesEcran, bilan.NbItemsEcran);
        for (int i = 0; i < attendus.size(); ++i)
            if (j.issues[i] == IssueTrou::Juste || (final && j.issues[i] != IssueTrou::Rien)) valides[i] = true;
        // Rights and errors add up over checks, so one gap missed twice counts two errors.
        bilan.NbJustesEcran += v.justes;
        bilan.NbFauxEcran += v.faux;
        // The give-up flag goes only to the report lines; the same verdict is written either way.
        for (const QString &l : Fn_LignesVerdict(v, abandon))
            bilan.AjouteLigne(l);
        // The screen ends on a final check, or earlier when the verdict says every gap is found.
        fini = final || v.fini;
        // The screen is scored once, with the notation of the check that ended it.
        if (fini) bilan.ComptabiliseEcran(v.notation);
    }
};
}

class TrousLogique : public QObject
{
    Q_OBJECT
private slots:
    void grammaire_data()
    {
        QTest::addColumn<QString>("texte"); // as written in the document (LF line ends)
        QTest::addColumn<QString>("morceaux");
        QTest::newRow("exemple") << "Le <chat> dort."
                                 << "[Le ]<chat>[ ][dort.]/";
        // A line ending with a gap still gets an empty word that carries the line end.
        QTest::newRow("trous seuls") << "<a><b>"
                                     << "<a><b>[]/";
        // The empty word after the gap closes the first line before "b" starts the next.
        QTest::newRow("ligne apres un trou") << "<a>\nb"
                                             << "<a>[]/[b]/";
        // One blank stays with the word before it; the second becomes a piece of its own.
        QTest::newRow("deux espaces") << "a  b"
                                      << "[a ][ ][b]/";
        // A gap needs no blanks around it: the words on both sides are cut at its marks.
        QTest::newRow("trou colle") << "Les<chat>s"
                                    << "[Les]<chat>[s]/";
        // Blanks at the ends of a gap are dropped from its answer, the inner one is kept.
        QTest::newRow("reponse sans blancs") << "< le chat >."
                                             << "<le chat>[.]/";
        // A closing mark with no opening one is plain text.
        QTest::newRow("chevron fermant seul") << "a>b <c>"
                                              << "[a>b ]<c>[]/";
        // An opening mark never closed stays in the word's text.
        QTest::newRow("trou non ferme") << "a <b c"
                                        << "[a ][<b ][c]/";
        // A gap runs from an opening mark to the first closing one, so its answer is "a <b" and
        // "c>" is left as a word.
        QTest::newRow("trou croise") << "<a <b> c>"
                                     << "<a <b>[ ][c>]/";
        // A gap of blanks only gives an empty answer.
        QTest::newRow("trou vide") << "x <  >"
                                   << "[x ]<>[]/";
        // An empty line is an empty piece with its own line end.
        QTest::newRow("lignes vides") << "a\n\nb"
                                      << "[a]/[]/[b]/";
        // Even an empty text yields one empty piece that ends its line.
        QTest::newRow("texte vide") << ""
                                    << "[]/";
    }
    void grammaire()
    {
        QFETCH(QString, texte);
        EcranTrous e;
        // The cut is run on the text as the screen stores it, so reading the field is part of what
        // is checked.
        QVERIFY(e.LitChamp(QStringLiteral("Texte.Exercice"), texte));
        QTEST(Resume(Fn_DecoupeTrous(e.TexteExercice)), "morceaux");
    }

    void reponses()
    {
        // Answers come in text order across lines, and a repeated answer is listed each time.
        QCOMPARE(Fn_ReponsesTrous(Fn_DecoupeTrous(QStringLiteral("<a> b <c d>\r\n<a>"))),
                 (QStringList{"a", "c d", "a"}));
        // An opening mark never closed makes no gap, so no answer is listed.
        QVERIFY(Fn_ReponsesTrous(Fn_DecoupeTrous(QStringLiteral("sans trou <ni fin\r\n"))).isEmpty());
    }

    void grandTexte()
    {
        // A huge text of unclosed marks is cut in one pass: one gap, then one word.
        const QString t = QStringLiteral("<a> ") + QString(400000, QLatin1Char('<'));
        QElapsedTimer chrono;
        chrono.start();
        const QList<MorceauTrous> m = Fn_DecoupeTrous(t);
        // Two seconds is far above a single pass over 400000 characters.
        QVERIFY2(chrono.elapsed() < 2000, "the cutting is not linear");
        // The pieces are the gap, the blank after it, and one word holding every mark.
        QCOMPARE(m.size(), 3);
        QCOMPARE(Fn_ReponsesTrous(m), QStringList{"a"});
        QCOMPARE(m.last().texte.size(), 400000);
    }

    void intrus_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("intrus");
        // The bar splits distractors; empty pieces are dropped.
        QTest::newRow("deux") << "ai|es" << QStringList{"ai", "es"};
        QTest::newRow("double barre") << "ai||es" << QStringList{"ai", "es"};
        QTest::newRow("barre finale") << "ai|es|" << QStringList{"ai", "es"};
        // The blanks around each distractor are kept as typed.
        QTest::newRow("espaces gardes") << " ai | es" << QStringList{" ai ", " es"};
        QTest::newRow("sans barre") << "seul" << QStringList{"seul"};
        // Bars alone give no distractor at all.
        QTest::newRow("barres seules") << "||" << QStringList{};
        QTest::newRow("vide") << "" << QStringList{};
    }
    void intrus()
    {
        QFETCH(QString, texte);
        QTEST(Fn_Intrus(texte), "intrus");
    }

    void tolerances_data()
    {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("attendu");
        QTest::addColumn<bool>("accents");
        QTest::addColumn<bool>("majuscules");
        QTest::addColumn<bool>("juste");
        QTest::newRow("exact") << "chat"
                               << "chat" << false << false << true;
        QTest::newRow("accent refuse") << "a"
                                       << "à" << false << false << false;
        QTest::newRow("accent tolere") << "a"
                                       << "à" << true << false << true;
        QTest::newRow("accents autres") << "élève"
                                        << "eleve" << true << false << true;
        QTest::newRow("cedille") << "garcon"
                                 << "garçon" << true << false << true;
        QTest::newRow("majuscule refusee") << "Chat"
                                           << "chat" << false << false << false;
        QTest::newRow("majuscule toleree") << "CHAT"
                                           << "chat" << false << true << true;
        // By these rows, tolerating accents does not let "E" or "e" match "É", while tolerating
        // case alone lets "é" match it.
        QTest::newRow("E accent majuscule") << "Ecole"
                                            << "École" << true << true << false;
        QTest::newRow("e accent minuscule") << "école"
                                            << "École" << false << true << true;
        QTest::newRow("accent pas majuscule") << "ecole"
                                              << "École" << true << true << false;
        // The curved and straight apostrophes match in both directions with both tolerances off.
        QTest::newRow("apostrophe courbe") << "l'école"
                                           << "l’école" << false << false << true;
        QTest::newRow("apostrophe courbe saisie") << "l’école"
                                                  << "l'école" << false << false << true;
        // The ligature matches its two letters with no tolerance.
        QTest::newRow("ligature") << "soeur"
                                  << "sœur" << false << false << true;
        QTest::newRow("blancs aux bouts") << "  chat "
                                          << "chat" << false << false << true;
        // Outer blanks are ignored but a doubled inner blank is not reduced.
        QTest::newRow("blancs internes") << "le  chat"
                                         << "le chat" << false << false << false;
        QTest::newRow("autre mot") << "chien"
                                   << "chat" << true << true << false;
    }
    void tolerances()
    {
        QFETCH(QString, saisie);
        QFETCH(QString, attendu);
        QFETCH(bool, accents);
        QFETCH(bool, majuscules);
        QTEST(Fn_TrouJuste(saisie, attendu, accents, majuscules), "juste");
    }

    void ordre_data()
    {
        QTest::addColumn<int>("n");
        // Zero labels and the counts around one hundred are the edge cases.
        for (int n : {0, 1, 2, 7, 99, 100, 150})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void ordre()
    {
        QFETCH(int, n);
        // A fixed seed makes any failing order reproducible.
        Aleatoire().seed(5);
        QList<int> o = Fn_OrdreEtiquettes(n);
        // Sorting first checks only that every index from 0 to n-1 comes out once, not the
        // shuffle.
        std::sort(o.begin(), o.end());
        QList<int> attendu;
        for (int i = 0; i < n; ++i)
            attendu << i;
        QCOMPARE(o, attendu);
    }

    void placeEtiquettes()
    {
        // Widths 500, 1000, 500, 500 of a 3000-twip window, labels 300 high:
        // the second "a" lies on the first, "c" opens a new row.
        const QStringList mots{"a", "bb", "a", "c"};
        const QList<int> l{500, 1000, 500, 500};
        const PoolPlace glisser = Fn_PlaceEtiquettes(mots, l, 300, 1100, 3000, false);
        // "bb" starts 100 twips past the first label's right edge (420 + 500 + 100 = 1020), and
        // the new row sits 340 lower (1100 + 300 + 40 = 1440).
        QCOMPARE(glisser.positions, (QList<QPoint>{{420, 1100}, {1020, 1100}, {420, 1100}, {420, 1440}}));
        // The bottom given here equals the top of the last row.
        QCOMPARE(glisser.basEtiquettes, 1440);
        const PoolPlace pile = Fn_PlaceEtiquettes(mots, l, 300, 1100, 3000, true);
        // When stacked, every label takes the first place.
        QCOMPARE(pile.positions, (QList<QPoint>{{420, 1100}, {420, 1100}, {420, 1100}, {420, 1100}}));
        // The widest label is reported, here "bb" at 1000.
        QCOMPARE(pile.largeurMax, 1000);
    }

    void placeTexte()
    {
        // "Le <chat> dort.\r\nfin": words 300 wide, gaps 1000, window 3000,
        // pitch 225. The gap fits (1720 <= 2580); " " fits; "dort." does not
        // (2720 + 300 > 2900); the line break adds pitch + 40.
        const QList<MorceauTrous> m = Fn_DecoupeTrous(QStringLiteral("Le <chat> dort.\r\nfin\r\n"));
        // The layout below depends on this cut: five pieces, and a line end after "dort." and
        // after "fin".
        QCOMPARE(Resume(m), QStringLiteral("[Le ]<chat>[ ][dort.]/[fin]/"));
        PageTrous p;
        p.haut = 1200;
        p.pas = Fn_PasLigne(200);
        QCOMPARE(p.pas, 225);
        p.largeurFenetre = 3000;
        const QList<int> l{300, 1000, 1000, 300, 300};
        // The gap starts after "Le " (420 + 300 = 720), the blank after the gap (720 + 1000 =
        // 1720), "dort." wraps one pitch lower (1200 + 225), and "fin" another pitch plus 40
        // lower.
        QCOMPARE(Fn_PlaceTexte(m, l, l, p),
                 (QList<QPoint>{{420, 1200}, {720, 1200}, {1720, 1200}, {420, 1425}, {420, 1690}}));
        // A gap is wrapped at the margin, a word only past W - 100.
        const QList<int> large{300, 1900, 300, 300, 300};
        // A 1900-wide gap at 720 would reach 2620, past 2580, so it moves to the next line.
        QCOMPARE(Fn_PlaceTexte(m, large, large, p).at(1), QPoint(420, 1425));
        // A validated gap shrinks to its text; its overflow test keeps its former width.
        QCOMPARE(Fn_PlaceTexte(m, {300, 400, 1000, 300, 300}, {300, 1900, 1000, 300, 300}, p).at(2), QPoint(820, 1425));
        // Lines beside and below the picture start right of it.
        p.imageVisible = true;
        // The picture covers x 420 to 920 and y 1500 to 2000.
        p.image = QRect(420, 1500, 500, 500);
        // "fin" at height 1690 lies beside the picture, so it starts 100 past its right edge (920
        // + 100 = 1020).
        QCOMPARE(Fn_PlaceTexte(m, l, l, p).at(4), QPoint(1020, 1690));
    }

    void remplis()
    {
        // A box holding only blanks counts as empty.
        QVERIFY(!Fn_TrousRemplis({{"a", "a", false}, {"b", "  ", false}}));
        QVERIFY(Fn_TrousRemplis({{"a", "x", false}, {"b", "y", false}}));
        // a gap without an answer may stay empty; a validated gap counts once
        QVERIFY(Fn_TrousRemplis({{"a", "x", false}, {"", "", false}, {"c", "c", true}}));
    }

    // Several ordinary checks, a give-up, evaluation, and the report lines as
    // written (one per "\par" line end).
    void notation_data()
    {
        QTest::addColumn<QStringList>("attendus");
        QTest::addColumn<QList<QStringList>>("verifications"); // the last one of a give-up is final
        QTest::addColumn<int>("fin"); // 0 ordinary checks, 1 give-up, 2 evaluation (one final check)
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("justes");
        QTest::addColumn<int>("faux");
        QTest::addColumn<int>("somme");
        const QStringList a3{"chat", "dort", "lit"};
        // The first check finds "chat" and misses two boxes, listed with their blanks as typed;
        // the second finds the other two.
        QTest::newRow("deux verifications")
            << a3 << QList<QStringList>{{"chat", "dors", " lis "}, {"=", "dort", "lit"}} << 0
            << QStringList{" ===> Erreur sur :\\cf1  dors -  lis \\cf0", "A trouver : 3 - Trouvés : 3 - Erreurs : 2"}
            << 3 << 2 << 33;
        // One gap tried three times: each wrong try adds a report line and an error, so there are
        // more errors than gaps.
        QTest::newRow("erreurs au-dela des trous")
            << QStringList{"à"} << QList<QStringList>{{"a"}, {"as"}, {"à"}} << 0
            << QStringList{" ===> Erreur sur :\\cf1  a\\cf0", " ===> Erreur sur :\\cf1  as\\cf0",
                           "A trouver : 1 - Trouvés : 1 - Erreurs : 2"}
            << 1 << 2 << 0;
        // The give-up comes on the second check: "x" was already an error, the emptied "b" is
        // reported as forgotten with its expected text, then the give-up line follows.
        QTest::newRow("abandon apres une verification")
            << QStringList{"a", "b", "c", "d"} << QList<QStringList>{{"a", "x", "c", "d"}, {"=", "", "=", "="}} << 1
            << QStringList{" ===> Erreur sur :\\cf1  x\\cf0", " ===> Oubli sur :\\cf1  b\\cf0",
                           " ===> \\cf1  Abandon sur cette feuille\\cf0", "A trouver : 4 - Trouvés : 3 - Erreurs : 2"}
            << 3 << 2 << 50;
        // The give-up comes on the only check, so it is also final.
        QTest::newRow("abandon erreurs et oublis")
            << QStringList{"été", "b", "c"} << QList<QStringList>{{"ete", "", "c"}} << 1
            << QStringList{" ===> Erreur sur :\\cf1  ete\\cf0", " ===> Oubli sur :\\cf1  b\\cf0",
                           " ===> \\cf1  Abandon sur cette feuille\\cf0", "A trouver : 3 - Trouvés : 1 - Erreurs : 2"}
            << 1 << 2 << 33;
        // Braces typed in a box are escaped in the report, and an empty box is reported as
        // forgotten under its expected text.
        QTest::newRow("evaluation") << a3 << QList<QStringList>{{"chat", "", "{li}"}} << 2
                                    << QStringList{" ===> Erreur sur :\\cf1  \\{li\\}\\cf0",
                                                   " ===> Oubli sur :\\cf1  dort\\cf0",
                                                   "A trouver : 3 - Trouvés : 1 - Erreurs : 2"}
                                    << 1 << 2 << 33;
        // A screen all right at the first check writes only the totals line.
        QTest::newRow("tout juste") << a3 << QList<QStringList>{{"chat", "dort", "lit"}} << 0
                                    << QStringList{"A trouver : 3 - Trouvés : 3 - Erreurs : 0"} << 3 << 0 << 100;
    }
    void notation()
    {
        QFETCH(QStringList, attendus);
        QFETCH(QList<QStringList>, verifications);
        QFETCH(int, fin);
        Ecran e(attendus);
        for (int i = 0; i < verifications.size(); ++i) {
            // Only the last check of a row can be final or a give-up.
            const bool dernier = i == verifications.size() - 1;
            // A screen that ended early would leave the rest of the checks unplayed.
            QVERIFY2(!e.fini, "the screen ended before its last check");
            e.Verifie(verifications[i], dernier && fin != 0, dernier && fin == 1);
        }
        QVERIFY(e.fini);
        QFETCH(QStringList, lignes);
        // Each report line, the last one included, ends with a paragraph mark and CRLF.
        QCOMPARE(e.bilan.RapportRTF, lignes.join(QStringLiteral("\\par \r\n")) + QStringLiteral("\\par \r\n"));
        QTEST(e.bilan.NbJustes, "justes");
        QTEST(e.bilan.NbFaux, "faux");
        QTEST(e.bilan.SommeScores, "somme");
    }

    void verificationOrdinaire()
    {
        // An ordinary check that leaves gaps to find: not finished, scored by
        // the common rule once finished; the correction by its own.
        const QList<TrouSaisi> t{{"a", "a", false}, {"b", "x", false}};
        const JugementTrous j = Fn_JugeTrous(t, false, false, false);
        QCOMPARE(j.issues, (QList<IssueTrou>{IssueTrou::Juste, IssueTrou::Faux}));
        // Not final, no rights counted before, two items on the screen.
        const Verdict v = Fn_VerdictTrous(j, false, 0, 2);
        QVERIFY(!v.fini);
        // An ordinary check carries the common notation, a final one the correction's.
        QCOMPARE(v.notation, Notation::Ecart);
        QCOMPARE(Fn_VerdictTrous(Fn_JugeTrous(t, true, false, false), true, 0, 2).notation, Notation::Correction);
        // a validated gap is not judged again
        QCOMPARE(Fn_JugeTrous({{"a", "a", true}}, true, false, false).issues, QList<IssueTrou>{IssueTrou::Rien});
    }
};

QTEST_MAIN(TrousLogique)
#include "trous_logique.moc"
