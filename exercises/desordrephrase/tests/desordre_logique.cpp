// The labels of a screen, the moves, the shuffle, identical pieces, the check
// and its figures, and a screen's score and report lines as the shell writes them.
#include "exercises/desordrephrase/DesordrePhrase.h"
#include <QtTest>

using Etat = EtiquetteDesordre::Etat;
using Couleur = EtiquetteDesordre::Couleur;

namespace
{
// A screen started with the labels in their written order in the shuffle
// zone; every label as wide as 100 twips a character plus 200.
PhraseDesordre Ecran(const QString &phrase, const QString &intrus = {})
{
    // Cree's last argument, 300, is the height of melange's rule, so the shuffle gap is 300 / 3 =
    // 100; a one-character label is 300 wide, the width the x values of pas_dans_l_ordre add up.
    PhraseDesordre p;
    QList<int> largeurs;
    for (const QString &t : PhraseDesordre::Fn_Textes(phrase, intrus))
        largeurs << 200 + 100 * int(t.size());
    p.Cree(phrase, intrus, largeurs, 300);
    QList<int> ordre;
    for (int i = 0; i < p.Fn_Nombre(); ++i)
        ordre << i;
    p.Commence(ordre);
    return p;
}

// Extra spaces are skipped, and an empty text gives an empty list, as in the "final vide" row.
QList<int> Liste(const QString &texte)
{
    QList<int> l;
    for (const QString &s : texte.split(u' ', Qt::SkipEmptyParts))
        l << s.toInt();
    return l;
}

// The reverse of Liste: an empty list gives "", which compares with the empty columns of
// verifie_data.
QString Texte(const QList<int> &l)
{
    QStringList s;
    for (int i : l)
        s << QString::number(i);
    return s.join(u' ');
}

// Only Validee counts here: labels coloured Corrigee, Montree or Intrus are left out.
QString Validees(const PhraseDesordre &p)
{
    QList<int> v;
    for (int i = 0; i < p.Fn_Nombre(); ++i)
        if (p.etiquettes[i].couleur == Couleur::Validee) v << i;
    return Texte(v);
}

// One screen as the shell plays it: each check's figures added, its list
// written (with the give-up line for a give-up), the page scored once done.
struct Partie {
    PhraseDesordre p;
    Bilan bilan;
    bool fini = false;
    // NbItemsEcran is n, the sentence pieces alone; intruders are not counted as items to find.
    explicit Partie(const PhraseDesordre &ecran) : p(ecran) { bilan.NbItemsEcran = p.n; }
    void Place(const QString &labels)
    {
        // Each listed move must be accepted; a refused move fails the test at once.
        for (int i : Liste(labels))
            QVERIFY(p.Deplace(i));
    }
    void Verifie(bool final = false, bool abandon = false)
    {
        const Verdict v = Fn_VerdictDesordre(p.Verifie(final));
        bilan.NbJustesEcran += v.justes;
        bilan.NbFauxEcran += v.faux;
        for (const QString &l : Fn_LignesVerdict(v, abandon))
            bilan.AjouteLigne(l);
        // A final check ends the screen whatever the verdict, and the page is scored only then; an
        // unfinished screen adds no score.
        fini = final || v.fini;
        if (fini) bilan.ComptabiliseEcran(v.notation);
    }
};
}

