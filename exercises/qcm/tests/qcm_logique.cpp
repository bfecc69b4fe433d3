// The check of the multiple-choice kind: each mix of right, acceptable and
// wrong ticks, with its jingles, comments and messages, then whole screens
// played through the shell's counting and scoring.
#include "exercise_shell/ui/Bilan.h"
#include "exercises/qcm/QCM.h"
#include <QtTest>

namespace
{
// A screen from a key string: 'V' right, 'P' acceptable, 'F' wrong, ' ' no
// answer. Answer i reads "r<i>"; its comment "c<i>", except answer 2 which has none.
EcranQCM Ecran(const QString &cles)
{
    EcranQCM e;
    // Keys beyond the fifth are ignored; a blank key leaves the row's answer empty, which
    // Fn_CleQCM turns into Aucune.
    for (int i = 0; i < cles.size() && i < 5; ++i) {
        const QChar c = cles[i];
        if (c == u' ') continue;
        e.Reponses[i] = QStringLiteral("r%1").arg(i + 1);
        if (i != 1) e.Commentaires[i] = QStringLiteral("c%1").arg(i + 1);
        e.Vrai[i] = c == u'V';
        // An acceptable flag on a right answer changes nothing.
        e.Possible[i] = c == u'P' || (c == u'V' && i == 4);
    }
    return e;
}

QString Issues(const QList<IssueQCM> &issues)
{
    QString s;
    for (IssueQCM i : issues) {
        switch (i) {
        case IssueQCM::Rien:
            s += u'.';
            break;
        case IssueQCM::Juste:
            s += u'J';
            break;
        case IssueQCM::Fausse:
            s += u'F';
            break;
        case IssueQCM::Acceptable:
            s += u'A';
            break;
        case IssueQCM::Oubli:
            s += u'O';
            break;
        }
    }
    return s;
}

QString Sons(const Verdict &v)
{
    // Jingle names joined by commas, with '~' marking a judgement that is not awaited; in
    // Fn_VerdictQCM only the nothing-to-tick reward is such.
    QStringList s;
    for (const Jugement &j : v.jugements) {
        QString n;
        switch (j.son) {
        case Jingle::Reussi:
            n = QStringLiteral("réussi");
            break;
        case Jingle::Echec:
            n = QStringLiteral("échec");
            break;
        case Jingle::Possible:
            n = QStringLiteral("possible");
            break;
        // Any other jingle reads "autre", so an unexpected one fails the comparison.
        default:
            n = QStringLiteral("autre");
            break;
        }
        s << n + (j.attendu ? QString() : QStringLiteral("~"));
    }
    return s.join(u',');
}

// One screen played as the shell plays it: figures added, lists written on
// the counted page, the page scored once finished.
struct Partie {
    EcranQCM ecran;
    // Rows judged so far on this screen, playing the part of the window's m_jugee.
    QList<bool> jugees = QList<bool>(5, false);
    Bilan bilan;
    bool fini = false;
    QStringList messages; // comments, then "Ce n'est pas tout !"

    // The screen's items are its right answers as counted by Fn_NbVraisQCM, the figure each check
    // compares the found total with.
    explicit Partie(const QString &cles) : ecran(Ecran(cles)) { bilan.NbItemsEcran = Fn_NbVraisQCM(ecran); }
    // `coches`: 'x' ticked; rows judged before keep their tick.
    void Verifie(const QString &coches, bool final, bool abandon)
    {
        QList<LigneQCM> lignes;
        for (int i = 0; i < 5; ++i)
            lignes.append({ecran.Reponses[i], ecran.Commentaires[i], Fn_CleQCM(ecran, i),
                           i < coches.size() && coches[i] == u'x', jugees[i]});
        const JugementQCM j = Fn_JugeQCM(lignes, final);
        // The figures from before this check go in, so Fn_VerdictQCM can tell whether the found
        // total reaches the items.
        const Verdict v = Fn_VerdictQCM(j, final, bilan.NbJustesEcran, bilan.NbItemsEcran);
        for (int i = 0; i < 5; ++i)
            jugees[i] = jugees[i] || j.issues[i] != IssueQCM::Rien;
        bilan.NbJustesEcran += v.justes;
        bilan.NbFauxEcran += v.faux;
        for (const QString &l : Fn_LignesVerdict(v, abandon))
            bilan.AjouteLigne(l);
        fini = final || v.fini;
        // The comment comes first, then, if the screen goes on, the "not all" message.
        if (!v.commentaire.isEmpty()) messages << v.commentaire;
        if (!fini) messages << QStringLiteral("Ce n'est pas tout !");
        // Only a finished screen is scored, and only once.
        if (fini) bilan.ComptabiliseEcran(v.notation);
    }
};
}

