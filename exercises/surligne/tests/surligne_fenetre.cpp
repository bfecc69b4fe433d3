// The highlighting module run on real packages: the shell's start-up, screens
// and buttons, in-process and as a real process. Whole runs with their result
// records are case folders (../cas).
#include "Exercice.h"
#include "Fenetres.h"
#include "Fond.h"
#include "FenetreSurligne.h"
#include "GlobalLexorama.h"
#include "MessageBox.h"
#include "Module.h"
#include "PaquetTest.h"
#include "Script.h"
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QtTest>

class SurligneFenetre : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    RepondeurTest repondeur;
    QStringList &dialogues = repondeur.dialogues;   // scripts shown in the pupils' dialog
    QStringList &reponses = repondeur.reponses;     // answers given, in order ("gauche" when empty)
    QStringList &messages = repondeur.messages;
    QPointer<Fond> fond;

    QString paquet(const QList<QByteArray> &ecrans, bool aleatoire = false, bool evaluation = false,
                   bool passer = true, bool avecExercice = true, const QByteArray &document = QByteArray())
    {
        QList<QPair<QString, QByteArray>> membres;
        if (avecExercice)
            membres << qMakePair(QStringLiteral("Lx_Exercice.xml"),
                                 document.isEmpty() ? Fn_DocumentExercice(ecrans, aleatoire, evaluation, passer) : document);
        membres << qMakePair(QStringLiteral("Meta.xml"), Fn_MetaXml(QStringLiteral("Les noms")))
                << qMakePair(QStringLiteral("large.png"), Fn_ImagePng(161, 40))
                << qMakePair(QStringLiteral("petite.png"), Fn_ImagePng(160, 120))
                << qMakePair(QStringLiteral("aide.rtf"), QByteArray("{\\rtf1 Aide\\par}"));
        const QString zip = tmp.path() + QStringLiteral("/exo.zip");
        EcritZip(zip, membres);
        return zip;
    }
    FenetreSurligne *lance(const QString &zip, int tbi = 0, const QString &nom = QString())
    {
        const QString script = EcritLancement(tmp.path(), zip, tbi, 0, nom);
        fond = DemarreModule(script, [] { return new FenetreSurligne; });
        return fond ? fond->findChild<FenetreSurligne *>() : nullptr;
    }
    QString lancementPath() const { return tmp.path() + QStringLiteral("/Lx_script.dat"); }
    static void clique(EtiqMot *m) { QTest::mouseClick(m, Qt::LeftButton); }
    static EtiqMot *mot(FenetreSurligne *f, const QString &texte)
    {
        for (EtiqMot *m : f->Mots)
            if (m->text() == texte) return m;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        DebutEssaisModule(tmp.path(), repondeur);
    }
    void init() { repondeur.Vide(); }
    void cleanup() { FinEssaiModule(fond, lancementPath()); }

    void evaluation()
    {
        const QString zip = paquet({"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                                    "<Texte.DelimiteurJaune>N</Texte.DelimiteurJaune><Texte.Exercice>&lt;a&gt; &lt;b&gt;</Texte.Exercice>"},
                                   false, true, false);
        reponses << QStringLiteral("droit");
        QVERIFY(!lance(zip));
        QVERIFY(dialogues.last().contains(QStringLiteral("[TEXTE]En mode évaluation, vous ne disposez¬que d'un essai")));
        QVERIFY(!QFile::exists(lancementPath()));
        FenetreSurligne *f = lance(zip);
        QVERIFY(f && fond->Verrouillé());
        QVERIFY(!f->Btn_Abandonner->isEnabled());
        QVERIFY(!f->Btn_Passer->isEnabled());
        QCOMPARE(f->Image_Evaluation->toolTip(), QStringLiteral("Cet exercice est évalué."));
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(!f->Déchargée());
        fond->close();
        QVERIFY(!f->Déchargée());
        // One try: the check is final.
        clique(f->Mots[0]);
        QTest::mouseClick(f->Btn_Vérifier, Qt::LeftButton);
        QCOMPARE(f->Mots[1]->etat.correction, int(Jaune));
        QVERIFY(f->Btn_Suite->isVisibleTo(f));
        fond->FermeDefinitivement();
    }

    void titreEtTableauBlanc_data()
    {
        QTest::addColumn<int>("tbi");
        QTest::addColumn<QString>("suffixe");
        QTest::newRow("tbi") << 1 << "";
        QTest::newRow("poste") << 0 << " - Zoé Martin";
    }
    void titreEtTableauBlanc()
    {
        QFETCH(int, tbi);
        QFETCH(QString, suffixe);
        FenetreSurligne *f = lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Texte.Exercice>a</Texte.Exercice>",
                                           "<Data.TypePage>Exercice</Data.TypePage>"}, true, true, false), tbi,
                                   QStringLiteral(" Zoé Martin "));
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), NomLogiciel + suffixe);
        QCOMPARE(f->ModeEvaluation, tbi == 0);
        QCOMPARE(f->Btn_Passer->isEnabled(), tbi == 1);
        QCOMPARE(f->NumEcran, 1);
    }

    void image_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<bool>("agrandir");
        QTest::newRow("161x40") << "large.png" << true;
        QTest::newRow("160x120") << "petite.png" << false;
    }
    void image()
    {
        QFETCH(QString, fichier);
        QFETCH(bool, agrandir);
        FenetreSurligne *f = lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Data.ImageFichier>" + fichier.toUtf8() +
                                           "</Data.ImageFichier><Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                                           "<Texte.Exercice>&lt;a&gt;</Texte.Exercice>"}));
        QVERIFY(f && f->aperçu->isVisibleTo(f));
        QCOMPARE(f->Btn_ZoomImage->isEnabled(), agrandir);
        QTest::mouseClick(f->aperçu, Qt::LeftButton);
        QCOMPARE(bool(f->FenetreImage), agrandir);
        // Words beside the picture start right of it once their line reaches it.
        QVERIFY(f->aperçu->geometry().right() < 4000);
    }

    void ordreAleatoire()
    {
        QList<QByteArray> ecrans;
        for (int i = 1; i <= 4; ++i)
            ecrans << "<Data.TypePage>Exercice</Data.TypePage><Texte.Consigne>E" + QByteArray::number(i) + "</Texte.Consigne>";
        const QString zip = paquet(ecrans, true);
        for (int i = 0; i < 5; ++i) {
            FenetreSurligne *f = lance(zip);
            QVERIFY(f);
            QCOMPARE(f->NumEcran, 1);
            QCOMPARE(f->OrdreEcrans.size(), 6);
            cleanup();
        }
    }

    void mauvaisesEntrees_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<QString>("message");
        QTest::newRow("zip absent") << "zip" << "Le fichier exercice ZIP n'a pas pu être trouvé.\r\nAbandon de l'exercice.";
        QTest::newRow("sans xml") << "xml" << "Le fichier exercice XML n'a pas pu être trouvé.\r\nAbandon de l'exercice.";
        QTest::newRow("zip abime") << "abime" << "Le fichier exercice XML n'a pas pu être trouvé.\r\nAbandon de l'exercice.";
    }
    void mauvaisesEntrees()
    {
        QFETCH(QString, cas);
        QString zip = paquet({}, false, false, false, cas != u"xml");
        if (cas == u"zip") zip = tmp.path() + QStringLiteral("/absent.zip");
        if (cas == u"abime") {
            QFile z(zip);
            z.open(QIODevice::WriteOnly);
            z.write("PK\x03\x04 ceci n'est pas une archive");
        }
        QVERIFY(!lance(zip));
        QTEST(messages.value(0), "message");
        QVERIFY(!QFile::exists(lancementPath()));
    }

    void horsSelectionEtCommentaire()
    {
        FenetreSurligne *f = lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                                           "<Texte.DelimiteurJaune>Noms</Texte.DelimiteurJaune>"
                                           "<Texte.DelimiteurVert>Hors s&#233;lection</Texte.DelimiteurVert>"
                                           "<Texte.Exercice>(Il) voit &lt;Paul&gt;.</Texte.Exercice>"}));
        QVERIFY(f);
        QVERIFY(!f->OptionCouleur[Vert]->isVisibleTo(f));
        QCOMPARE(f->OptionCouleur[Vert]->text(), kHorsSelection);
        QCOMPARE(f->bilan.NbItemsEcran, 1);
        clique(mot(f, QStringLiteral("Il")));
        clique(mot(f, QStringLiteral("Paul")));
        QTest::mouseClick(f->Btn_Vérifier, Qt::LeftButton);
        EtiqMot *il = mot(f, QStringLiteral("Il"));
        QVERIFY(il->etat.rouge && il->etat.verrouillé && il->etat.surligne < 0);
        QVERIFY(dialogues.last().contains(QStringLiteral("[TEXTE]¬Il -> ne doit pas être surligné.¬")));
        QCOMPARE(f->bilan.NbFaux, 1);
        QCOMPARE(f->bilan.SommeScores, 0);
    }

    void accessibles()
    {
        FenetreSurligne *f = lance(paquet({"<Data.TypePage>Exercice</Data.TypePage><Texte.DelimiteurJaune>N</Texte.DelimiteurJaune>"
                                           "<Texte.Exercice>&lt;a&gt;</Texte.Exercice>"}));
        QVERIFY(f);
        for (QWidget *w : f->findChildren<QWidget *>()) {
            // the scroll bars of the text box are the toolkit's own
            if (w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QScrollBar *>(w)) continue;
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
    }

    // The real program: no argument, or a handoff file that does not exist.
    void processusSansLancement_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("sans argument") << QStringList{};
        QTest::newRow("fichier absent") << QStringList{tmp.path() + QStringLiteral("/rien.dat")};
    }
    void processusSansLancement()
    {
        QFETCH(QStringList, arguments);
        QProcess p;
        p.start(QStringLiteral(LX_MODULE_SURLIGNE), arguments);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!QFile::exists(tmp.path() + QStringLiteral("/rien.dat")));
    }
};

QTEST_MAIN(SurligneFenetre)
#include "surligne_fenetre.moc"
