// Sentences cut in two, the dealing of the halves, and the checks of the
// text-linking kind with their figures, scores and report lines.
#include "common/core/Hasard.h"
#include "exercises/relietexte/RelieTexte.h"
#include <QtTest>
#include <algorithm>

namespace
{
// Cuts every line as given, without the blank-line and duplicate filtering of
// Fn_PhrasesRelieTexte.
QList<PhraseRelie> Phrases(const QStringList &lignes)
{
    QList<PhraseRelie> p;
    for (const QString &l : lignes)
        p << Fn_CoupePhrase(l);
    return p;
}

// The list is sorted, then value i must sit at index i. value(i, -1) guards a short list and the
// size test rejects a long one: {2, 0, 1} with n = 3 passes.
bool EstPermutation(QList<int> l, int n)
{
    std::sort(l.begin(), l.end());
    for (int i = 0; i < n; ++i)
        if (l.value(i, -1) != i) return false;
    return l.size() == n;
}

// A row written "left+right", "*" before it when hooked, "=" when validated.
RangeeRelie Rangee(const QString &s)
{
    RangeeRelie r;
    QString t = s;
    // "=" marks a row both validated and hooked, "*" only hooked. Anything else is unhooked.
    if (t.startsWith(u'=')) {
        r.trouvee = r.accrochee = true;
        t.remove(0, 1);
    } else if (t.startsWith(u'*')) {
        r.accrochee = true;
        t.remove(0, 1);
    }
    // replace changes t in place, so the first "+" becomes the cut: "*Le chat +dort." gives "Le
    // chat " and "dort.". A literal "+" cannot be written in a row.
    const PhraseRelie p = Fn_CoupePhrase(t.replace(u'+', u'|'));
    r.gauche = p.debut;
    r.droite = p.fin;
    return r;
}

QString Issues(const JugementRelie &j)
{
    // The letters follow the declaration order of IssueRangee, Rien through FauxCorrigee, so
    // reordering that enum changes every expected string.
    static const char *const lettres[] = {".", "J", "F", "C", "FC"};
    QStringList l;
    for (IssueRangee i : j.issues)
        l << QString::fromLatin1(lettres[int(i)]);
    return l.join(u' ');
}

// One screen played through the kind's check as the shell runs it.
struct Ecran {
    // The sentences are cut with Phrases, so duplicates stay as written.
    QList<PhraseRelie> phrases;
    QList<RangeeRelie> rangees;
    Bilan bilan;
    bool fini = false;

    // NbJustesEcran starts at the number of "=" rows, so the verdict sees validations made before
    // this check.
    Ecran(const QStringList &lignes, const QStringList &etats) : phrases(Phrases(lignes))
    {
        for (const QString &e : etats)
            rangees << Rangee(e);
        bilan.NbItemsEcran = int(rangees.size());
        for (const RangeeRelie &r : rangees)
            bilan.NbJustesEcran += r.trouvee;
    }
    // Follows the shell's order: judge, build the verdict, add its figures and report lines, and
    // score the screen only once it is over.
    void Verifie(bool final, bool abandon)
    {
        const JugementRelie j = Fn_JugeRelie(phrases, rangees, final);
        // The verdict reads NbJustesEcran before this check's justes are added; adding them first
        // would count them twice toward the end.
        const Verdict v = Fn_VerdictRelie(j, final, bilan.NbJustesEcran, int(rangees.size()));
        bilan.NbJustesEcran += v.justes;
        bilan.NbFauxEcran += v.faux;
        for (const QString &l : Fn_LignesVerdict(v, abandon))
            bilan.AjouteLigne(l);
        fini = final || v.fini;
        if (fini) bilan.ComptabiliseEcran(v.notation);
    }
    QStringList Rapport() const
    {
        // The report is split on the RTF paragraph ending, and the empty piece after the last one
        // is dropped.
        QStringList l = bilan.RapportRTF.split(QStringLiteral("\\par \r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
};
}

class RelieLogique : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a line and the two halves it must cut into.
    void coupe_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::newRow("exemple") << "Le chat |dort."
                                 << "Le chat "
                                 << "dort.";
        // Only the first bar cuts; the second stays in the ending.
        QTest::newRow("au premier trait") << "a|b|c"
                                          << "a"
                                          << "b|c";
        QTest::newRow("sans trait") << "Le chat dort."
                                    << "Le chat dort."
                                    << "";
        QTest::newRow("debut vide") << "|dort."
                                    << ""
                                    << "dort.";
        QTest::newRow("fin vide") << "Le chat |"
                                  << "Le chat "
                                  << "";
        // Spaces on both sides of the bar are kept in each half.
        QTest::newRow("blancs gardes") << "  a | b  "
                                       << "  a "
                                       << " b  ";
    }
    void coupe()
    {
        QFETCH(QString, ligne);
        const PhraseRelie p = Fn_CoupePhrase(ligne);
        QTEST(p.debut, "debut");
        QTEST(p.fin, "fin");
    }