class QCMLogique : public QObject
{
    Q_OBJECT
private slots:
    void cles()
    {
        // Keys "VP F ": row 1 right, row 2 acceptable, row 3 blank, row 4 wrong, row 5 blank; that
        // gives 1 right answer and 3 shown rows.
        const EcranQCM e = Ecran(QStringLiteral("VP F "));
        QCOMPARE(Fn_CleQCM(e, 0), CleQCM::Vrai);
        QCOMPARE(Fn_CleQCM(e, 1), CleQCM::Possible);
        QCOMPARE(Fn_CleQCM(e, 2), CleQCM::Aucune);
        QCOMPARE(Fn_CleQCM(e, 3), CleQCM::Faux);
        // Index 5 is past the five rows.
        QCOMPARE(Fn_CleQCM(e, 5), CleQCM::Aucune);
        QCOMPARE(Fn_NbVraisQCM(e), 1);
        QCOMPARE(Fn_NbLignesQCM(e), 3);
        // Flags of a row without an answer: not shown, not counted.
        EcranQCM vide;
        vide.Vrai[2] = true;
        vide.Possible[3] = true;
        QCOMPARE(Fn_NbVraisQCM(vide), 0);
        QCOMPARE(Fn_NbLignesQCM(vide), 0);
        // "Right" wins over "acceptable".
        QCOMPARE(Fn_CleQCM(Ecran(QStringLiteral("FFFFV")), 4), CleQCM::Vrai);
    }

