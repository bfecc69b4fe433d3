// Lx_Paquet and the modules judge a package the same way: the tool's check,
// and a module's own reading (the package unpacked, each screen read by the
// shell's reader and the kind's field reader) followed by the kind's rules,
// give the same findings on every screen of the sample packages and of a
// table of broken ones.
#include "exercises/Genres.h"
#include "tools/src/Paquet.h"
#include "exercise_shell/core/Paquet.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// What a module reads: the unpacked document, screen by screen.
QStringList constatsModule(const QString &dossier, const QString &genre, bool &refuse)
{
    // Reads the package the way a module does. It reads the parameters, then each screen from 1 to
    // nbEcrans through LitEcran with the kind's field reader, collecting the fields as name/value
    // pairs. Screens that are not exercises are skipped, and the kind's verifie adds its findings
    // for each remaining screen.
    QList<Constat> l;
    const Genre *g = Fn_Genre(genre);
    const QString xml = dossier + QStringLiteral("/Lx_Exercice.xml");
    const ParametresExercice p = Fn_LitParametres(xml, false);
    // With an unknown kind, g is null and no screen is read, so no findings are gathered.
    for (int n = 1; g && n <= p.nbEcrans; ++n) {
        EcranCommun commun;
        ChampsEcran champs;
        // The callback appends each field in reading order, so the kind's verifie sees the fields
        // as the module would.
        LitEcran(xml, n, dossier + u'/', g->lecture(), commun, [&champs](const QString &nom, const QString &valeur) {
            champs.append({nom, valeur});
        });
        if (!commun.estExercice()) continue;
        // Each screen gets its own "Ecran n : " prefix. The tool's findings are kept only when
        // they start with "Ecran ", so this is what lets both sides be compared message by
        // message.
        Constats c(QStringLiteral("Ecran %1 : ").arg(n), l);
        g->verifie(commun, champs, c);
    }
    // The module refuses on any error, or when the document declares no screen at all.
    refuse = Fn_ADesErreurs(l) || p.nbEcrans == 0;
    QStringList m;
    for (const Constat &c : l)
        m << c.message;
    return m;
}

// The tool's findings on the screens' texts (the file and field advice on the
// package as written is the tool's own).
QStringList constatsOutil(const QString &dossier, const QString &genre, bool &refuse)
{
    // Keeps only the tool's screen findings, dropping those about named files, the page type,
    // explanation pages, numeric fields and 0..100 ranges, which the module-side reading here does
    // not produce.
    const QList<Constat> l = Fn_VerifiePaquet(Fn_LitDossierPaquet(dossier), genre);
    // Refusal is judged on all findings, filtered ones included, so an error whose message is
    // dropped still counts as a refusal.
    refuse = Fn_ADesErreurs(l);
    QStringList m;
    for (const Constat &c : l)
        if (c.message.startsWith(QStringLiteral("Ecran ")) && !c.message.contains(QStringLiteral(".Fichier")) &&
            !c.message.contains(QStringLiteral("Data.TypePage")) &&
            !c.message.contains(QStringLiteral("page d'explication")) &&
            !c.message.contains(QStringLiteral("un nombre")) && !c.message.contains(QStringLiteral("de 0 à 100")))
            m << c.message;
    return m;
}

// Builds a minimal exercise document with no Meta.xml. Each fragment becomes one exercise screen
// exactly as given, unescaped, so rows write "&lt;" themselves.
QByteArray document(const QStringList &ecrans)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Exercice><Parametres/><Liste_Ecrans>";
    for (const QString &e : ecrans)
        x += "<Ecran><Data.TypePage>Exercice</Data.TypePage>" + e.toUtf8() + "</Ecran>";
    return x + "</Liste_Ecrans></Exercice>";
}
}

