// Package reading, scoring, the result record and the order rules.
#include "exercise_shell/ui/Bilan.h"
#include "exercise_shell/core/Exos.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "exercise_shell/core/Mots.h"
#include "exercise_shell/core/Paquet.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/ui/Plateforme.h"
#include "common/rtf/RtfEcrivain.h"
#include "common/rtf/RtfLecteur.h"
#include "common/core/Script.h"
#include "exercise_shell/core/Sequence.h"
#include "exercise_shell/ui/Verification.h"
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QElapsedTimer>
#include <QtTest>

// Qt Test fixture whose private slots each run as one test, with a slot ending in _data feeding
// rows to the test of the same name; every file the tests write goes into one temporary directory
// that lives as long as the object, so paths returned by ecrit stay valid across slots.
class ShellLogique : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // Writes the bytes to a file of that name inside the temporary directory and returns its full
    // path; a name used again, as across the rows of one data-driven test, replaces the earlier
    // content.
    QString ecrit(const QString &nom, const QByteArray &octets)
    {
        const QString p = tmp.path() + QLatin1Char('/') + nom;
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(octets);
        return p;
    }

private slots:
    void drapeaux_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("ecran");     // flag of a screen: not 0
        QTest::addColumn<bool>("parametre"); // flag of the parameters: rounded first
        // Each row puts the same text in both flags; positive and negative numbers both count as
        // set, since only zero clears them.
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("2") << "2" << true << true;
        QTest::newRow("-1") << "-1" << true << true;
        // Zero, an empty value and a word all leave both flags cleared.
        QTest::newRow("0") << "0" << false << false;
        QTest::newRow("vide") << "" << false << false;
        QTest::newRow("oui") << "oui" << false << false;
        // 0.4 is not zero, so the screen flag is set, but the parameters round it first to 0,
        // which clears theirs.
        QTest::newRow("0.4") << "0.4" << true << false;
        // The leading blank and the trailing unit are tolerated: both readers take the leading
        // number 3.
        QTest::newRow("3 px") << " 3 px" << true << true;
    }
    void drapeaux()
    {
        QFETCH(QString, texte);
        QFETCH(bool, ecran);
        QFETCH(bool, parametre);
        // One document in which the text is both the Evaluation parameter and the Gras flag of the
        // only screen, so one fetch checks both readers.
        const QString xml =
            ecrit(QStringLiteral("d.xml"), "<Exercice><Parametres><Flag.Evaluation>" + texte.toUtf8() +
                                               "</Flag.Evaluation></Parametres><Liste_Ecrans><Ecran><Flag.Gras>" +
                                               texte.toUtf8() + "</Flag.Gras></Ecran></Liste_Ecrans></Exercice>");
        EcranCommun e;
        QVERIFY(LitEcran(xml, 1, QStringLiteral("/t/"), OptionsLecture{}, e));
        QCOMPARE(e.gras, ecran);
        QCOMPARE(Fn_LitParametres(xml, false).evaluation, parametre);
    }

    void parametres_data()
    {
        QTest::addColumn<int>("ecrans");
        QTest::addColumn<bool>("tbi");
        QTest::addColumn<int>("nb");
        QTest::addColumn<bool>("aleatoire");
        QTest::addColumn<bool>("evaluation");
        QTest::addColumn<bool>("passer");
        // 120 screens are read back as 99, so the screen count is capped there.
        QTest::newRow("120 ecrans") << 120 << false << 99 << true << true << false;
        // Both rows are built from the same document, so the different random, evaluation and skip
        // values come only from the whiteboard argument passed to the reader.
        QTest::newRow("tableau blanc") << 3 << true << 3 << false << false << true;
    }
    void parametres()
    {
        QFETCH(int, ecrans);
        QFETCH(bool, tbi);
        QList<QByteArray> liste;
        for (int i = 0; i < ecrans; ++i)
            liste << "<Data.TypePage>Exercice</Data.TypePage>";
        const QString xml = ecrit(QStringLiteral("p.xml"), Fn_DocumentExercice(liste, true, true, false));
        const ParametresExercice p = Fn_LitParametres(xml, tbi);
        QTEST(p.nbEcrans, "nb");
        QTEST(p.aleatoire, "aleatoire");
        QTEST(p.evaluation, "evaluation");
        QTEST(p.passerAutorise, "passer");
        // A truncated document gives zero screens rather than a failure.
        QCOMPARE(Fn_LitParametres(ecrit(QStringLiteral("casse.xml"), "<Exercice><Liste_"), tbi).nbEcrans, 0);
        // Only Ecran children of Liste_Ecrans are counted; the other element and the XML comment
        // are skipped, giving 2.
        QCOMPARE(Fn_LitParametres(
                     ecrit(QStringLiteral("autres.xml"),
                           "<Exercice><Liste_Ecrans><Ecran/><Note/><Ecran/><!-- x --></Liste_Ecrans></Exercice>"),
                     tbi)
                     .nbEcrans,
                 2);
    }

    void ecran()
    {
        // Screen 1 is an exercise page marked as counted; screen 2 writes its page type in lower
        // case, has a two-line instruction, an image, a size and two elements the reader does not
        // handle.
        const QString xml =
            ecrit(QStringLiteral("e.xml"),
                  Fn_DocumentExercice(
                      {"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>",
                       "<Data.TypePage>exercice</Data.TypePage><Texte.Consigne>a\nb</Texte.Consigne>"
                       "<Data.ImageFichier>img/chat.gif</Data.ImageFichier><Data.Taille>14</Data.Taille>"
                       "<Texte.Exercice>x</Texte.Exercice><Inconnu>y</Inconnu>"}));
        EcranCommun e;
        QStringList vus;
        const QString tampon = tmp.path() + QStringLiteral("/tampon/");
        // The image file must really exist under the unpack folder, because the image name is
        // resolved through the same member-path rules that refuse absent files.
        QDir().mkpath(tampon + QStringLiteral("img"));
        QFile image(tampon + QStringLiteral("img/chat.gif"));
        QVERIFY(image.open(QIODevice::WriteOnly));
        image.close();
        QVERIFY(LitEcran(xml, 2, tampon, OptionsLecture{}, e,
                         [&](const QString &n, const QString &v) { vus << n + QLatin1Char('=') + v; }));
        // The page type comparison is case sensitive: "exercice" is not an exercise page.
        QVERIFY(!e.estExercice());
        // With default options, the LF inside the instruction becomes CRLF.
        QCOMPARE(e.consigne, QStringLiteral("a\r\nb"));
        QCOMPARE(e.imageFichier, Fn_CheminNatif(tampon + QStringLiteral("img/chat.gif")));
        QCOMPARE(e.taille, 14);
        // Default options give Arial when the screen names no font.
        QCOMPARE(e.police, QStringLiteral("Arial"));
        // The callback receives, in document order and as name=value, each element the reader
        // leaves to the caller, including Texte.Exercice.
        QCOMPARE(vus, QStringList({QStringLiteral("Texte.Exercice=x"), QStringLiteral("Inconnu=y")}));
        // Reading screen 1 into the same structure leaves no instruction or image from screen 2,
        // so each read starts from cleared fields.
        QVERIFY(LitEcran(xml, 1, QString(), OptionsLecture{}, e));
        QVERIFY(e.estComptee());
        QVERIFY(e.consigne.isEmpty() && e.imageFichier.isEmpty());
        // Screen 3 does not exist, so the read fails.
        QVERIFY(!LitEcran(xml, 3, QString(), OptionsLecture{}, e));
        // A kind that keeps the LF and has no default font.
        OptionsLecture qcm;
        // Clearing consigneCRLF keeps the LF as typed, and clearing policeDefaut leaves the font
        // empty.
        qcm.consigneCRLF = false;
        qcm.policeDefaut.clear();
        QVERIFY(LitEcran(xml, 2, QString(), qcm, e));
        QCOMPARE(e.consigne, QStringLiteral("a\nb"));
        QVERIFY(e.police.isEmpty());
    }

    // Member names of the document stay inside the unpack folder.
    void cheminMembre_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("attendu"); // relative to the unpack folder, "" when refused
        QTest::newRow("simple") << "img/chat.gif"
                                << "img/chat.gif";
        QTest::newRow("casse et \\") << "IMG\\Chat.GIF"
                                     << "img/chat.gif";
        QTest::newRow("point") << "./img/chat.gif"
                               << "img/chat.gif";
        // A link that points inside the unpack folder is accepted under its own name.
        QTest::newRow("lien dedans") << "dedans.gif"
                                     << "dedans.gif";
        // Empty or blank names, absent files and folders are all refused.
        QTest::newRow("vide") << ""
                              << "";
        QTest::newRow("blancs") << "  "
                                << "";
        QTest::newRow("absent") << "img/chien.gif"
                                << "";
        QTest::newRow("dossier") << "img"
                                 << "";
        // Any ".." component is refused, even when the path would come back inside the folder.
        QTest::newRow("remonte") << "../secret.txt"
                                 << "";
        QTest::newRow("remonte au milieu") << "img/../../secret.txt"
                                           << "";
        QTest::newRow("remonte et revient") << "img/../img/chat.gif"
                                            << "";
        // The '@' stands for the absolute path of the root folder, which the test substitutes
        // before the call.
        QTest::newRow("absolu") << "@/secret.txt"
                                << "";
        QTest::newRow("antislash absolu") << "\\secret.txt"
                                          << "";
        // Drive letters are refused, whether the path after them is absolute or relative.
        QTest::newRow("lecteur") << "C:\\secret.txt"
                                 << "";
        QTest::newRow("lecteur relatif") << "c:secret.txt"
                                         << "";
        // A link to a file outside, or a path through a linked folder that leads outside, is
        // refused.
        QTest::newRow("lien dehors") << "lien.txt"
                                     << "";
        QTest::newRow("dossier lie dehors") << "dehors/secret.txt"
                                            << "";
    }
    void cheminMembre()
    {
        QFETCH(QString, nom);
        QFETCH(QString, attendu);
        // The root holds a secret file one level above the unpack folder, giving the refused rows
        // a real target outside it.
        const QString racine = tmp.path() + QStringLiteral("/membres");
        const QString tampon = racine + QStringLiteral("/tampon/");
        QDir().mkpath(tampon + QStringLiteral("img"));
        QFile secret(racine + QStringLiteral("/secret.txt"));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.close();
        QFile chat(tampon + QStringLiteral("img/chat.gif"));
        QVERIFY(chat.open(QIODevice::WriteOnly));
        chat.close();
        // The three links give one file reached inside the folder and two ways out of it.
        QFile::link(racine + QStringLiteral("/secret.txt"), tampon + QStringLiteral("lien.txt"));
        QFile::link(tampon + QStringLiteral("img/chat.gif"), tampon + QStringLiteral("dedans.gif"));
        QFile::link(racine, tampon + QStringLiteral("dehors"));
        nom.replace(QLatin1Char('@'), racine);
        const QString chemin = Fn_CheminMembre(tampon, nom);
        // An accepted name comes back as the native form of the unpack folder plus the expected
        // relative path; a refused one comes back as a null string.
        QCOMPARE(chemin, attendu.isEmpty() ? QString() : Fn_CheminNatif(tampon + attendu));
        // Same answer without the final separator.
        QCOMPARE(Fn_CheminMembre(racine + QStringLiteral("/tampon"), nom), chemin);
    }

    void lancement()
    {
        // Each line is a bracketed key followed by its value; blanks around the value are trimmed,
        // TBI "1" turns whiteboard mode on, and JINGLE keeps its number.
        const Lancement l = Fn_LitLancement(QStringLiteral(
            "[CHFICHIER_EXERCICE_ZIP] /v/a.zip \r\n[TBI]1\r\n[NOM_COMPLET]  Zoé Martin \r\n[JINGLE]0\r\n"));
        QCOMPARE(l.fichierExerciceZip, QStringLiteral("/v/a.zip"));
        QVERIFY(l.modeTBI);
        QCOMPARE(l.nomComplet, QStringLiteral("Zoé Martin"));
        QCOMPARE(l.jingle, 0);
    }

    void meta()
    {
        Bilan b;
        // Fn_MetaXml builds a Meta.xml with the given title; Initialise fills the result record
        // and starts the RTF report from it.
        b.Initialise(ecrit(QStringLiteral("m.xml"), Fn_MetaXml(QStringLiteral("Noms et verbes"))), false,
                     QDate(2024, 3, 5));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[DC.TITLE]"), b.ScriptBilan), QStringLiteral("Noms et verbes"));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[DC.IDENTIFIER]"), b.ScriptBilan), QStringLiteral("ID-7"));
        // No AUTEUR key appears in the record.
        QVERIFY(!b.ScriptBilan.contains(QStringLiteral("AUTEUR")));
        // The record always has 22 CRLF-terminated lines.
        QCOMPARE(b.ScriptBilan.count(QStringLiteral("\r\n")), 22);
        // The report opens with the date spelled out in French, with a two-digit day, then a line
        // taken from the meta data.
        QVERIFY(b.RapportRTF.startsWith(QStringLiteral("mardi 05 mars 2024\\par \r\nLivre 1 - T2\\par \r\n")));
        Bilan sans;
        // Without a Meta.xml, the record is exactly the blank model and the report stays empty.
        sans.Initialise(tmp.path() + QStringLiteral("/absent.xml"), false, QDate(2024, 3, 5));
        QCOMPARE(sans.ScriptBilan, Bilan::Fn_ModeleBilan());
        QVERIFY(sans.RapportRTF.isEmpty());
    }

    // Texts of the package put into the report stay text: the braces and
    // backslash of a title or an instruction neither cut the report nor
    // hide what follows; a line feed in Meta.xml does not split the record.
    void rapportEchappe()
    {
        const QString piege = QStringLiteral("Complète : } le chat \\ la souris {");
        Bilan b;
        // The title carries a line feed followed by a score key; if it split the record, a forged
        // score line would appear.
        b.Initialise(ecrit(QStringLiteral("piege.xml"), Fn_MetaXml(piege + QStringLiteral("\n[BILAN.SCORE]100"))),
                     false, QDate(2024, 3, 5));
        QCOMPARE(b.ScriptBilan.count(QStringLiteral("\r\n")), 22);
        QVERIFY(!b.ScriptBilan.contains(QLatin1Char('\n') + QStringLiteral("[BILAN.SCORE]100")));
        // The '¬' in a page heading becomes a line break in the report, as the check on the second
        // line shows.
        b.EnTetePage(1, piege + QStringLiteral("¬deuxième ligne"));
        b.AjouteLigne(QStringLiteral("fin du rapport"));
        QTextDocument doc;
        // The report is wrapped in the writer's header and a closing brace, so a stray brace or
        // backslash from the title would break the load or swallow the text after it.
        QVERIFY(RtfLecteur::Charge(doc, QString::fromLatin1(RtfEcrivain::EnTete) + b.RapportRTF + QLatin1Char('}')));
        const QString texte = doc.toPlainText();
        QVERIFY2(texte.contains(QStringLiteral("Les noms - ") + piege), qPrintable(texte));
        QVERIFY2(texte.contains(QStringLiteral("Page n° 1 - ") + piege + QStringLiteral("\ndeuxième ligne")),
                 qPrintable(texte));
        QVERIFY2(texte.contains(QStringLiteral("fin du rapport")), qPrintable(texte));
    }

    // Documents nested deeper than any real one are not read at all.
    void profondeur()
    {
        // 65 nested elements inside one screen, which is deeper than the readers accept.
        const QByteArray profond = QByteArray("<x>").repeated(65) + QByteArray("</x>").repeated(65);
        const QString xml = ecrit(QStringLiteral("profond.xml"),
                                  Fn_DocumentExercice({"<Data.TypePage>Exercice</Data.TypePage>" + profond}));
        // A document that is too deep is not read at all: no screens, no screen, and a record
        // equal to the blank model.
        QCOMPARE(Fn_LitParametres(xml, false).nbEcrans, 0);
        EcranCommun e;
        QVERIFY(!LitEcran(xml, 1, QString(), OptionsLecture{}, e));
        QByteArray meta = Fn_MetaXml(QStringLiteral("Noms"));
        // The same deep nesting is placed inside the Vie element of Meta.xml.
        meta.replace("</Vie>", profond + "</Vie>");
        Bilan b;
        b.Initialise(ecrit(QStringLiteral("mp.xml"), meta), false, QDate(2024, 3, 5));
        QCOMPARE(b.ScriptBilan, Bilan::Fn_ModeleBilan());
        // One level less is a document like any other.
        const QByteArray juste = QByteArray("<x>").repeated(60) + QByteArray("</x>").repeated(60);
        QCOMPARE(Fn_LitParametres(ecrit(QStringLiteral("juste.xml"),
                                        Fn_DocumentExercice({"<Data.TypePage>Exercice</Data.TypePage>" + juste})),
                                  false)
                     .nbEcrans,
                 1);
    }

    void score_data()
    {
        QTest::addColumn<QList<int>>("pages"); // items, right, wrong for each counted page
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("ligne");
        // Pages at 75% and 50% average 62.5, stored as "062", and the report shows 6,20 out of 10.
        QTest::newRow("75 et 50") << QList<int>{4, 3, 0, 4, 2, 0} << "062"
                                  << "Score sur 10 : \\fs28\\b\\cf2 6,20";
        // 75% and 13/25 = 52% average 63.5, giving "064". Together with the row above, this shows
        // that a half goes to the even neighbour.
        QTest::newRow("75 et 52") << QList<int>{4, 3, 0, 25, 13, 0} << "064"
                                  << "\\cf2 6,40";
        // A page with more wrong than right counts as 0, not negative, so 0 and 100 average to 50.
        QTest::newRow("negative compte 0") << QList<int>{4, 1, 3, 4, 4, 0} << "050"
                                           << "\\cf2 5,00";
        // 2/5 gives 40; a score below 50 uses colour 1 and one of at least 50 uses colour 2.
        QTest::newRow("sous la moyenne") << QList<int>{5, 2, 0} << "040"
                                         << "\\cf1 4,00";
        // A page with nothing to find and no error scores 100, while a single error drops it to 0.
        QTest::newRow("rien a trouver") << QList<int>{0, 0, 0} << "100"
                                        << "\\cf2 10,00";
        QTest::newRow("rien et erreur") << QList<int>{0, 0, 1} << "000"
                                        << "\\cf1 0,00";
        // With no counted page, the score stays empty and the report says that no figured result
        // is given.
        QTest::newRow("aucune page") << QList<int>{} << ""
                                     << "Ce travail ne fait pas l'objet d'un bilan chiffré.";
    }
    void score()
    {
        QFETCH(QList<int>, pages);
        QFETCH(QString, score);
        QFETCH(QString, ligne);
        Bilan b;
        // An empty Meta.xml path starts the result from the blank model.
        b.Initialise(QString(), false, QDate(2024, 3, 5));
        // The list holds one triple per counted page; each triple is loaded into the per-page
        // counters and added to the item total.
        for (int i = 0; i + 2 < pages.size(); i += 3) {
            ++b.NbPagesComptabilisees;
            b.NbItemsEcran = pages[i];
            b.NbItems += pages[i];
            b.NbJustesEcran = pages[i + 1];
            b.NbFauxEcran = pages[i + 2];
            // ComptabiliseEcran reports true only for a page with no item and no wrong answer.
            QCOMPARE(b.ComptabiliseEcran(), pages[i] == 0 && pages[i + 2] == 0);
            // The per-page counters are cleared so the next page does not add to them.
            b.RemetEcranAZero();
        }
        // The last argument is the decimal separator used in the report's score out of 10.
        b.Termine(QDateTime(QDate(2024, 3, 5), QTime(9, 0)), QDateTime(QDate(2024, 3, 5), QTime(10, 5, 30)), false,
                  QStringLiteral(","));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.SCORE]"), b.ScriptBilan), score);
        QVERIFY2(b.RapportRTF.contains(ligne), qPrintable(b.RapportRTF));
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.TEMPS_REALISATION]"), b.ScriptBilan), QStringLiteral("05:30"));
        // NB_ITEMS is filled whenever at least one page was counted.
        QCOMPARE(Fn_LitValeur(QStringLiteral("[BILAN.NB_ITEMS]"), b.ScriptBilan).isEmpty(), pages.isEmpty());
    }

    // One page scored by each rule: its share of the sum, the run figures and its totals line.
    void notations_data()
    {
        QTest::addColumn<int>("notation");
        QTest::addColumn<QList<int>>("ecran"); // sum before, items (or points), right, wrong
        QTest::addColumn<int>("somme");
        QTest::addColumn<int>("justes");
        QTest::addColumn<bool>("recompense");
        QTest::addColumn<QString>("ligne");
        const int E = int(Notation::Ecart), C = int(Notation::Correction), P = int(Notation::Points);
        // Gap rule: 4 items, 3 right, 1 wrong gives (3 - 1) / 4 = 50.
        QTest::newRow("ecart") << E << QList<int>{0, 4, 3, 1} << 50 << 3 << false
                               << "A trouver : 4 - Trouvés : 3 - Erreurs : 1";
        // 1 right and 3 wrong is negative, so nothing is added and the sum stays at 40.
        QTest::newRow("ecart negatif") << E << QList<int>{40, 4, 1, 3} << 40 << 1 << false
                                       << "A trouver : 4 - Trouvés : 1 - Erreurs : 3";
        // (5 - 0) / 8 = 62.5; added to 0, this rounds to 62, and added to 1 it gives 63.5, which
        // rounds to 64. So rounding is applied to the new sum, halves going to even.
        QTest::newRow("ecart demi pair") << E << QList<int>{0, 8, 5, 0} << 62 << 5 << false
                                         << "A trouver : 8 - Trouvés : 5 - Erreurs : 0";
        QTest::newRow("ecart demi impair")
            << E << QList<int>{1, 8, 5, 0} << 64 << 5 << false << "A trouver : 8 - Trouvés : 5 - Erreurs : 0";
        // Nothing to find and no error adds 100 and returns the reward; a single error adds
        // nothing.
        QTest::newRow("rien a trouver") << E << QList<int>{10, 0, 0, 0} << 110 << 0 << true
                                        << "A trouver : 0 - Trouvés : 0 - Erreurs : 0";
        QTest::newRow("rien mais erreur")
            << E << QList<int>{10, 0, 0, 2} << 10 << 0 << false << "A trouver : 0 - Trouvés : 0 - Erreurs : 2";
        // Gap-fill correction: 4 gaps, 1 found, 2 wrong (the empty one is wrong too): (4 - 2) / 4.
        QTest::newRow("correction") << C << QList<int>{0, 4, 1, 2} << 50 << 1 << false
                                    << "A trouver : 4 - Trouvés : 1 - Erreurs : 2";
        // Three errors on two gaps would be negative, so the sum stays at 7.
        QTest::newRow("correction plus d'erreurs")
            << C << QList<int>{7, 2, 0, 3} << 7 << 0 << false << "A trouver : 2 - Trouvés : 0 - Erreurs : 3";
        // Transformation: 3 points, 1 error: (3 - 1) / 3 = 66.67; right grows by points - errors.
        QTest::newRow("points") << P << QList<int>{0, 3, 0, 1} << 67 << 2 << false << "A trouver : 3 - Erreurs : 1";
        QTest::newRow("points abandon") << P << QList<int>{20, 3, 0, 3} << 20 << 0 << false
                                        << "A trouver : 3 - Erreurs : 3";
        // Five errors on two points add nothing to the sum, yet the right count drops by three, to
        // -3.
        QTest::newRow("points depasses") << P << QList<int>{0, 2, 0, 5} << 0 << -3 << false
                                         << "A trouver : 2 - Erreurs : 5";
        // A page worth zero points adds 100 and returns the reward. The rows of this rule report
        // no count of items found.
        QTest::newRow("zero point") << P << QList<int>{0, 0, 0, 0} << 100 << 0 << true << "A trouver : 0 - Erreurs : 0";
    }
    void notations()
    {
        QFETCH(int, notation);
        QFETCH(QList<int>, ecran);
        Bilan b;
        // The counters are set directly without Initialise, so the report holds only the totals
        // line this page writes.
        b.SommeScores = ecran[0];
        b.NbItemsEcran = ecran[1];
        b.NbJustesEcran = ecran[2];
        b.NbFauxEcran = ecran[3];
        QTEST(b.ComptabiliseEcran(Notation(notation)), "recompense");
        QTEST(b.SommeScores, "somme");
        QTEST(b.NbJustes, "justes");
        QCOMPARE(b.NbFaux, ecran[3]);
        QFETCH(QString, ligne);
        // Exactly one report line, ending in the RTF paragraph mark and CRLF.
        QCOMPARE(b.RapportRTF, ligne + QStringLiteral("\\par \r\n"));
    }

    // The lists of a check become report lines; the give-up line goes where the kind puts it.
    void lignesVerdict_data()
    {
        QTest::addColumn<int>("placeAbandon");
        QTest::addColumn<bool>("abandon");
        QTest::addColumn<bool>("parLigne");
        QTest::addColumn<QStringList>("lignes");
        // An errors list becomes one line: its header, then the entries joined by " - " inside
        // colour 1.
        const QString e = QStringLiteral(" ===> Erreur sur :\\cf1  chat (Noms) - dort\\cf0");
        const QString o = QStringLiteral(" ===> Oubli sur :\\cf1  souris\\cf0");
        QTest::newRow("ordinaire") << -1 << false << false << QStringList{e, o};
        // A place of -1 puts the give-up line after every list; a place of 1 puts it after the
        // first list, before the omissions.
        QTest::newRow("abandon a la fin") << -1 << true << false << QStringList{e, o, kLigneAbandon};
        QTest::newRow("abandon avant les oublis") << 1 << true << false << QStringList{e, kLigneAbandon, o};
        // With one line per entry, the header stands alone and each entry gets its own coloured
        // line.
        QTest::newRow("une ligne par entree")
            << -1 << false << true
            << QStringList{QStringLiteral(" ===> Erreur sur :"), QStringLiteral(" \\cf1 chat (Noms)\\cf0"),
                           QStringLiteral(" \\cf1 dort\\cf0"), o};
    }
    void lignesVerdict()
    {
        QFETCH(int, placeAbandon);
        QFETCH(bool, abandon);
        QFETCH(bool, parLigne);
        Verdict v;
        ListeRapport erreurs = ListeRapport::Erreurs({QStringLiteral("chat (Noms)"), QStringLiteral("dort")});
        // The third value asks for one line per entry.
        if (parLigne) erreurs = {QStringLiteral(" ===> Erreur sur :"), erreurs.entrees, true};
        // The third list is empty and produces no line in any row.
        v.listes = {erreurs, ListeRapport::Oublis({QStringLiteral("souris")}), ListeRapport::Oublis()};
        v.placeAbandon = placeAbandon;
        QTEST(Fn_LignesVerdict(v, abandon), "lignes");
    }

    void messagesReste()
    {
        // The long message pads the count to two characters, so 1 is preceded by two spaces while
        // 12 fits; the short message has no final '!'.
        QCOMPARE(Fn_MessageReste(1), QStringLiteral("Il en reste  1 à trouver !"));
        QCOMPARE(Fn_MessageResteCourt(12), QStringLiteral("Il en reste 12 à trouver"));
    }

    // Comment of a marked word: from its key to the end of that line, the
    // key's marks turned into an arrow wherever they are in it.
    void ligneCommentaire_data()
    {
        QTest::addColumn<QString>("commentaires");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("ligne");
        const QString c = QStringLiteral("<chat> est un nom.\r\n{le chat} groupe <nominal>.\r\n<Chat> majuscule\r\n");
        // The key's marks are dropped around its text, then " -> " and the rest of that line
        // follow the prefix.
        QTest::newRow("première ligne") << c << "<chat>"
                                        << "JUSTE - chat ->  est un nom.\r\n";
        // Marks other than the key's own, here < and >, are left in the rest of the line.
        QTest::newRow("autres marques gardées") << c << "{le chat}"
                                                << "JUSTE - le chat ->  groupe <nominal>.\r\n";
        // The key is matched with its exact case, so "<Chat>" finds the third line, not the first.
        QTest::newRow("casse exacte") << c << "<Chat>"
                                      << "JUSTE - Chat ->  majuscule\r\n";
        // An absent key or an empty one gives an empty result.
        QTest::newRow("absente") << c << "<chien>"
                                 << "";
        QTest::newRow("clé vide") << c << ""
                                  << "";
        // In the rest of the line, the key's opening mark is removed and its closing mark becomes
        // " -> ", and CRLF is added even though the text has no line end.
        QTest::newRow("dernière ligne sans fin") << QStringLiteral("<a> b <c>") << "<a>"
                                                 << "JUSTE - a ->  b c -> \r\n";
        // Text before the key is dropped, and the line ends at its LF, which becomes CRLF.
        QTest::newRow("au milieu d'une ligne") << QStringLiteral("voir <a> ici\nsuite") << "<a>"
                                               << "JUSTE - a ->  ici\r\n";
    }
    void ligneCommentaire()
    {
        QFETCH(QString, commentaires);
        QFETCH(QString, cle);
        // The marks are the first and last characters of the key; an empty key falls back to angle
        // brackets.
        const QChar ouvre = cle.isEmpty() ? QChar(u'<') : cle.at(0), ferme = cle.isEmpty() ? QChar(u'>') : cle.back();
        QTEST(Fn_LigneCommentaire(commentaires, cle, ouvre, ferme, QStringLiteral("JUSTE - ")), "ligne");
    }

    // The whole record for a known run, byte for byte.
    void enregistrementComplet()
    {
        Bilan b;
        // One counted page with 5 items, 4 right and 1 wrong, plus 2 helps and 3 items from a page
        // that is not counted; the expected bytes sit in a data file next to the test.
        b.Initialise(ecrit(QStringLiteral("m2.xml"), Fn_MetaXml(QStringLiteral("Noms"))), true, QDate(2024, 3, 5));
        ++b.NbPagesComptabilisees;
        b.EnTetePage(2, QStringLiteral("Surligne¬les noms"));
        b.NbItemsEcran = 5;
        b.NbItems += 5;
        b.NbJustesEcran = 4;
        b.NbFauxEcran = 1;
        b.ComptabiliseEcran();
        b.NbAides = 2;
        // These items raise the total item count without passing through ComptabiliseEcran, so
        // they add no score.
        b.NbItems += 3; // an uncounted exercise page
        b.Termine(QDateTime(QDate(2024, 3, 5), QTime(9, 0)), QDateTime(QDate(2024, 3, 5), QTime(9, 2, 7)), true,
                  QStringLiteral(","));
        QFile attendu(QFINDTESTDATA("shell_bilan_attendu.txt"));
        QVERIFY(attendu.open(QIODevice::ReadOnly));
        // Any change to the record's keys, order or line ends must be matched in the expected-data
        // file.
        QCOMPARE(b.ScriptBilan.toUtf8(), attendu.readAll());
    }

    void ordre()
    {
        // A fixed seed makes the 40 draws the same on each run.
        Aleatoire().seed(7);
        QSet<QString> premiers;
        for (int i = 0; i < 40; ++i) {
            // With the first screen kept in place, the order always starts with "01" and is a
            // permutation of the two-digit tokens 01 to 04.
            const QString fixe = Fn_OrdreEcrans(4, true, true);
            QVERIFY(fixe.startsWith(QStringLiteral("01")));
            QString trie;
            QStringList jetons;
            for (int k = 0; k < 8; k += 2)
                jetons << fixe.mid(k, 2);
            jetons.sort();
            QCOMPARE(jetons.join(QString()), QStringLiteral("01020304"));
            // Without that constraint, the first screen varies across the draws.
            premiers.insert(Fn_OrdreEcrans(4, true, false).left(2));
        }
        QVERIFY(premiers.size() > 1);
        // When the order is not random, the screens come in sequence.
        QCOMPARE(Fn_OrdreEcrans(4, false, true), QStringLiteral("01020304"));
        QString o = QStringLiteral("0102");
        // Fn_PrendEcran removes and returns the first token; Fn_DernierEcran is true once nothing
        // is left after the take.
        QCOMPARE(Fn_PrendEcran(o), 1);
        QVERIFY(!Fn_DernierEcran(o));
        QCOMPARE(Fn_PrendEcran(o), 2);
        QVERIFY(Fn_DernierEcran(o));
    }

    void melange()
    {
        Aleatoire().seed(11);
        const QString depart = QStringLiteral("0102030405");
        int enPlace = 0;
        for (int i = 0; i < 50; ++i) {
            // Over 50 shuffles of five two-digit tokens, no token ever stays in its starting
            // place.
            const QString m = Fn_Melange(depart, 2);
            for (int k = 0; k < 10; k += 2)
                enPlace += m.mid(k, 2) == depart.mid(k, 2);
        }
        QCOMPARE(enPlace, 0);
        QStringList l;
        // Fn_ListeMelangee(3, 0) gives the tokens 00 to 03, each exactly once, in some order.
        const QString liste = Fn_ListeMelangee(3, 0);
        for (int k = 0; k < liste.size(); k += 2)
            l << liste.mid(k, 2);
        l.sort();
        QCOMPARE(l.join(QString()), QStringLiteral("00010203"));
        // Lower-case à, é, ç, ô, û, ü, î and ï lose their accent, while ë and the capital É are
        // kept.
        QCOMPARE(Fn_SansAccent(QStringLiteral("Noël à l'école, çà ô ûü îï Été")),
                 QStringLiteral("Noël a l'ecole, ca o uu ii Éte"));
    }

    // The shuffle does what its rule says, in linear-logarithmic time: a pass
    // moves, as many times as the text has characters, a drawn token to the
    // front. Compared with that rule done literally, with the same draws.
    void melangeCommeDecrit()
    {
        // The literal rule: one move per character of the text, not per token. Each move draws an
        // index below n, clamps it in case the draw reaches n, and moves that token to the front.
        const auto passeLitterale = [](QString texte, int largeur, int n) {
            for (int i = 0; i < texte.size(); ++i) {
                int k = int(Fn_Rnd() * n);
                if (k >= n) k = n - 1;
                const QString jeton = texte.mid(k * largeur, largeur);
                texte.remove(k * largeur, largeur);
                texte.prepend(jeton);
            }
            return texte;
        };
        // Eleven two-character tokens; six three-character tokens with a leftover "x" that the
        // moves never reach, so it stays at the end; and a single token.
        for (const auto &[texte, largeur] :
             {std::pair{QStringLiteral("0102030405060708091011"), 2},
              std::pair{QStringLiteral("000001002003004005x"), 3}, std::pair{QStringLiteral("ab"), 2}}) {
            for (unsigned graine : {1u, 7u, 2026u}) {
                const int n = int(texte.size()) / largeur;
                Aleatoire().seed(graine);
                QString attendu = passeLitterale(texte, largeur, n);
                // Later passes run only while a token is still in its place.
                for (int passes = 1; n > 2 && passes < 31; ++passes) {
                    bool enPlace = false;
                    for (int k = 0; k < n && !enPlace; ++k)
                        enPlace = attendu.mid(k * largeur, largeur) == texte.mid(k * largeur, largeur);
                    if (!enPlace) break;
                    attendu = passeLitterale(attendu, largeur, n);
                }
                // Reseeding makes Fn_Melange consume the same draws as the literal passes.
                Aleatoire().seed(graine);
                QCOMPARE(Fn_Melange(texte, largeur), attendu);
            }
        }
        // 40 000 tokens: a pass is no longer quadratic (the literal rule takes minutes).
        QString grand;
        // 40 000 tokens of width 5 are 200 000 characters, and so 200 000 moves in one pass.
        for (int i = 0; i < 40000; ++i)
            grand += QString::number(i).rightJustified(5, u'0');
        QElapsedTimer t;
        t.start();
        const QString m = Fn_Melange(grand, 5);
        QCOMPARE(m.size(), grand.size());
        QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
    }

    void image_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("seuil");
        QTest::addColumn<bool>("agrandir");
        // The result is true when the width reaches the threshold width or the height reaches the
        // threshold height: 161 wide or 261 high is enough on its own.
        QTest::newRow("160x120") << QSize(160, 120) << QSize(161, 161) << false;
        QTest::newRow("161x40") << QSize(161, 40) << QSize(161, 161) << true;
        QTest::newRow("40x161") << QSize(40, 161) << QSize(161, 161) << true;
        QTest::newRow("qcm 360x260") << QSize(360, 260) << QSize(361, 261) << false;
        QTest::newRow("qcm 10x261") << QSize(10, 261) << QSize(361, 261) << true;
    }
    void image()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, seuil);
        QTEST(Fn_Agrandissable(image, seuil), "agrandir");
    }
    void ajuste()
    {
        // For a 400x100 image in the 2415x1815 frame: the width fills the frame, the height is
        // 2415 * 100 / 400 = 603.75, truncated to 603, and the top is offset by (1815 - 603) / 2 =
        // 606. The tall image gets 1815 * 100 / 200 = 907.5, truncated to 907, offset left by 754.
        const QRect cadre(420, 5100, 2415, 1815);
        // wide: full width, centred vertically
        QCOMPARE(Fn_AjusteImage(cadre, QSize(400, 100)), QRect(420, 5100 + (1815 - 603) / 2, 2415, 603));
        // tall: full height, centred horizontally
        QCOMPARE(Fn_AjusteImage(cadre, QSize(100, 200)), QRect(420 + (2415 - 907) / 2, 5100, 907, 1815));
    }
};

// Creates the application object and runs each private slot in declaration order, feeding every
// test the rows of its data slot.
QTEST_MAIN(ShellLogique)
#include "shell_logique.moc"