    void jugement_data()
    {
        QTest::addColumn<QString>("cles");
        QTest::addColumn<QString>("coches");
        QTest::addColumn<bool>("final");
        QTest::addColumn<QString>("issues");
        QTest::addColumn<QString>("sons");
        QTest::addColumn<int>("justes");
        QTest::addColumn<int>("faux");
        QTest::addColumn<QString>("erreurs");
        QTest::addColumn<QString>("oublis");
        QTest::addColumn<QString>("commentaire");
        QTest::addColumn<bool>("fini");
        // The empty string expected where there are no errors, no omissions or no comment.
        const QString rien;
        // Both right answers ticked: 2 found reaches the 2 items, so one ordinary check ends the
        // screen.
        QTest::newRow("tout juste") << "VFVPF"
                                    << "x.x.." << false << "J.J.."
                                    << "réussi,réussi" << 2 << 0 << rien << rien
                                    << "r1\r\n-> Réponse exacte : c1\r\n\r\nr3\r\n-> Réponse exacte : c3\r\n\r\n"
                                    << true;
        QTest::newRow("une juste sur deux")
            << "VFVPF"
            << "x...." << false << "J...."
            << "réussi" << 1 << 0 << rien << rien << "r1\r\n-> Réponse exacte : c1\r\n\r\n"
            << false;
        QTest::newRow("fausse seule") << "VFVPF"
                                      << "....x" << false << "....F"
                                      << "échec" << 0 << 1 << "r5" << rien << "r5\r\n-> Réponse fausse : c5\r\n\r\n"
                                      << false;
        // Answer 2 has no comment, so its wrong tick is counted but writes no comment text.
        QTest::newRow("fausse sans commentaire") << "VFVPF"
                                                 << ".x..." << false << ".F..."
                                                 << "échec" << 0 << 1 << "r2" << rien << rien << false;
        QTest::newRow("acceptable seule")
            << "VFVPF"
            << "...x." << false << "...A."
            << "possible" << 0 << 0 << rien << rien << "r4\r\n-> Réponse acceptable : c4\r\n\r\n"
            << false;
        // Comments follow row order, not the kind of issue.
        QTest::newRow("juste fausse acceptable") << "VFVPF"
                                                 << "x..xx" << false << "J..AF"
                                                 << "réussi,possible,échec" << 1 << 1 << "r5" << rien
                                                 << "r1\r\n-> Réponse exacte : c1\r\n\r\nr4\r\n-> Réponse acceptable : "
                                                    "c4\r\n\r\nr5\r\n-> Réponse fausse : c5\r\n\r\n"
                                                 << false;
        // Nothing ticked in an ordinary check: every row is Rien, no jingle plays, and the screen
        // goes on.
        QTest::newRow("rien coche") << "VFVPF"
                                    << "....." << false << "....."
                                    << "" << 0 << 0 << rien << rien << rien << false;
        QTest::newRow("tout coche")
            << "VFVPF"
            << "xxxxx" << false << "JFJAF"
            << "réussi,échec,réussi,possible,échec" << 2 << 2 << "r2 - r5" << rien
            << "r1\r\n-> Réponse exacte : c1\r\n\r\nr3\r\n-> Réponse exacte : c3\r\n\r\nr4\r\n-> "
               "Réponse acceptable : c4\r\n\r\nr5\r\n-> Réponse fausse : c5\r\n\r\n"
            << true;
        // Final correction with no tick: both right answers become Oubli, each an error with a
        // jingle, but without any comment line.
        QTest::newRow("final rien coche") << "VFVPF"
                                          << "....." << true << "O.O.."
                                          << "échec,échec" << 0 << 2 << rien << "r1 - r3" << rien << true;
        QTest::newRow("final une oubliee") << "VFVPF"
                                           << "..x.x" << true << "O.J.F"
                                           << "échec,réussi,échec" << 1 << 2 << "r5"
                                           << "r1"
                                           << "r3\r\n-> Réponse exacte : c3\r\n\r\nr5\r\n-> Réponse fausse : c5\r\n\r\n"
                                           << true;
        QTest::newRow("final tout coche")
            << "VFVPF"
            << "xxxxx" << true << "JFJAF"
            << "réussi,échec,réussi,possible,échec" << 2 << 2 << "r2 - r5" << rien
            << "r1\r\n-> Réponse exacte : c1\r\n\r\nr3\r\n-> Réponse exacte : c3\r\n\r\nr4\r\n-> "
               "Réponse acceptable : c4\r\n\r\nr5\r\n-> Réponse fausse : c5\r\n\r\n"
            << true;
        // Keys without a V leave nothing to tick, so the first check ends the screen and the
        // reward plays unawaited.
        QTest::newRow("rien a cocher, rien coche")
            << "FFP  "
            << "....." << false << "....."
            << "réussi~" << 0 << 0 << rien << rien << "Bien : il ne fallait effectivement rien cocher dans cette page !"
            << true;
        QTest::newRow("rien a cocher, une fausse")
            << "FFP  "
            << "x...." << false << "F...."
            << "échec" << 0 << 1 << "r1" << rien
            << "r1\r\n-> Réponse fausse : c1\r\n\r\nIl ne fallait rien cocher dans cette page !" << true;
        // An acceptable tick is not an error, so the approving line still follows its comment.
        QTest::newRow("rien a cocher, acceptable")
            << "FFP  "
            << "..x.." << false << "..A.."
            << "possible,réussi~" << 0 << 0 << rien << rien
            << "r3\r\n-> Réponse acceptable : c3\r\n\r\nBien : il ne fallait effectivement "
               "rien cocher dans cette page !"
            << true;
        // Ticks on blank rows are ignored: no row is shown, so every issue is Rien and the screen
        // counts as having nothing to tick.
        QTest::newRow("aucune reponse") << "     "
                                        << "xxxxx" << false << "....."
                                        << "réussi~" << 0 << 0 << rien << rien
                                        << "Bien : il ne fallait effectivement rien cocher dans cette page !" << true;
    }
    void jugement()
    {
        QFETCH(QString, cles);
        QFETCH(QString, coches);
        QFETCH(bool, final);
        const EcranQCM e = Ecran(cles);
        QList<LigneQCM> lignes;
        for (int i = 0; i < 5; ++i)
            lignes.append({e.Reponses[i], e.Commentaires[i], Fn_CleQCM(e, i), coches[i] == u'x', false});
        const JugementQCM j = Fn_JugeQCM(lignes, final);
        // justesEcran is 0, so each case is judged as the screen's first check.
        const Verdict v = Fn_VerdictQCM(j, final, 0, Fn_NbVraisQCM(e));
        QTEST(Issues(j.issues), "issues");
        QTEST(Sons(v), "sons");
        QTEST(v.justes, "justes");
        QTEST(v.faux, "faux");
        QTEST(j.erreurs.join(QStringLiteral(" - ")), "erreurs");
        QTEST(j.oublis.join(QStringLiteral(" - ")), "oublis");
        QTEST(v.commentaire, "commentaire");
        QTEST(v.fini, "fini");
        QCOMPARE(v.notation, Notation::Ecart);
    }

