// Normalisation of sentences with each tolerance, the answer lists, the
// judgement of a typed sentence, and the points score of a screen played
// through the kind's verdicts as the shell runs them.
#include "exercise_shell/core/Paquet.h"
#include "exercises/transforme/Transforme.h"
#include <QtTest>

namespace
{
// One letter per tolerance, in any order: L line breaks, A accents, P punctuation, M case. Other
// letters are ignored, so "" turns every tolerance off and "LAPM" turns all on.
TolerancesPhrase Tol(const QString &drapeaux)
{
    TolerancesPhrase t;
    t.sautsLignes = drapeaux.contains(u'L');
    t.accents = drapeaux.contains(u'A');
    t.ponctuation = drapeaux.contains(u'P');
    t.majuscules = drapeaux.contains(u'M');
    return t;
}

// The answer fields and points go through LitChamp, so texts get CR LF line ends as when a package
// is read; the tolerance flags are then set directly. TexteDepart and the comments stay empty.
EcranTransforme EcranDe(const QString &exact, const QString &possible, int points, const QString &drapeaux = {})
{
    EcranTransforme e;
    e.LitChamp(QStringLiteral("Texte.ExerciceExact"), exact);
    e.LitChamp(QStringLiteral("Texte.ExercicePossible"), possible);
    e.LitChamp(QStringLiteral("Data.NbPoints"), QString::number(points));
    const TolerancesPhrase t = Tol(drapeaux);
    e.ToleranceSautsLignes = t.sautsLignes;
    e.ToleranceAccents = t.accents;
    e.TolerancePonctuation = t.ponctuation;
    e.ToleranceMajuscules = t.majuscules;
    return e;
}

// One screen as the shell plays it: each check's figures added, its lists
// written (with the give-up line for a give-up), the page scored once done.
struct Partie {
    EcranTransforme ecran;
    ReponsesPhrase listes;
    Bilan bilan;
    bool fini = false;
    // Both lists are built once from the screen, and the page's item count is the screen's points.
    explicit Partie(const EcranTransforme &e) : ecran(e), listes(ReponsesPhrase::De(e))
    {
        bilan.NbItemsEcran = e.NbPoints;
    }
    // A give-up is judged with final set, which skips the possible list, and abandon is passed on
    // to Fn_LignesVerdict. The page is scored in the same call that makes fini true.
    IssuePhrase Verifie(const QString &saisie, bool abandon = false)
    {
        const IssuePhrase issue = Fn_JugePhrase(saisie, listes, abandon);
        const Verdict v = Fn_VerdictTransforme(issue, saisie, ecran.NbPoints, abandon, ecran);
        // Figures add up over every try, so each wrong check before the right one adds one error.
        bilan.NbJustesEcran += v.justes;
        bilan.NbFauxEcran += v.faux;
        for (const QString &l : Fn_LignesVerdict(v, abandon))
            bilan.AjouteLigne(l);
        fini = abandon || v.fini;
        if (fini) bilan.ComptabiliseEcran(v.notation);
        return issue;
    }
};
}