    // Texts go through the field reader before cutting, as a document's field would.
    void phrases_data()
    {
        QTest::addColumn<QString>("texte"); // as read from the document
        QTest::addColumn<QStringList>("debuts");
        QTest::newRow("lignes vides sautees") << "a|1\n\n   \nb|2" << QStringList{"a", "b"};
        QTest::newRow("ligne en double une fois") << "a|1\nb|2\na|1" << QStringList{"a", "b"};
        // Duplicates are compared exactly, so a trailing space keeps both lines.
        QTest::newRow("double aux blancs pres: deux") << "a|1\na|1 " << QStringList{"a", "a"};
        // CR is stripped; the trailing LF leaves an empty last line, which is skipped.
        QTest::newRow("CR LF") << "a|1\r\nb|2\r\n" << QStringList{"a", "b"};
        QTest::newRow("vide") << "" << QStringList{};
    }
    void phrases()
    {
        QFETCH(QString, texte);
        EcranRelieTexte e;
        // The field reader must accept this exact name.
        QVERIFY(e.LitChamp(QStringLiteral("Texte.Exercice"), texte));
        QStringList debuts;
        for (const PhraseRelie &p : Fn_PhrasesRelieTexte(e.TexteExercice))
            debuts << p.debut;
        QTEST(debuts, "debuts");
    }

    // 150 distinct lines are capped at kPhrasesMax. The last kept ending, "fin 99", shows that the
    // first hundred are kept in text order.
    void phrasesBornees()
    {
        QStringList lignes;
        for (int i = 0; i < 150; ++i)
            lignes << QStringLiteral("début %1|fin %1").arg(i);
        const QList<PhraseRelie> p = Fn_PhrasesRelieTexte(lignes.join(u'\n'));
        QCOMPARE(p.size(), kPhrasesMax);
        QCOMPARE(p.last().fin, QStringLiteral("fin 99"));
        // the largest dealing still gives every row one half of each side
        Aleatoire().seed(3);
        const DonneRelie d = Fn_DonneRelie(int(p.size()));
        QVERIFY(EstPermutation(d.debuts, kPhrasesMax));
        QVERIFY(EstPermutation(d.fins, kPhrasesMax));
    }

