// Text marks, marking and the two checks of the underlining kind.
#include "exercises/souligne/Souligne.h"
#include <QtTest>

namespace
{
// Writes each word as one slash per paragraph before it, one underscore per space before it, its
// text, a colon and its tag, with the words joined by bars. For example, "[Un]\r\n<deux>" gives
// "Un:P|/deux:S".
QString Resume(const QList<MotTexte> &mots)
{
    QStringList l;
    for (const MotTexte &m : mots)
        l << QStringLiteral("%1%2%3:%4")
                 .arg(QString(m.paragraphesAvant, QLatin1Char('/')), QString(m.espacesAvant, QLatin1Char('_')), m.texte,
                      m.etiquette);
    return l.join(QLatin1Char('|'));
}

// The words of a text, the ones listed in `marques` marked by the pupil.
QList<MotSouligne> Mots(const QString &texte, const QStringList &marques)
{
    QList<MotSouligne> mots;
    for (const MotTexte &m : Fn_DecoupeSouligne(texte)) {
        MotSouligne s;
        s.texte = m.texte;
        s.etiquette = m.etiquette;
        // Marking goes by text, so two words with the same text are both marked.
        s.marque = marques.contains(m.texte);
        mots << s;
    }
    return mots;
}

QString Etats(const QList<MotSouligne> &mots, bool barrer)
{
    // Both arrays are indexed by enum value, so they must follow the orders of EtatMot and Trait.
    // Each word reads as its text, a colour name and a line sign.
    const char *noms[] = {"noir", "vert", "magenta", "rouge", "réponse"};
    const char *traits[] = {"", "_", "-"};
    QStringList l;
    for (const MotSouligne &m : mots)
        l << m.texte + QLatin1Char(' ') + QLatin1String(noms[int(m.etat)]) +
                 QLatin1String(traits[int(Fn_Trait(m, barrer))]);
    return l.join(QStringLiteral(", "));
}
}