    // Whole screens: successive checks ("coches" then "!" for the final
    // correction, "?" for a give-up), the messages, the report lines and the score.
    void ecran_data()
    {
        QTest::addColumn<QString>("cles");
        QTest::addColumn<QStringList>("verifications");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("somme");

        const QString pasTout = QStringLiteral("Ce n'est pas tout !");
        QTest::newRow("du premier coup") << "VFFFF" << QStringList{"x...."}
                                         << QStringList{"r1\r\n-> Réponse exacte : c1\r\n\r\n"}
                                         << QStringList{"A trouver : 1 - Trouvés : 1 - Erreurs : 0"} << 100;
        // The first check judges nothing, giving only "not all". The second finds r2, whose
        // missing comment adds no message.
        QTest::newRow("rien puis juste") << " VF  " << QStringList{".....", ".x..."} << QStringList{pasTout}
                                         << QStringList{"A trouver : 1 - Trouvés : 1 - Erreurs : 0"} << 100;
        // Keys VVFFF. The first check finds r1 and errs on r3: 1 of 2, so the screen goes on. The
        // second skips r1 and r3 and errs on r4. The third finds r2 and errs on r5, which brings
        // found to 1 + 1 = 2 and ends the screen with 3 errors.
        QTest::newRow("erreurs cumulees")
            << "VVFFF" << QStringList{"x.x..", "...x.", ".x..x"}
            << QStringList{"r1\r\n-> Réponse exacte : c1\r\n\r\nr3\r\n-> Réponse fausse : c3\r\n\r\n", pasTout,
                           "r4\r\n-> Réponse fausse : c4\r\n\r\n", pasTout, "r5\r\n-> Réponse fausse : c5\r\n\r\n"}
            // the report is written from the screen's last check only
            << QStringList{" ===> Erreur sur :\\cf1  r5\\cf0", "A trouver : 2 - Trouvés : 2 - Erreurs : 3"} << 0;
        // The give-up is a final correction. r1 and r2 become omissions, which adds 2 to the
        // earlier error on r3 for 3, and the give-up adds its own line.
        QTest::newRow("erreur puis abandon")
            << "VVFFF" << QStringList{"..x..", ".....?"} << QStringList{"r3\r\n-> Réponse fausse : c3\r\n\r\n", pasTout}
            << QStringList{" ===> Oubli sur :\\cf1  r1 - r2\\cf0", " ===> \\cf1  Abandon sur cette feuille\\cf0",
                           "A trouver : 2 - Trouvés : 0 - Erreurs : 3"}
            << 0;
        // One check that ticks both right answers and one wrong one; the test expects a score of
        // 50.
        QTest::newRow("juste et fausse")
            << "VVFFF" << QStringList{"xxx.."}
            << QStringList{"r1\r\n-> Réponse exacte : c1\r\n\r\nr3\r\n-> Réponse fausse : c3\r\n\r\n"}
            << QStringList{" ===> Erreur sur :\\cf1  r3\\cf0", "A trouver : 2 - Trouvés : 2 - Erreurs : 1"} << 50;
        // The acceptable tick on row 2 writes nothing, since that answer has no comment, and adds
        // no error.
        QTest::newRow("acceptable sans effet")
            << "VPFFF" << QStringList{"xx..."} << QStringList{"r1\r\n-> Réponse exacte : c1\r\n\r\n"}
            << QStringList{"A trouver : 1 - Trouvés : 1 - Erreurs : 0"} << 100;
        // A '!' alone makes the check final without a give-up: r2 and r3 become omissions, so 1 is
        // found and there are 3 errors.
        QTest::newRow("evaluation")
            << "VVVFF" << QStringList{"x..x.!"}
            << QStringList{"r1\r\n-> Réponse exacte : c1\r\n\r\nr4\r\n-> Réponse fausse : c4\r\n\r\n"}
            << QStringList{" ===> Erreur sur :\\cf1  r4\\cf0", " ===> Oubli sur :\\cf1  r2 - r3\\cf0",
                           "A trouver : 3 - Trouvés : 1 - Erreurs : 3"}
            << 0;
        QTest::newRow("abandon apres un essai")
            << "VVVFF" << QStringList{"x....", "x....?"} << QStringList{"r1\r\n-> Réponse exacte : c1\r\n\r\n", pasTout}
            << QStringList{" ===> Oubli sur :\\cf1  r2 - r3\\cf0", " ===> \\cf1  Abandon sur cette feuille\\cf0",
                           "A trouver : 3 - Trouvés : 1 - Erreurs : 2"}
            << 0;
        // A final check with no comment at all: no message, and since the screen is finished, no
        // "not all" either.
        QTest::newRow("abandon d'emblee")
            << "FVFFF" << QStringList{".....?"} << QStringList{}
            << QStringList{" ===> Oubli sur :\\cf1  r2\\cf0", " ===> \\cf1  Abandon sur cette feuille\\cf0",
                           "A trouver : 1 - Trouvés : 0 - Erreurs : 1"}
            << 0;
        // All three right answers found over two checks, with one wrong tick on the way; the test
        // expects 67.
        QTest::newRow("deux sur trois arrondi")
            << "VVVFF" << QStringList{"xx...", "xxx.x"}
            << QStringList{"r1\r\n-> Réponse exacte : c1\r\n\r\n", pasTout,
                           "r3\r\n-> Réponse exacte : c3\r\n\r\nr5\r\n-> Réponse fausse : "
                           "c5\r\n\r\n"}
            << QStringList{" ===> Erreur sur :\\cf1  r5\\cf0", "A trouver : 3 - Trouvés : 3 - Erreurs : 1"} << 67;
        QTest::newRow("rien a cocher reussi")
            << "FF   " << QStringList{"....."}
            << QStringList{"Bien : il ne fallait effectivement rien cocher dans cette page !"}
            << QStringList{"A trouver : 0 - Trouvés : 0 - Erreurs : 0"} << 100;
        // Two wrong ticks on a screen with nothing to tick: the reproach follows r1's comment
        // only, since r2 has none.
        QTest::newRow("rien a cocher manque")
            << "FF   " << QStringList{"xx..."}
            << QStringList{"r1\r\n-> Réponse fausse : c1\r\n\r\nIl ne fallait rien "
                           "cocher dans cette page !"}
            << QStringList{" ===> Erreur sur :\\cf1  r1 - r2\\cf0", "A trouver : 0 - Trouvés : 0 - Erreurs : 2"} << 0;
    }
    void ecran()
    {
        QFETCH(QString, cles);
        QFETCH(QStringList, verifications);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, lignes);
        QFETCH(int, somme);
        Partie p(cles);
        for (const QString &v : verifications) {
            // Any check after the screen has ended fails the test.
            QVERIFY2(!p.fini, "a check after the end of the screen");
            const bool abandon = v.endsWith(u'?');
            // A '?' also makes the check final; the marker is cut off before the ticks are read.
            p.Verifie(v.left(5), abandon || v.endsWith(u'!'), abandon);
        }
        QVERIFY(p.fini);
        QCOMPARE(p.messages, messages);
        QStringList attendu;
        for (const QString &l : lignes)
            attendu << l + QStringLiteral("\\par ");
        // In the report, each expected line is followed by \par and CR LF, the last line included.
        QCOMPARE(p.bilan.RapportRTF, attendu.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        QCOMPARE(p.bilan.SommeScores, somme);
    }
};

// Runs the tests without a GUI application, since the logic under test needs no window.
QTEST_GUILESS_MAIN(QCMLogique)
#include "qcm_logique.moc"