    void donne_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {0, 1, 2, 3, 7})
            QTest::newRow(qPrintable(QString::number(n))) << n;
    }
    void donne()
    {
        QFETCH(int, n);
        // Each count is dealt under 200 seeds. Both lists must be permutations, and from two
        // sentences on no row may hold both halves of one sentence.
        for (unsigned graine = 1; graine <= 200; ++graine) {
            Aleatoire().seed(graine);
            const DonneRelie d = Fn_DonneRelie(n);
            QVERIFY(EstPermutation(d.debuts, n));
            QVERIFY(EstPermutation(d.fins, n));
            if (n >= 2)
                for (int i = 0; i < n; ++i)
                    QVERIFY2(d.debuts[i] != d.fins[i], qPrintable(QString::number(graine)));
        }
    }

    // Two sentences: each beginning always stands beside the other's ending.
    void donneDeuxPhrases()
    {
        // With two sentences the dealing must cross them, so only the order of the beginnings
        // varies.
        const QList<PhraseRelie> p = Phrases({"Le chien |aboie.", "Le chat |miaule."});
        QSet<QString> vus;
        for (unsigned graine = 1; graine <= 50; ++graine) {
            Aleatoire().seed(graine);
            const DonneRelie d = Fn_DonneRelie(2);
            const QStringList g = Fn_GauchesDonne(p, d), r = Fn_DroitesDonne(p, d);
            QCOMPARE(g.size(), 2);
            for (int i = 0; i < 2; ++i)
                QVERIFY(!Fn_FormePhrase(p, g[i], r[i]));
            // Each seed's beginning order is collected; two distinct orders over 50 seeds means
            // both happen.
            vus << g.join(u'/');
        }
        // both orders of the beginnings occur
        QCOMPARE(vus.size(), 2);
    }

    // Equal beginnings: every half is dealt once, and either ending with
    // that beginning makes a sentence.
    void donneMemesDebuts()
    {
        // Sorting both sides compares them as multisets, whatever rows they landed in.
        const QList<PhraseRelie> p = Phrases({"Le chat |dort.", "Le chat |mange.", "Le chien |aboie."});
        for (unsigned graine = 1; graine <= 50; ++graine) {
            Aleatoire().seed(graine);
            const DonneRelie d = Fn_DonneRelie(3);
            QStringList g = Fn_GauchesDonne(p, d), r = Fn_DroitesDonne(p, d);
            g.sort();
            r.sort();
            QCOMPARE(g, (QStringList{"Le chat ", "Le chat ", "Le chien "}));
            QCOMPARE(r, (QStringList{"aboie.", "dort.", "mange."}));
        }
        // Either ending with the shared beginning is a sentence, but a beginning without its
        // trailing space matches none.
        QVERIFY(Fn_FormePhrase(p, "Le chat ", "dort."));
        QVERIFY(Fn_FormePhrase(p, "Le chat ", "mange."));
        QVERIFY(!Fn_FormePhrase(p, "Le chien ", "dort."));
        QVERIFY(!Fn_FormePhrase(p, "Le chat", "dort."));
    }

    void toutAccroche_data()
    {
        QTest::addColumn<QStringList>("rangees");
        QTest::addColumn<bool>("fin");
        // No rows is never all hooked; one unhooked row is enough to refuse.
        QTest::newRow("aucune rangee") << QStringList{} << false;
        QTest::newRow("une decrochee") << QStringList{"*a+1", "b+2"} << false;
        // A wrong hooked row and a validated row both count as hooked.
        QTest::newRow("toutes") << QStringList{"*a+2", "=b+2"} << true;
    }
    void toutAccroche()
    {
        QFETCH(QStringList, rangees);
        QList<RangeeRelie> r;
        for (const QString &s : rangees)
            r << Rangee(s);
        QTEST(Fn_ToutAccroche(r), "fin");
    }

    // Checks of one screen of three sentences: what each row becomes, the
    // figures, the lists, whether the screen is over and its score.
    void verifie_data()
    {
        QTest::addColumn<QStringList>("etats");
        QTest::addColumn<bool>("final");
        QTest::addColumn<QString>("issues");
        QTest::addColumn<int>("justes");
        QTest::addColumn<int>("faux");
        QTest::addColumn<bool>("fini");
        QTest::addColumn<int>("somme");
        QTest::addColumn<QStringList>("rapport");
        // The give-up line the shell writes, expected where placeAbandon puts it in the report.
        const QString abandon = kLigneAbandon;
        // Three right rows finish the screen at once: 0 before plus 3 now reaches 3, and only the
        // summary line is written.
        QTest::newRow("tout juste") << QStringList{"*Le chat +dort.", "*Le chien +aboie.", "*La vache +meugle."}
                                    << false << "J J J" << 3 << 0 << true << 100
                                    << QStringList{"A trouver : 3 - Trouvés : 3 - Erreurs : 0"};
        // Two swapped endings give F F J. One validated out of three does not end the screen, so
        // there is no summary line and no score yet.
        QTest::newRow("deux echangees") << QStringList{"*Le chat +aboie.", "*Le chien +dort.", "*La vache +meugle."}
                                        << false << "F F J" << 1 << 2 << false << 0
                                        << QStringList{" ===> Erreur sur :", " \\cf1 Le chat aboie.\\cf0",
                                                       " \\cf1 Le chien dort.\\cf0"};
        // The "=" row stays "." and is not counted. Its earlier validation plus 2 now reaches 3,
        // so the screen ends at 100.
        QTest::newRow("suite: validees gardees")
            << QStringList{"*Le chat +dort.", "*Le chien +aboie.", "=La vache +meugle."} << false << "J J ." << 2 << 0
            << true << 100 << QStringList{"A trouver : 3 - Trouvés : 3 - Erreurs : 0"};
        // A give-up with nothing hooked corrects every row. The expected report has no error
        // heading when that list is empty, and the give-up line comes first.
        QTest::newRow("langue au chat sans rien")
            << QStringList{"Le chat +aboie.", "Le chien +meugle.", "La vache +dort."} << true << "C C C" << 0 << 3
            << true << 0
            << QStringList{abandon,
                           " ===> Oublis sur :",
                           " \\cf1 Le chat dort.\\cf0",
                           " \\cf1 Le chien aboie.\\cf0",
                           " \\cf1 La vache meugle.\\cf0",
                           "A trouver : 3 - Trouvés : 0 - Erreurs : 3"};
        // a wrongly hooked row counts twice: an error, then a correction
        QTest::newRow("langue au chat accrochee fausse")
            << QStringList{"*Le chat +aboie.", "Le chien +dort.", "=La vache +meugle."} << true << "FC C ." << 0 << 3
            << true << 0
            << QStringList{" ===> Erreur sur :",
                           " \\cf1 Le chat aboie.\\cf0",
                           abandon,
                           " ===> Oublis sur :",
                           " \\cf1 Le chat dort.\\cf0",
                           " \\cf1 Le chien aboie.\\cf0",
                           "A trouver : 3 - Trouvés : 1 - Erreurs : 3"};
        // Two rows validated earlier, one corrected: 1 fault, found 2, expected score 33.
        QTest::newRow("langue au chat deux trouvees")
            << QStringList{"=Le chat +dort.", "=Le chien +aboie.", "La vache +meugle."} << true << ". . C" << 0 << 1
            << true << 33
            << QStringList{abandon, " ===> Oublis sur :", " \\cf1 La vache meugle.\\cf0",
                           "A trouver : 3 - Trouvés : 2 - Erreurs : 1"};
    }
    void verifie()
    {
        QFETCH(QStringList, etats);
        QFETCH(bool, final);
        // Every case uses the same three sentences.
        Ecran e({"Le chat |dort.", "Le chien |aboie.", "La vache |meugle."}, etats);
        // Judging alone must not touch the screen's figures; only Verifie adds them.
        const int avant = e.bilan.NbJustesEcran;
        const JugementRelie j = Fn_JugeRelie(e.phrases, e.rangees, final);
        QTEST(Issues(j), "issues");
        QTEST(j.justes, "justes");
        QTEST(j.faux, "faux");
        QCOMPARE(e.bilan.NbJustesEcran, avant);
        // The final check is played as a give-up, so the abandon line appears.
        e.Verifie(final, final);
        QTEST(e.fini, "fini");
        QTEST(e.bilan.SommeScores, "somme");
        QTEST(e.Rapport(), "rapport");
    }

    // Equal beginnings at the correction: each row left gets an ending that
    // no other row shows, so every sentence is seen once.
    void correctionMemesDebuts()
    {
        // Row 0 is validated and reserves "Le chat dort.". Row 1's wrong "aboie." is replaced by
        // the untaken "mange.", and row 2's "Le chien " gets "aboie.". Faults are 1 error plus 2
        // corrections.
        const QList<PhraseRelie> p = Phrases({"Le chat |dort.", "Le chat |mange.", "Le chien |aboie."});
        const QList<RangeeRelie> r{Rangee("=Le chat +dort."), Rangee("*Le chat +aboie."), Rangee("Le chien +mange.")};
        const JugementRelie j = Fn_JugeRelie(p, r, true);
        QCOMPARE(Issues(j), QStringLiteral(". FC C"));
        QCOMPARE(j.corrections, (QStringList{"", "mange.", "aboie."}));
        QCOMPARE(j.oublis, (QStringList{"Le chat mange.", "Le chien aboie."}));
        QCOMPARE(j.faux, 3);
    }

    // A line without "|" is a beginning with an empty ending: hooked to the
    // empty ending it is right; corrected, it gets it back.
    void sansTrait()
    {
        // "Il pleut." has an empty ending, and hooking it to an empty right text is right.
        const QList<PhraseRelie> p = Phrases({"Il pleut.", "Le chat |dort."});
        QVERIFY(Fn_FormePhrase(p, "Il pleut.", ""));
        const JugementRelie juste = Fn_JugeRelie(p, {Rangee("*Il pleut.+"), Rangee("*Le chat +dort.")}, false);
        QCOMPARE(Issues(juste), QStringLiteral("J J"));
        // Both rows are wrong. The first is corrected to the empty ending and the second to
        // "dort.", so the first correction shows as "" though it was given.
        const JugementRelie corrige = Fn_JugeRelie(p, {Rangee("*Il pleut.+dort."), Rangee("*Le chat +")}, true);
        QCOMPARE(Issues(corrige), QStringLiteral("FC FC"));
        QCOMPARE(corrige.corrections, (QStringList{"", "dort."}));
    }

    // Texts of the pupil's rows reach the report escaped.
    void rapportEchappe()
    {
        Ecran e({"Un {a}|\\b", "c|d"}, {"*Un {a}+d", "*c+\\b"});
        e.Verifie(false, false);
        QCOMPARE(e.Rapport().value(1), QStringLiteral(" \\cf1 Un \\{a\\}d\\cf0"));
        QCOMPARE(e.Rapport().value(2), QStringLiteral(" \\cf1 c\\\\b\\cf0"));
    }

    void vide()
    {
        // A screen with no rows: the final check judges nothing, ends it, and the expected score
        // is 100.
        Ecran e({}, {});
        e.Verifie(true, true);
        QVERIFY(e.fini);
        QCOMPARE(e.bilan.SommeScores, 100);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(RelieLogique)
#include "relietexte_logique.moc"