class SouligneLogique : public QObject
{
    Q_OBJECT
private slots:
    void marques_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("mots");
        QTest::newRow("exemple") << "Souligne <le chat> et [la] maison."
                                 << "Souligne:N|_le chat:S|_et:N|_la:P|_maison.:N";
        // Braces only bind a group into one word. "(tout)." stays a single N word, punctuation
        // included.
        QTest::newRow("groupe ordinaire") << "Il {a mangé} (tout)."
                                          << "Il:N|_a mangé:N|_(tout).:N";
        // With no space before "s.", that word gets no underscore and stays stuck to "chat".
        QTest::newRow("mot collé") << "Les <chat>s."
                                   << "Les:N|_chat:S|s.:N";
        // CR LF starts a new paragraph, shown by the slash, and a trailing one adds no word.
        QTest::newRow("paragraphes") << "[Un]\r\n<deux> trois\r\n"
                                     << "Un:P|/deux:S|_trois:N";
        // An unclosed opener runs to the end of the text, so the whole rest becomes one S word.
        QTest::newRow("non fermée") << "<le chat dort."
                                    << "le chat dort.:S";
        // This row pins how crossed marks cut: "a" stays S, "b" becomes P with no space before it,
        // and the words after it are N.
        QTest::newRow("croisées") << "<a [b> c] d"
                                  << "a:S|b:P|_c:N|_d:N";
        QTest::newRow("vide") << ""
                              << "";
        // Marks with nothing inside them, or only a space, yield no word.
        QTest::newRow("marques seules") << "<> [ ] {}"
                                        << "";
    }
    void marques()
    {
        QFETCH(QString, texte);
        QTEST(Resume(Fn_DecoupeSouligne(texte)), "mots");
    }

    void marquage()
    {
        MotSouligne m;
        m.etiquette = QStringLiteral("N");
        // A fresh open word is unmarked, so the first toggle sets the mark and returns true. Its
        // tag plays no part in this.
        QVERIFY(Fn_MarqueMot(m));
        QCOMPARE(Fn_Trait(m, false), Trait::Souligne);
        QCOMPARE(Fn_Trait(m, true), Trait::Barre);
        QVERIFY(!Fn_MarqueMot(m));
        QCOMPARE(Fn_Trait(m, false), Trait::Aucun);
        // A judged word is locked.
        m.etat = EtatMot::Faux;
        QVERIFY(!Fn_MarqueMot(m));
        QVERIFY(!m.marque);
    }

    void description_data()
    {
        QTest::addColumn<bool>("marque");
        QTest::addColumn<bool>("permute");
        QTest::addColumn<int>("etat");
        QTest::addColumn<bool>("barrer");
        QTest::addColumn<QString>("texte");
        QTest::newRow("ouvert") << false << false << int(EtatMot::Ouvert) << false << "";
        QTest::newRow("souligné") << true << false << int(EtatMot::Ouvert) << false << "souligné";
        QTest::newRow("barré") << true << false << int(EtatMot::Ouvert) << true << "barré";
        QTest::newRow("juste") << true << false << int(EtatMot::Juste) << false << "souligné, juste";
        // A wrongly marked word has permute set, so on an underlining screen its description says
        // "barré".
        QTest::newRow("faux souligné") << true << true << int(EtatMot::Faux) << false << "barré, faux";
        QTest::newRow("faux barré") << true << true << int(EtatMot::Faux) << true << "souligné, faux";
        // A forgotten item is marked without permute, so it keeps the screen's usual line.
        QTest::newRow("oublié") << true << false << int(EtatMot::Faux) << false << "souligné, faux";
        QTest::newRow("réponse") << true << false << int(EtatMot::Reponse) << false << "souligné, réponse";
        // A Reponse word without a mark gives no state word and no line, so the result is empty.
        QTest::newRow("pas une réponse") << false << false << int(EtatMot::Reponse) << false << "";
    }
    void description()
    {
        QFETCH(bool, barrer);
        MotSouligne m;
        QFETCH(bool, marque);
        QFETCH(bool, permute);
        QFETCH(int, etat);
        m.marque = marque;
        m.permute = permute;
        m.etat = EtatMot(etat);
        QTEST(Fn_DescriptionMot(m, barrer), "texte");
    }

    void couleurs()
    {
        QCOMPARE(Fn_CouleurEtat(EtatMot::Ouvert), QColor(0, 0, 0));
        QCOMPARE(Fn_CouleurEtat(EtatMot::Juste), QColor(0, 128, 0));
        QCOMPARE(Fn_CouleurEtat(EtatMot::Acceptable), QColor(128, 0, 128));
        QCOMPARE(Fn_CouleurEtat(EtatMot::Reponse), QColor(128, 0, 128));
        QCOMPARE(Fn_CouleurEtat(EtatMot::Faux), QColor(255, 0, 0));
    }

    // One check over a text with the pupil's marks: the words after it, the
    // figures, the sounds, the report lists and the comments.
    void verification_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("marques");
        QTest::addColumn<bool>("final");
        QTest::addColumn<bool>("barrer");
        QTest::addColumn<QString>("etats");
        QTest::addColumn<int>("justes");
        QTest::addColumn<int>("faux");
        QTest::addColumn<QString>("sons");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QString>("commentaire");
        // In this text "le chat" is S, "la" is P and every other word is N.
        const QString t = QStringLiteral("Souligne <le chat> et [la] maison.");
        // A single right item comes out green and underlined with sound R, produces no report
        // line, and takes its comment from the "<le chat>" line.
        QTest::newRow("juste") << t << QStringList{"le chat"} << false << false
                               << "Souligne noir, le chat vert_, et noir, la noir, maison. noir" << 1 << 0 << "R"
                               << QStringList{} << "JUSTE - le chat ->  est un nom.\r\n";
        QTest::newRow("acceptable") << t << QStringList{"la"} << false << false
                                    << "Souligne noir, le chat noir, et noir, la magenta_, maison. noir" << 0 << 0
                                    << "P" << QStringList{} << "ACCEPTABLE - la ->  peut aussi se souligner.\r\n";
        // Words are judged in text order, so "le chat" sounds R before "maison." sounds E.
        QTest::newRow("faux souligné") << t << QStringList{"maison.", "le chat"} << false << false
                                       << "Souligne noir, le chat vert_, et noir, la noir, maison. rouge-" << 1 << 1
                                       << "RE" << QStringList{" ===> Erreur sur :\\cf1  maison.\\cf0"}
                                       << "JUSTE - le chat ->  est un nom.\r\n";
        // On a crossing-out screen the wrong words show underlined. Two errors share one report
        // line, joined by " - ".
        QTest::newRow("faux barré") << t << QStringList{"Souligne", "et"} << false << true
                                    << "Souligne rouge_, le chat noir, et rouge_, la noir, maison. noir" << 0 << 2
                                    << "EE" << QStringList{" ===> Erreur sur :\\cf1  Souligne - et\\cf0"} << "";
        // On abandon, "le chat" is unmarked, so it turns red with the usual line and is counted in
        // neither figure. It uses the "{le chat}" comment line. The sounds are E for "le chat",
        // then E for "et".
        QTest::newRow("abandon") << t << QStringList{"et"} << true << false
                                 << "Souligne noir, le chat rouge_, et rouge-, la noir, maison. noir" << 0 << 1 << "EE"
                                 << QStringList{" ===> Erreur sur :\\cf1  et\\cf0",
                                                " ===> Oubli sur :\\cf1  le chat\\cf0"}
                                 << "FAUX - le chat ->  n'est pas oublié.\r\n";
        // A final check with nothing forgotten yields no report line, because both lists are
        // empty.
        QTest::newRow("final tout juste")
            << t << QStringList{"le chat", "la"} << true << true
            << "Souligne noir, le chat vert-, et noir, la magenta-, maison. noir" << 1 << 0 << "RP" << QStringList{}
            << "JUSTE - le chat ->  est un nom.\r\n"
               "ACCEPTABLE - la ->  peut aussi se souligner.\r\n";
        // A marked braced group is wrong like any N word. Its comment comes from the "{un groupe}"
        // line.
        QTest::newRow("groupe ordinaire marqué")
            << QStringLiteral("{un groupe} <x>") << QStringList{"un groupe"} << false << false
            << "un groupe rouge-, x noir" << 0 << 1 << "E" << QStringList{" ===> Erreur sur :\\cf1  un groupe\\cf0"}
            << "FAUX - un groupe ->  pas celui-là.\r\n";
        // With no items and no marks, even a final check plays nothing and reports nothing.
        QTest::newRow("rien à trouver") << QStringLiteral("a b") << QStringList{} << true << false << "a noir, b noir"
                                        << 0 << 0 << "" << QStringList{} << "";
    }
    void verification()
    {
        QFETCH(QString, texte);
        QFETCH(QStringList, marques);
        QFETCH(bool, final);
        QFETCH(bool, barrer);
        // The keys cover all three kinds of mark, so each row shows which key a judgement picks.
        const QString commentaires = QStringLiteral("<le chat> est un nom.\r\n[la] peut aussi se souligner.\r\n"
                                                    "{le chat} n'est pas oublié.\r\n{un groupe} pas celui-là.\r\n");
        QList<MotSouligne> mots = Mots(texte, marques);
        VerificationSouligne v(commentaires, final);
        int justes = 0, faux = 0;
        QString sons;
        for (MotSouligne &m : mots) {
            // Any sound other than the three listed must be Aucun, so an unexpected jingle fails
            // the row.
            const Jingle j = v.Juge(m, justes, faux);
            if (j == Jingle::Reussi)
                sons += u'R';
            else if (j == Jingle::Possible)
                sons += u'P';
            else if (j == Jingle::Echec)
                sons += u'E';
            else
                QCOMPARE(j, Jingle::Aucun);
        }
        QTEST(Etats(mots, barrer), "etats");
        QTEST(justes, "justes");
        QTEST(faux, "faux");
        QTEST(sons, "sons");
        // Only the lists are set on the verdict, so the report lines come from them alone.
        Verdict verdict;
        verdict.listes = v.Listes();
        QTEST(Fn_LignesVerdict(verdict, false), "lignes");
        QTEST(v.Commentaire(), "commentaire");
    }

    // A word judged once is never judged again: a later check leaves it alone,
    // and an item left at the first check can be found at the next.
    void secondeVerification()
    {
        // After this check, "a" is right, "b" is wrong, and "c" is an item left unmarked, which a
        // non-final check leaves open.
        QList<MotSouligne> mots = Mots(QStringLiteral("<a> b <c>"), {QStringLiteral("a"), QStringLiteral("b")});
        int justes = 0, faux = 0;
        VerificationSouligne premiere(QString(), false);
        for (MotSouligne &m : mots)
            premiere.Juge(m, justes, faux);
        QCOMPARE(justes, 1);
        QCOMPARE(faux, 1);
        // Clicking the locked "b" returns its mark and changes nothing.
        Fn_MarqueMot(mots[1]); // b stays red, marked and locked
        QVERIFY(mots[1].marque && mots[1].etat == EtatMot::Faux);
        QVERIFY(Fn_MarqueMot(mots[2]));
        VerificationSouligne seconde(QString(), false);
        int justes2 = 0, faux2 = 0;
        for (MotSouligne &m : mots)
            seconde.Juge(m, justes2, faux2);
        // Only "c" is newly judged because "a" and "b" are skipped. The counts are 1 right and 0
        // wrong, and the error list stays empty.
        QCOMPARE(justes2, 1);
        QCOMPARE(faux2, 0);
        QVERIFY(seconde.Listes().first().entrees.isEmpty());
        QCOMPARE(Etats(mots, false), QStringLiteral("a vert_, b rouge-, c vert_"));
    }
};

QTEST_MAIN(SouligneLogique)
#include "souligne_logique.moc"