// Each row runs both readings on the same folder and requires the same messages in the same order,
// and the same refusal.
class Accord : public QObject
{
    Q_OBJECT
    void compare(const QString &dossier, const QString &genre)
    {
        bool refuseOutil = false, refuseModule = false;
        const QStringList outil = constatsOutil(dossier, genre, refuseOutil);
        const QStringList module = constatsModule(dossier, genre, refuseModule);
        QCOMPARE(outil, module);
        QCOMPARE(refuseOutil, refuseModule);
    }

private slots:
    void exemples_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("dossier");
        // Each non-comment line of the list is "<kind> <path>", split at the first space.
        QFile liste(QStringLiteral(LX_SOURCE_DIR "/data/Volumes/paquets.txt"));
        QVERIFY(liste.open(QIODevice::ReadOnly));
        int n = 0;
        for (const QByteArray &l : liste.readAll().split('\n')) {
            // "<kind> <path>": the path may hold spaces.
            const QByteArray t = l.trimmed();
            const qsizetype espace = t.indexOf(' ');
            if (espace < 0 || t.startsWith('#')) continue;
            QString chemin = QString::fromUtf8(t.mid(espace + 1));
            // The last four characters of the listed path are dropped to name the sample folder
            // that is read.
            chemin.chop(4);
            QTest::newRow(t.mid(espace + 1).constData())
                << QString::fromUtf8(t.left(espace)) << QStringLiteral(LX_SOURCE_DIR "/data/Volumes/") + chemin;
            ++n;
        }
        // Fewer than eight listed samples fails the data function.
        QVERIFY(n >= 8);
    }
    void exemples()
    {
        QFETCH(QString, genre);
        QFETCH(QString, dossier);
        compare(dossier, genre);
        // Starts at true so that only a false set by constatsModule lets the check pass; every
        // sample must be accepted by the module.
        bool refuse = true;
        constatsModule(dossier, genre, refuse);
        QVERIFY(!refuse);
    }

    // Broken screens of every kind, and screens the tool used to refuse.
    void casses_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QStringList>("ecrans");
        QTest::addColumn<bool>("refuse");
        auto t = [](const char *s) { return QString::fromUtf8(s); };
        // The screen has highlight marks but names only the yellow colour, which the module must
        // refuse.
        QTest::newRow("surligne sans bouton")
            << t("ExoSurligne")
            << QStringList{t("<Texte.Exercice>Le &lt;chat&gt; "
                             "[dort].</Texte.Exercice><Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>")}
            << true;
        QTest::newRow("surligne croisé")
            << t("ExoSurligne")
            << QStringList{t(
                   "<Texte.Exercice>Le &lt;chat} dort.</Texte.Exercice><Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                   "<Texte.Commentaires>&lt;chien&gt; x</Texte.Commentaires>")}
            << false;
        QTest::newRow("trous sans trou") << t("ExoTrous") << QStringList{t("<Texte.Exercice>Le chat.</Texte.Exercice>")}
                                         << true;
        QTest::newRow("trous ouvert") << t("ExoTrous")
                                      << QStringList{t("<Texte.Exercice>Le &lt;chat.</Texte.Exercice>")} << true;
        QTest::newRow("qcm rien à cocher") << t("ExoQCM")
                                           << QStringList{t("<Texte.Question>?</Texte.Question><Texte.Reponse1>a</"
                                                            "Texte.Reponse1><Flag.ReponseVrai3>1</Flag.ReponseVrai3>")}
                                           << false;
        QTest::newRow("transforme 0 point")
            << t("ExoTransforme")
            << QStringList{t(
                   "<Flag.BilanComptabiliser>1</Flag.BilanComptabiliser><Texte.ExerciceExact></Texte.ExerciceExact>")}
            << false;
        QTest::newRow("associe 1 catégorie")
            << t("ExoAssocie") << QStringList{t("<Data.NombreCategories>1</Data.NombreCategories>")} << true;
        QTest::newRow("associe sans libellé")
            << t("ExoAssocie")
            << QStringList{t("<Data.NombreCategories>2</Data.NombreCategories><Texte.Table1>a</"
                             "Texte.Table1><Texte.Table2>b</Texte.Table2>")}
            << false;
        QTest::newRow("souligne sans item")
            << t("ExoSouligne")
            << QStringList{t("<Texte.Exercice>[Le] chat.</Texte.Exercice><Texte.Commentaires>{chat} x\n{chien} "
                             "y</Texte.Commentaires>")}
            << false;
        // 101 pieces of "m/" go one past the limit of labels.
        QTest::newRow("désordre 101") << t("ExoDesordrePhrase")
                                      << QStringList{QStringLiteral("<Texte.Exercice>%1</Texte.Exercice>")
                                                         .arg(QString(QStringLiteral("m/")).repeated(101))}
                                      << true;
        QTest::newRow("désordre Il/court//")
            << t("ExoDesordrePhrase") << QStringList{t("<Texte.Exercice>Il/court//</Texte.Exercice>")} << false;
        // 101 lines of "dN|f" go one past the number of pairs allowed.
        QTest::newRow("relie 101") << t("ExoRelieTexte")
                                   << QStringList{QStringLiteral("<Texte.Exercice>%1</Texte.Exercice>").arg([] {
                                          QString s;
                                          for (int i = 0; i < 101; ++i)
                                              s += QStringLiteral("d%1|f\n").arg(i);
                                          return s;
                                      }())}
                                   << true;
        // The first screen is sound and the second has no hole; a single broken screen is enough
        // to refuse the package.
        QTest::newRow("deux écrans, le second cassé")
            << t("ExoTrous")
            << QStringList{t("<Texte.Exercice>&lt;a&gt;</Texte.Exercice>"), t("<Texte.Exercice>rien</Texte.Exercice>")}
            << true;
    }
    void casses()
    {
        QFETCH(QString, genre);
        QFETCH(QStringList, ecrans);
        QFETCH(bool, refuse);
        // Only Lx_Exercice.xml is written; there is no Meta.xml.
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("Lx_Exercice.xml")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(document(ecrans));
        f.close();
        compare(dir.path(), genre);
        // Starts at the opposite of the expected value, so the comparison only passes through the
        // value constatsModule assigns.
        bool refuseModule = !refuse;
        constatsModule(dir.path(), genre, refuseModule);
        QCOMPARE(refuseModule, refuse);
    }
};

QTEST_MAIN(Accord)
#include "tst_accord.moc"