class DesordreLogique : public QObject
{
    Q_OBJECT
private slots:
    // Each row holds the sentence, the intruder text, every label text in order with the sentence
    // first, and n, the number of sentence pieces only.
    void etiquettes_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("intrus");
        QTest::addColumn<QStringList>("textes");
        QTest::addColumn<int>("n");
        QTest::newRow("barre finale") << "Le petit chat/boit/son lait/./"
                                      << "" << QStringList{"Le petit chat", "boit", "son lait", "."} << 4;
        QTest::newRow("sans barre finale") << "Le chat/dort/."
                                           << "" << QStringList{"Le chat", "dort", "."} << 3;
        // Blanks around a "/" stay in the pieces, and the missing closing "/" changes nothing.
        QTest::newRow("blancs gardes") << " Il / court"
                                       << "" << QStringList{" Il ", " court"} << 2;
        QTest::newRow("morceau vide") << "Il//court/"
                                      << "" << QStringList{"Il", "", "court"} << 3;
        QTest::newRow("sans barre") << "Il court."
                                    << "" << QStringList{"Il court."} << 1;
        // An empty sentence still makes one label, with empty text.
        QTest::newRow("phrase vide") << ""
                                     << "" << QStringList{""} << 1;
        QTest::newRow("intrus") << "Les enfants/jouent/."
                                << "mange/vite/" << QStringList{"Les enfants", "jouent", ".", "mange", "vite"} << 3;
    }
    void etiquettes()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, intrus);
        QFETCH(QStringList, textes);
        QFETCH(int, n);
        const PhraseDesordre p = Ecran(phrase, intrus);
        QCOMPARE(p.n, n);
        QStringList vus;
        for (int i = 0; i < p.Fn_Nombre(); ++i) {
            vus << p.etiquettes[i].texte;
            // Intruders come after the n sentence labels, so an index at or above n is an
            // intruder.
            QCOMPARE(p.etiquettes[i].intrus, i >= n);
        }
        QCOMPARE(vus, textes);
        QCOMPARE(p.Fn_AIntrus(), p.Fn_Nombre() > n);
    }

    // The row of the shuffle: one after the other from 300, a third of the
    // height apart (rounded), validated labels left where they are.
    void melange()
    {
        PhraseDesordre p;
        // The gap is 200 / 3 = 66.7, rounded to 67.
        p.Cree(QStringLiteral("a/b/c/"), QString(), {400, 500, 600}, 200); // gap 67
        p.Commence({2, 0, 1});
        // With order {2, 0, 1}, label 2 opens the row at 300, label 0 follows its 600 width plus
        // the gap at 967, and label 1 sits at 967 + 400 + 67 = 1434.
        QCOMPARE(p.etiquettes[2].x, 300);
        QCOMPARE(p.etiquettes[0].x, 300 + 600 + 67);
        QCOMPARE(p.etiquettes[1].x, 300 + 600 + 67 + 400 + 67);
        for (const EtiquetteDesordre &e : p.etiquettes) {
            QVERIFY(e.visible && !e.surLigne);
            QCOMPARE(e.domicile, e.x);
            QCOMPARE(e.couleur, Couleur::Libre);
        }
        // "a" validated; a new shuffle leaves it on the line.
        QVERIFY(p.Deplace(0));
        // The line reads a, c: a is right and c stands where b belongs, so one label is validated.
        QVERIFY(p.Deplace(2));
        const VerificationDesordre v = p.Verifie(false);
        QCOMPARE(v.justes, 1);
        QVERIFY(p.Deplace(1));
        // Label 1, put on the line after the check, goes back to the row with 2, and the validated
        // a is skipped. So 1 opens the row at 300 and 2 follows at 300 + 500 + 67.
        p.Melange({1, 0, 2});
        QVERIFY(p.etiquettes[0].surLigne);
        // After the check the validated label was laid at 300, the start of the line, not at 345.
        QCOMPARE(p.etiquettes[0].x, 300);
        QCOMPARE(p.etiquettes[1].x, 300);
        QCOMPARE(p.etiquettes[2].x, 300 + 500 + 67);
        QVERIFY(!p.etiquettes[1].surLigne && !p.etiquettes[2].surLigne);
    }

    // Onto the end of the line (the first at 345), back home with the line
    // laid out again from 300 in the order of the left ends.
    void deplacements()
    {
        PhraseDesordre p;
        p.Cree(QStringLiteral("a/b/c/"), QString(), {400, 500, 600}, 300);
        p.Commence({0, 1, 2});
        const int maisonB = p.etiquettes[1].x;
        QVERIFY(p.Deplace(1));
        // The first label put on the line stands at 300 + 45.
        QCOMPARE(p.etiquettes[1].x, 345);
        QVERIFY(p.Deplace(0));
        // Each next label starts 45 after the end of the one before: 345 + 500 + 45 = 890, then
        // 890 + 400 + 45 = 1335.
        QCOMPARE(p.etiquettes[0].x, 345 + 500 + 45);
        QVERIFY(p.Deplace(2));
        QCOMPARE(p.etiquettes[2].x, 345 + 500 + 45 + 400 + 45);
        QVERIFY(p.Fn_Fini());
        // Deplace on a label that is on the line sends it home.
        QVERIFY(p.Deplace(1));
        QVERIFY(!p.etiquettes[1].surLigne);
        QCOMPARE(p.etiquettes[1].x, maisonB);
        // Relaid without 1, label 0 comes back to 300 and label 2 follows at 300 + 400 + 45 = 745.
        QCOMPARE(p.etiquettes[0].x, 300);
        QCOMPARE(p.etiquettes[2].x, 300 + 400 + 45);
        QVERIFY(!p.Fn_Fini());
        QCOMPARE(p.Fn_OrdreLigne(), QList<int>({0, 2}));
    }

    void montrees_avant()
    {
        PhraseDesordre p;
        // Three widths serve two sentence labels and the intruder z.
        p.Cree(QStringLiteral("a/b/"), QStringLiteral("z"), {400, 500, 600}, 300);
        // MontreAvant lays the sentence end to end from 300 with no gap (700 = 300 + 400),
        // coloured Montree. It hides the intruder and refuses every move.
        p.MontreAvant();
        QCOMPARE(p.etiquettes[0].x, 300);
        QCOMPARE(p.etiquettes[1].x, 700);
        QVERIFY(p.etiquettes[0].surLigne && p.etiquettes[1].surLigne);
        QCOMPARE(p.etiquettes[0].couleur, Couleur::Montree);
        QVERIFY(!p.etiquettes[2].visible);
        QVERIFY(!p.Deplace(0));
        // Commence undoes the showing: the intruder appears, the labels leave the line and moves
        // work again.
        p.Commence({2, 1, 0});
        QVERIFY(p.etiquettes[2].visible);
        QVERIFY(!p.etiquettes[0].surLigne);
        QVERIFY(p.Deplace(0));
    }

    // A check after the labels were placed in the given order.
    void verifie_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("intrus");
        QTest::addColumn<QString>("places"); // label numbers clicked in order
        QTest::addColumn<bool>("final");
        QTest::addColumn<QString>("validees");
        QTest::addColumn<int>("faux");
        QTest::addColumn<QString>("erreur"); // "" when none
        QTest::addColumn<QString>("ligne");  // left on the answer line afterwards
        QTest::addColumn<bool>("fini");
        // The two identical "le" (labels 0 and 3) can take each other's places.
        const QString chat = QStringLiteral("le/chat/mange/le/poisson/");
        QTest::newRow("juste") << chat << ""
                               << "0 1 2 3 4" << false << "0 1 2 3 4" << 0 << ""
                               << "0 1 2 3 4" << true;
        // Label 3 first and label 0 fourth still validate all five, and the line then reads in
        // index order: identical labels are swapped.
        QTest::newRow("deux le echanges") << chat << ""
                                          << "3 1 2 0 4" << false << "0 1 2 3 4" << 0 << ""
                                          << "0 1 2 3 4" << true;
        // Label 3 alone stands for the first "le"; followed by chat, labels 0 and 1 are validated.
        QTest::newRow("le de droite seul") << chat << ""
                                           << "3 1" << false << "0 1" << 0 << ""
                                           << "0 1" << false;
        const QString tra = QStringLiteral("Tra/la/la/la/lère/");
        QTest::newRow("trois la 3 1 2") << tra << ""
                                        << "0 3 1 2 4" << false << "0 1 2 3 4" << 0 << ""
                                        << "0 1 2 3 4" << true;
        QTest::newRow("trois la 2 3 1") << tra << ""
                                        << "0 2 3 1 4" << false << "0 1 2 3 4" << 0 << ""
                                        << "0 1 2 3 4" << true;
        QTest::newRow("trois la 3 2 1") << tra << ""
                                        << "0 3 2 1 4" << false << "0 1 2 3 4" << 0 << ""
                                        << "0 1 2 3 4" << true;
        // The comparison keeps case: "la" is not "La", so the first label is already wrong.
        QTest::newRow("majuscule compte") << "La/chat/la/"
                                          << ""
                                          << "2 1 0" << false << "" << 1 << "la"
                                          << "" << false;
        // A wrong first label validates nothing and empties the whole line.
        QTest::newRow("premier faux") << chat << ""
                                      << "1 0 2 3 4" << false << "" << 1 << "chat"
                                      << "" << false;
        QTest::newRow("faux au milieu") << chat << ""
                                        << "0 1 4 2 3" << false << "0 1" << 1 << "poisson"
                                        << "0 1" << false;
        // The error is named but costs no point, since Fn_PointsErreur(2) is 0; with six pieces
        // one error costs 2.
        QTest::newRow("2 morceaux faux") << "Il/court/"
                                         << ""
                                         << "1 0" << false << "" << 0 << "court"
                                         << "" << false;
        QTest::newRow("6 morceaux faux") << "a/b/c/d/e/f/"
                                         << ""
                                         << "0 2" << false << "0" << 2 << "c"
                                         << "0" << false;
        // An intruder placed after the full sentence is still an error, yet the screen ends.
        QTest::newRow("intrus apres la phrase") << "Les enfants/jouent/./"
                                                << "mange"
                                                << "0 1 2 3" << false << "0 1 2" << 1 << "mange (intrus)"
                                                << "0 1 2" << true;
        QTest::newRow("intrus en tete") << "Les enfants/jouent/./"
                                        << "mange"
                                        << "3 0" << false << "" << 1 << "mange (intrus)"
                                        << "" << false;
        // An intruder identical to a sentence piece is accepted in that piece's place.
        QTest::newRow("intrus identique") << "le/chat/dort/"
                                          << "le"
                                          << "3 1" << false << "0 1" << 0 << ""
                                          << "0 1" << false;
        // A final check validates what is right and counts the first error. It then fills the line
        // with every sentence label in order.
        QTest::newRow("final partiel") << chat << ""
                                       << "0 1 3" << true << "0 1" << 1 << "le"
                                       << "0 1 2 3 4" << true;
        // A final check with nothing placed counts no error.
        QTest::newRow("final vide") << chat << "z"
                                    << "" << true << "" << 0 << ""
                                    << "0 1 2 3 4" << true;
        QTest::newRow("morceau vide") << "Il//court/"
                                      << ""
                                      << "0 1 2" << false << "0 1 2" << 0 << ""
                                      << "0 1 2" << true;
        QTest::newRow("phrase vide") << ""
                                     << ""
                                     << "0" << false << "0" << 0 << ""
                                     << "0" << true;
    }
    void verifie()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, intrus);
        QFETCH(QString, places);
        QFETCH(bool, final);
        QFETCH(QString, validees);
        QFETCH(int, faux);
        QFETCH(QString, erreur);
        QFETCH(QString, ligne);
        QFETCH(bool, fini);
        PhraseDesordre p = Ecran(phrase, intrus);
        for (int i : Liste(places))
            QVERIFY(p.Deplace(i));
        const VerificationDesordre v = p.Verifie(final);
        QCOMPARE(Validees(p), validees);
        QCOMPARE(v.justes, int(Liste(validees).size()));
        QCOMPARE(v.faux, faux);
        // erreur is set exactly when an entry is named; an intruder's entry carries "(intrus)".
        QCOMPARE(v.erreur, !erreur.isEmpty());
        QCOMPARE(v.entreeErreur, erreur);
        QCOMPARE(Texte(p.Fn_OrdreLigne()), ligne);
        QCOMPARE(v.fini, fini);
        // Validated and corrected labels stand one right after the other from 300.
        int x = 300;
        for (int i : p.Fn_OrdreLigne()) {
            // There is no gap here: after a check the line is packed, unlike the 45 left by
            // Deplace.
            QCOMPARE(p.etiquettes[i].x, x);
            x += p.etiquettes[i].largeur;
        }
        // What is sent back is at home; a detected intruder is frozen, struck through.
        for (int i = 0; i < p.Fn_Nombre(); ++i) {
            const EtiquetteDesordre &e = p.etiquettes[i];
            if (!e.surLigne) QCOMPARE(e.x, e.domicile);
            if (e.couleur == Couleur::Intrus) QVERIFY(e.barree && e.etat == Etat::Figee);
            // A final check strikes every intruder through, whether it was placed or not.
            if (final && e.intrus) QVERIFY(e.barree);
            if (fini) QCOMPARE(e.etat, Etat::Figee);
        }
    }

    // Sent-back labels keep their homes when an identical label of the
    // shuffle zone stands in for one of the line.
    void homonymes_domiciles()
    {
        PhraseDesordre p = Ecran(QStringLiteral("le/chat/le/"));
        const int maison0 = p.etiquettes[0].domicile, maison2 = p.etiquettes[2].domicile;
        // Label 2, the second "le", is placed first.
        QVERIFY(p.Deplace(2));
        const int place = p.etiquettes[2].x;
        // Label 0 takes label 2's place on the line, and the two swap homes. The row keeps the
        // same free spot, and a later Deplace(0) returns to maison2.
        QVERIFY(p.F_OrdonneHomonymes());
        QVERIFY(p.etiquettes[0].surLigne && !p.etiquettes[2].surLigne);
        QCOMPARE(p.etiquettes[0].x, place);
        QCOMPARE(p.etiquettes[2].x, maison0);
        QCOMPARE(p.etiquettes[2].domicile, maison0);
        QCOMPARE(p.etiquettes[0].domicile, maison2);
        // With nothing left to reorder, the call returns false.
        QVERIFY(!p.F_OrdonneHomonymes());
        QVERIFY(p.Deplace(0));
        QCOMPARE(p.etiquettes[0].x, maison2);
    }

    // Once wrong, the rest of the line goes back silently, after the wrong label.
    void pas_dans_l_ordre()
    {
        PhraseDesordre p = Ecran(QStringLiteral("a/b/c/d/"), QStringLiteral("z"));
        // The line reads a, b, z, c, d.
        for (int i : {0, 1, 4, 2, 3})
            QVERIFY(p.Deplace(i));
        const VerificationDesordre v = p.Verifie(false);
        using S = PasVerification::Sorte;
        QList<QPair<int, S>> pas;
        for (const PasVerification &s : v.pas)
            pas.append({s.etiquette, s.sorte});
        // The steps follow the line: two labels validated, the intruder wrong, then c and d sent
        // back without being judged.
        const QList<QPair<int, S>> attendus{
            {0, S::Validee}, {1, S::Validee}, {4, S::Fausse}, {2, S::Renvoyee}, {3, S::Renvoyee}};
        QCOMPARE(pas, attendus);
        // A frozen intruder does not move any more; a new shuffle keeps its colours.
        QVERIFY(!p.Deplace(4));
        // The frozen intruder, first in the new order, is laid at 300 and keeps its colour.
        p.Melange({4, 3, 2, 1, 0});
        QCOMPARE(p.etiquettes[4].couleur, Couleur::Intrus);
        QCOMPARE(p.etiquettes[4].x, 300);
        QVERIFY(p.Deplace(2));
        // Label 2 follows the validated a and b, each 300 wide from 300, plus 45.
        QCOMPARE(p.etiquettes[2].x, 300 + 300 + 300 + 45);
    }

    void points_erreur_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("points");
        // Each row matches n / 3 rounded down.
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("2") << 2 << 0;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("5") << 5 << 1;
        QTest::newRow("6") << 6 << 2;
        QTest::newRow("9") << 9 << 3;
    }
    void points_erreur()
    {
        QFETCH(int, n);
        QFETCH(int, points);
        QCOMPARE(Fn_PointsErreur(n), points);
    }

    // Whole screens: figures, score and report lines.
    void ecran_deux_morceaux()
    {
        Partie j(Ecran(QStringLiteral("Il/court/")));
        // In the first check "court" comes first, an error that costs no point.
        j.Place(QStringLiteral("1 0"));
        j.Verifie();
        // Label 1 alone is wrong again, so the report gets the same error line a second time.
        j.Place(QStringLiteral("1"));
        j.Verifie();
        QVERIFY(!j.fini);
        j.Place(QStringLiteral("0 1"));
        j.Verifie();
        QVERIFY(j.fini);
        // Two errors were named but no point was lost, so the score stays 100.
        QCOMPARE(j.bilan.NbFauxEcran, 0);
        QCOMPARE(j.bilan.SommeScores, 100);
        QCOMPARE(j.bilan.RapportRTF.count(QStringLiteral(" ===> Erreur à partir de :\\cf1  court\\cf0")), 2);
        QVERIFY(j.bilan.RapportRTF.contains(QStringLiteral("A trouver : 2 - Trouvés : 2 - Erreurs : 0")));
    }
    void ecran_six_morceaux()
    {
        Partie j(Ecran(QStringLiteral("a/b/c/d/e/f/")));
        // Label 0 is validated and c is wrong, which costs 2 points.
        j.Place(QStringLiteral("0 2"));
        j.Verifie();
        QCOMPARE(j.bilan.NbFauxEcran, 2);
        // In the second check b is validated and d is wrong, 2 more points; c, placed after d,
        // goes back to the row.
        j.Place(QStringLiteral("1 3 2"));
        j.Verifie();
        QCOMPARE(j.bilan.NbFauxEcran, 4);
        // Two labels were validated over the two checks.
        QCOMPARE(j.bilan.NbJustesEcran, 2);
        // c, d, e and f complete the sentence.
        j.Place(QStringLiteral("2 3 4 5"));
        j.Verifie();
        QVERIFY(j.fini);
        // (6 - 4) / 6 = 33.3 -> 33
        QCOMPARE(j.bilan.SommeScores, 33);
        QVERIFY(j.bilan.RapportRTF.contains(QStringLiteral("A trouver : 6 - Trouvés : 6 - Erreurs : 4")));
    }
    void ecran_abandon()
    {
        Partie j(Ecran(QStringLiteral("Le chat/dort/./"), QStringLiteral("mange")));
        // The line reads "Le chat" then the intruder; the give-up check is final and names
        // "mange".
        j.Place(QStringLiteral("0 3"));
        j.Verifie(true, true);
        QVERIFY(j.fini);
        const QStringList lignes = j.bilan.RapportRTF.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The give-up line sits between the error line and the summary; Trouvés counts only "Le
        // chat", the one validated label.
        QCOMPARE(lignes.mid(lignes.size() - 3),
                 QStringList({" ===> Erreur à partir de :\\cf1  mange (intrus)\\cf0\\par ",
                              " ===> \\cf1  Abandon sur cette feuille\\cf0\\par ",
                              "A trouver : 3 - Trouvés : 1 - Erreurs : 1\\par "}));
        // (1 - 1) / 3 = 0
        QCOMPARE(j.bilan.SommeScores, 0);
        // The final check puts every sentence label on the line; "dort", placed by the correction,
        // is Corrigee.
        for (int i = 0; i < 3; ++i)
            QVERIFY(j.p.etiquettes[i].surLigne);
        QCOMPARE(j.p.etiquettes[1].couleur, Couleur::Corrigee);
    }
    // A caption of the package goes into the report escaped.
    void rapport_echappe()
    {
        Partie j(Ecran(QStringLiteral("a/{b}/")));
        // The label "{b}" placed first is the error the report quotes.
        j.Place(QStringLiteral("1"));
        j.Verifie();
        QVERIFY(j.bilan.RapportRTF.contains(QStringLiteral(":\\cf1  \\{b\\}\\cf0")));
    }

    void ordre_melange()
    {
        // 99 is the last index of a screen of kEtiquettesMax labels; 0 gives an order of one
        // element.
        for (int dernier : {0, 1, 7, 99}) {
            QList<int> o = Fn_OrdreMelange(dernier);
            // Once sorted, the order must hold each index from 0 to dernier exactly once, which
            // makes it a permutation.
            std::sort(o.begin(), o.end());
            QList<int> tous;
            for (int i = 0; i <= dernier; ++i)
                tous << i;
            QCOMPARE(o, tous);
        }
    }
};

QTEST_GUILESS_MAIN(DesordreLogique)
#include "desordre_logique.moc"