class TransformeLogique : public QObject
{
    Q_OBJECT
private slots:
    // Each tolerance off, then on, then together; blanks always folded.
    void nettoie_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("drapeaux"); // L line breaks, A accents, P punctuation, M case
        QTest::addColumn<QString>("attendu");
        QTest::newRow("blancs toujours") << "  Les   chats  dorment. "
                                         << ""
                                         << "Les chats dorment.";
        // A lone line feed is kept as a CR LF line end when line breaks are not tolerated.
        QTest::newRow("saut garde") << "Les chats\ndorment."
                                    << ""
                                    << "Les chats\r\ndorment.";
        QTest::newRow("saut CRLF garde") << "Les chats\r\ndorment."
                                         << ""
                                         << "Les chats\r\ndorment.";
        // When line breaks are tolerated, a CR LF pair becomes a single space.
        QTest::newRow("saut tolere") << "Les chats\r\ndorment."
                                     << "L"
                                     << "Les chats dorment.";
        // The space typed before the break and the space the break becomes merge into one.
        QTest::newRow("saut et espace") << "Les chats \ndorment."
                                        << "L"
                                        << "Les chats dorment.";
        QTest::newRow("accents gardes") << "Il était à l'école-là"
                                        << ""
                                        << "Il était à l'école-là";
        // With A, each of these lower-case letters folds to its plain letter.
        QTest::newRow("accents plies") << "àâä éèêë îï ôö ûü ç"
                                       << "A"
                                       << "aaa eeee ii oo uu c";
        QTest::newRow("apostrophe et tiret") << "l'arc-en-ciel"
                                             << "A"
                                             << "l arc en ciel";
        // Case is lowered after accents are folded, so É and À end as é and à, not e and a.
        QTest::newRow("majuscule accentuee gardee") << "État À"
                                                    << "AM"
                                                    << "état à";
        QTest::newRow("ponctuation gardee") << "Oui, non ; peut-être : si ! Quoi ?"
                                            << ""
                                            << "Oui, non ; peut-être : si ! Quoi ?";
        // Each mark becomes a space, then runs merge and the trailing blank goes, so "?." at the
        // end vanishes.
        QTest::newRow("ponctuation toleree") << "Oui, non ; si ! Quoi ?."
                                             << "P"
                                             << "Oui non si Quoi";
        QTest::newRow("majuscules gardees") << "Les Chats"
                                            << ""
                                            << "Les Chats";
        QTest::newRow("majuscules tolerees") << "Les CHATS"
                                             << "M"
                                             << "les chats";
        // Traced: L makes the break a space; A makes ' and - spaces and folds è and à; P makes ? a
        // space; M lowers É to é; merging and trimming give "l éleve est il la".
        QTest::newRow("tout") << " L'Élève\r\nest-il là ? "
                              << "LAPM"
                              << "l éleve est il la";
        // Typography a keyboard cannot be blamed for, before the tolerances.
        QTest::newRow("apostrophe courbe") << "l\u2019arbre"
                                           << ""
                                           << "l'arbre";
        // The curly apostrophe is first folded to ' and then, with accents tolerated, turned into
        // a space.
        QTest::newRow("apostrophe courbe toleree") << "l\u2019arbre"
                                                   << "A"
                                                   << "l arbre";
        // French quotes with their inner non-breaking spaces fold to straight quotes with nothing
        // inside them but the word.
        QTest::newRow("guillemets") << "\u00ab\u00a0oui\u00a0\u00bb"
                                    << ""
                                    << "\"oui\"";
        QTest::newRow("espace insecable") << "Quoi\u00a0?"
                                          << ""
                                          << "Quoi ?";
        // The ligature is split only when accents are tolerated; without that, "sœur" stays as
        // typed.
        QTest::newRow("ligature avec accents") << "sœur"
                                               << "A"
                                               << "soeur";
        QTest::newRow("ligature sans accents") << "sœur"
                                               << ""
                                               << "sœur";
    }
    void nettoie()
    {
        QFETCH(QString, texte);
        QFETCH(QString, drapeaux);
        QTEST(Fn_NettoiePhrase(texte, Tol(drapeaux)), "attendu");
    }

    // The lists: normalised, blank entries and repeats left out.
    void listes_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("drapeaux");
        QTest::addColumn<QStringList>("liste");
        QTest::newRow("une") << "Les chats."
                             << "" << QStringList{"Les chats."};
        QTest::newRow("vide") << ""
                              << "" << QStringList{};
        // Empty and blank entries are dropped and padded ones trimmed; the order of the rest is
        // kept.
        QTest::newRow("blanches") << "| |  a  ||b|"
                                  << "" << QStringList{"a", "b"};
        // With case tolerated, all three entries normalise to "les chats", so only the first is
        // kept.
        QTest::newRow("repetee") << "Les chats|les chats| LES  chats"
                                 << "M" << QStringList{"les chats"};
        // "." is blank once punctuation becomes a space, so it is left out.
        QTest::newRow("blanche apres tolerance") << "a|.|b"
                                                 << "P" << QStringList{"a", "b"};
        QTest::newRow("lignes") << "a\nb|c"
                                << "" << QStringList{"a\r\nb", "c"};
    }
    void listes()
    {
        QFETCH(QString, texte);
        QFETCH(QString, drapeaux);
        // The text goes through Fn_TexteCRLF first, as LitChamp does when a field is read, so rows
        // can be written with plain \n.
        QTEST(ChaineVersListe(Fn_TexteCRLF(texte), Tol(drapeaux)), "liste");
    }

    void juge_data()
    {
        QTest::addColumn<QString>("exact");
        QTest::addColumn<QString>("possible");
        QTest::addColumn<QString>("drapeaux");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<bool>("final");
        QTest::addColumn<int>("issue");
        // Issues are compared as ints so the rows can hold them in an int column.
        const int X = int(IssuePhrase::Exacte), Po = int(IssuePhrase::Possible), F = int(IssuePhrase::Fausse);
        const QString ex = QStringLiteral("Les chats dorment.|Des chats dorment.");
        QTest::newRow("exacte") << ex << ""
                                << ""
                                << "Les chats dorment." << false << X;
        QTest::newRow("seconde exacte") << ex << ""
                                        << ""
                                        << "Des chats dorment." << false << X;
        QTest::newRow("blancs en trop") << ex << ""
                                        << ""
                                        << "  Les  chats dorment.  " << false << X;
        // Without P, the final period is part of the sentence, so leaving it out makes the answer
        // wrong.
        QTest::newRow("point manquant") << ex << ""
                                        << ""
                                        << "Les chats dorment" << false << F;
        QTest::newRow("point tolere") << ex << ""
                                      << "P"
                                      << "Les chats dorment" << false << X;
        QTest::newRow("majuscule") << ex << ""
                                   << ""
                                   << "les chats dorment." << false << F;
        QTest::newRow("majuscule toleree") << ex << ""
                                           << "M"
                                           << "les chats dorment." << false << X;
        // With A, the apostrophe becomes a space on both sides, so "L oiseau" matches "L'oiseau".
        QTest::newRow("apostrophe oubliee") << "L'oiseau chante."
                                            << ""
                                            << "A"
                                            << "L oiseau chante." << false << X;
        QTest::newRow("apostrophe exigee") << "L'oiseau chante."
                                           << ""
                                           << ""
                                           << "L oiseau chante." << false << F;
        QTest::newRow("possible") << ex << "Ces chats dorment."
                                  << ""
                                  << "Ces chats dorment." << false << Po;
        // The same sentence as the row above, now on a give-up: the possible list is not
        // consulted, so it is wrong.
        QTest::newRow("possible au don") << ex << "Ces chats dorment."
                                         << ""
                                         << "Ces chats dorment." << true << F;
        QTest::newRow("fausse") << ex << "Ces chats dorment."
                                << ""
                                << "Le chat dort." << false << F;
        QTest::newRow("vide") << ex << ""
                              << ""
                              << "" << false << F;
        // Blank input normalises to an empty string and is rejected before any lookup.
        QTest::newRow("blanche") << ex << ""
                                 << ""
                                 << " \n " << false << F;
        // With no alternatives at all, any sentence is wrong.
        QTest::newRow("listes vides") << ""
                                      << ""
                                      << ""
                                      << "Le chat." << false << F;
        // Blank entries are dropped from both lists, so a blank typed sentence has no empty entry
        // to match.
        QTest::newRow("entree blanche vide") << "| |"
                                             << " |"
                                             << ""
                                             << " " << false << F;
        // Blank entries around the real ones do not hide them: "Des chats." is still found in the
        // possible list.
        QTest::newRow("entrees blanches") << "|  |Les chats."
                                          << "||Des chats.||"
                                          << ""
                                          << "Des chats." << false << Po;
        // A sentence in both lists is exact, because the exact list is searched first.
        QTest::newRow("exacte avant possible") << "a"
                                               << "a"
                                               << ""
                                               << "a" << false << X;
        // Without L, the typed break stays a CR LF and differs from the answer's space.
        QTest::newRow("saut refuse") << "a b"
                                     << ""
                                     << ""
                                     << "a\nb" << false << F;
        QTest::newRow("saut tolere") << "a b"
                                     << ""
                                     << "L"
                                     << "a\nb" << false << X;
    }
    void juge()
    {
        QFETCH(QString, exact);
        QFETCH(QString, possible);
        QFETCH(QString, drapeaux);
        QFETCH(QString, saisie);
        QFETCH(bool, final);
        // Each row builds a one-point screen; points play no part in the issue.
        const ReponsesPhrase r = ReponsesPhrase::De(EcranDe(exact, possible, 1, drapeaux));
        QTEST(int(Fn_JugePhrase(saisie, r, final)), "issue");
    }

    // A screen played to its end: figures, score share and report lines.
    void points_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("essais"); // "!" before a text: the give-up
        QTest::addColumn<int>("somme");
        QTest::addColumn<int>("justes");
        QTest::addColumn<int>("faux");
        QTest::addColumn<QString>("rapport");
        // Report lines as the shell writes them in RTF: \cf1 and \cf0 switch colour around the
        // entry, and each line ends with \par and CR LF.
        const QString e = QStringLiteral(" ===> Erreur sur :\\cf1  %1\\cf0\\par \r\n");
        const QString p = QStringLiteral(" ===> Possible :\\cf1  %1\\cf0\\par \r\n");
        const QString ab = kLigneAbandon + QStringLiteral("\\par \r\n");
        const QString tot = QStringLiteral("A trouver : %1 - Erreurs : %2\\par \r\n");
        // Right at once: all three points right, no error, score 100.
        QTest::newRow("exacte d'emblee") << 3 << QStringList{"Les chats dorment."} << 100 << 3 << 0
                                         << tot.arg(3).arg(0);
        // One wrong check on 3 points: 1 error and 3 − 1 = 2 right, so the score is 2 out of 3,
        // shown as 67.
        QTest::newRow("une erreur") << 3 << QStringList{"Le chat", "Les chats dorment."} << 67 << 2 << 1
                                    << e.arg("Le chat") + tot.arg(3).arg(1);
        // A possible answer costs nothing: it is reported but adds no error, and the exact answer
        // that follows scores 100.
        QTest::newRow("possible gratuit") << 2 << QStringList{"Ces chats dorment.", "Les chats dorment."} << 100 << 2
                                          << 0 << p.arg("Ces chats dorment.") + tot.arg(2).arg(0);
        // The line feed in the wrong try appears as a space in the report; 2 points with 1 error
        // leave 1 right and a score of 50.
        QTest::newRow("saut dans le rapport") << 2 << QStringList{"Le\nchat", "Les chats dorment."} << 50 << 1 << 1
                                              << e.arg("Le chat") + tot.arg(2).arg(1);
        // The give-up costs the screen's 3 points on top of the earlier error, so errors are 1 + 3
        // = 4 and right answers 3 − 4 = −1. The score is 0, and the give-up line follows both
        // error lines.
        QTest::newRow("abandon faux") << 3 << QStringList{"Le chat", "!Le chien"} << 0 << -1 << 4
                                      << e.arg("Le chat") + e.arg("Le chien") + ab + tot.arg(3).arg(4);
        // Given up while typing the exact sentence: it is judged exact, so there is no error and
        // the score is 100, with the give-up line in the report.
        QTest::newRow("abandon sur exacte")
            << 2 << QStringList{"!Les chats dorment."} << 100 << 2 << 0 << ab + tot.arg(2).arg(0);
        // Three errors on a one-point screen give 1 − 3 = −2 right answers, yet the score stays at
        // 0, not below.
        QTest::newRow("erreurs au-dela des points") << 1 << QStringList{"a", "b", "c", "Les chats dorment."} << 0 << -2
                                                    << 3 << e.arg("a") + e.arg("b") + e.arg("c") + tot.arg(1).arg(3);
        // A screen of no points: 100 when right at once, 0 otherwise, never a division by 0.
        QTest::newRow("zero point juste")
            << 0 << QStringList{"Les chats dorment."} << 100 << 0 << 0 << tot.arg(0).arg(0);
        // Zero points and one wrong check: 1 error, −1 right answers, score 0.
        QTest::newRow("zero point erreur")
            << 0 << QStringList{"x", "Les chats dorment."} << 0 << -1 << 1 << e.arg("x") + tot.arg(0).arg(1);
        // Giving up a zero-point screen costs max(0, 1) = 1 error, so it cannot score 100.
        QTest::newRow("zero point abandon")
            << 0 << QStringList{"!x"} << 0 << -1 << 1 << e.arg("x") + ab + tot.arg(0).arg(1);
    }
    void points()
    {
        QFETCH(int, points);
        QFETCH(QStringList, essais);
        // Every row uses the same exact and possible sentences; only the points change.
        Partie partie(EcranDe(QStringLiteral("Les chats dorment."), QStringLiteral("Ces chats dorment."), points));
        for (const QString &essai : essais) {
            // No try may come after the screen is done, and the last try must end it.
            QVERIFY(!partie.fini);
            const bool abandon = essai.startsWith(u'!');
            // A leading "!" marks the give-up and is stripped before the text is judged.
            partie.Verifie(abandon ? essai.mid(1) : essai, abandon);
        }
        QVERIFY(partie.fini);
        QTEST(partie.bilan.SommeScores, "somme");
        QTEST(partie.bilan.NbJustes, "justes");
        QTEST(partie.bilan.NbFaux, "faux");
        QTEST(partie.bilan.RapportRTF, "rapport");
    }

    // Sounds and comments of each issue; the correction label's text.
    void retours()
    {
        // Line breaks are tolerated, yet Fn_ReponseAttendue still returns the first alternative as
        // written, its \n turned into CR LF by LitChamp.
        EcranTransforme e =
            EcranDe(QStringLiteral("Les chats\ndorment.|Des chats dorment."), QString(), 2, QStringLiteral("L"));
        // The comment's \n is stored as ¬ and comes back out of the verdict as CR LF, with a
        // trailing CR LF added.
        e.LitChamp(QStringLiteral("Texte.CommentaireExact"), QStringLiteral("Bravo\nencore"));
        const Verdict x = Fn_VerdictTransforme(IssuePhrase::Exacte, QString(), 2, false, e);
        QCOMPARE(x.jugements.size(), 1);
        QCOMPARE(x.jugements[0].son, Jingle::Reussi);
        QCOMPARE(x.commentaire, QStringLiteral("Bravo\r\nencore\r\n"));
        // The possible verdict has no comment here, because CommentairePossible was never set; it
        // adds no error and leaves the screen open.
        const Verdict po = Fn_VerdictTransforme(IssuePhrase::Possible, QStringLiteral("a"), 2, false, e);
        QCOMPARE(po.jugements[0].son, Jingle::Possible);
        QVERIFY(po.commentaire.isEmpty());
        QVERIFY(!po.fini);
        QCOMPARE(po.faux, 0);
        const Verdict f = Fn_VerdictTransforme(IssuePhrase::Fausse, QStringLiteral("a"), 2, false, e);
        QCOMPARE(f.jugements[0].son, Jingle::Echec);
        QCOMPARE(f.faux, 1);
        QVERIFY(!f.fini);
        // The expected answer is the first alternative as written.
        const QString attendue = e.Fn_ReponseAttendue();
        QCOMPARE(attendue, QStringLiteral("Les chats\r\ndorment."));
        // Exact and typed as written, with a line feed matching the stored CR LF: the label stays
        // empty.
        QCOMPARE(Fn_TexteCorrection(IssuePhrase::Exacte, QStringLiteral("Les chats\ndorment."), attendue), QString());
        // Exact only thanks to a tolerance, and written differently: the label says "Exact." and
        // shows the expected answer.
        QCOMPARE(Fn_TexteCorrection(IssuePhrase::Exacte, QStringLiteral("Les chats dorment."), attendue),
                 QStringLiteral("Exact. La réponse attendue était :\nLes chats\r\ndorment."));
        // Any other issue shows the expected answer without "Exact.".
        QCOMPARE(Fn_TexteCorrection(IssuePhrase::Fausse, QStringLiteral("x"), attendue),
                 QStringLiteral("La réponse attendue était :\nLes chats\r\ndorment."));
    }
};

// QTEST_MAIN runs every private slot, and each _data slot feeds the slot of the same name without
// it; the moc include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TransformeLogique)
#include "transforme_logique.moc"
