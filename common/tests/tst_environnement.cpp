/*
 * Tests the installation environment: the folder layout derived from the Modules folder, what a
 * first start creates, the establishment id file, the scrambled rights file, the installation
 * settings, the colours and button pictures HabilleFenetre applies, and picture scaling.
 * installe() wipes the scratch root, recreates B/A/Programme/Modules/, points HOME,
 * XDG_CONFIG_HOME and XDG_RUNTIME_DIR at "maison" and poses the paths. Each test that calls it
 * therefore starts from an empty installation, and InitialiseEnvironnement then reads and writes
 * only inside that root.
 */
#include "common/core/Crypte.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/ImageEcran.h"
#include "common/ui/MessageBox.h"
#include "common/core/Script.h"
#include "common/tests/support/OctetsTest.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// An installation in a scratch folder: B/A/Programme/Modules/, with HOME there too.
class TestEnvironnement : public QObject
{
    Q_OBJECT
    QTemporaryDir racine;
    QString modules() const { return racine.path() + QStringLiteral("/B/A/Programme/Modules/"); }
    void installe()
    {
        // removeRecursively deletes the root folder itself too; mkpath below recreates it along
        // with the Modules path.
        QDir(racine.path()).removeRecursively();
        QDir().mkpath(modules());
        QDir().mkpath(racine.path() + QStringLiteral("/maison"));
        qputenv("HOME", (racine.path() + QStringLiteral("/maison")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (racine.path() + QStringLiteral("/maison/.config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", (racine.path() + QStringLiteral("/maison")).toLocal8Bit());
        PoseChemins(Fn_CheminsModules(modules()));
    }

private slots:
    void initTestCase()
    {
        // Messages only go to the test log, answered Ok, so a failing write never blocks the run
        // on a dialog.
        DefinitRecepteurMessages([](IconeMessage, const QString &, const QString &t, auto) {
            qWarning() << t;
            return int(QMessageBox::Ok);
        });
    }

    void premierDemarrage()
    {
        installe();
        CreeDossiersInstallation();
        InitialiseEnvironnement();
        const QString r = racine.path();
        // With no id file, one is written holding the id shown here in "[ETAB_ID]id" form, ending
        // with CR LF. The same id is kept in IdEtablissement.
        QCOMPARE(LitOctets(modules() + QStringLiteral("KVZ_LexoramaEtabCourant.ini")),
                 QByteArray("[ETAB_ID]E-4C58-0D2A-91F3\r\n"));
        QCOMPARE(IdEtablissement, QStringLiteral("E-4C58-0D2A-91F3"));
        // Members sit beside A under B, and establishment folders under A. Exchange files go under
        // HOME/Documents and the buffers under HOME/lexorama.
        for (const char *d :
             {"/B/_Membres-E-4C58-0D2A-91F3/Photos", "/B/A/Etabliss-E-4C58-0D2A-91F3/Bibli/AidesRTF",
              "/B/A/Etabliss-E-4C58-0D2A-91F3/Droits", "/B/A/Etabliss-E-4C58-0D2A-91F3/Exp_Web", "/B/A/Volumes",
              "/B/A/Programme/maj", "/B/A/Programme/Stat_Nat", "/maison/Documents/Lx_Echg/Membres",
              "/maison/lexorama/Lexorama_Tampon", "/maison/lexorama/Lexorama_TamponEditeur"})
            QVERIFY2(QFileInfo(r + QString::fromLatin1(d)).isDir(), d);
        QCOMPARE(Chemins().dossierProgramme, r + QStringLiteral("/B/A/Programme/"));
        QCOMPARE(Chemins().dossierVolumes, r + QStringLiteral("/B/A/Volumes/"));
        QCOMPARE(Chemins().dossierMembres, r + QStringLiteral("/B/_Membres-E-4C58-0D2A-91F3/"));
        QCOMPARE(Chemins().dossierBilans, r + QStringLiteral("/B/A/Etabliss-E-4C58-0D2A-91F3/Bilans/"));
        QCOMPARE(Chemins().dossierBoutons, r + QStringLiteral("/B/A/Programme/Boutons/"));
        QCOMPARE(Chemins().fichierParametres, r + QStringLiteral("/maison/Documents/Lx_Echg/Parametres.ini"));
        // The default parameters hold empty sources and the colour 240, 240, 216.
        QCOMPARE(LitOctets(Chemins().fichierParametres),
                 QByteArray("[SOURCE_IMAGE]\r\n[SOURCE_SON]\r\n[SOURCE_VIDEO]\r\n[SOURCE_TEXTE]\r\n[SOURCE_RTF]\r\n"
                            "[ROUGE]240\r\n[VERT]240\r\n[BLEU]216\r\n"));
        // No model: an empty rights file, every right refused.
        QVERIFY(QFileInfo::exists(Chemins().dossierDroits + QStringLiteral("FichierDroits.txt")));
        QVERIFY(!Fn_Droit(QStringLiteral("ELV"), QStringLiteral("IMPRIMER")));
    }

    // The layout derived from the modules' folder alone, whatever the folder's
    // spelling; near the root the parents stop at "/". Nothing is read: the
    // folders do not exist.
    void derivation_data()
    {
        QTest::addColumn<QString>("modules");
        QTest::addColumn<QStringList>("attendus"); // programme, volumes, etablissement, membres, bilans, libelles
        const QStringList profond{QStringLiteral("/x/B/A/Programme/"),
                                  QStringLiteral("/x/B/A/Volumes/"),
                                  QStringLiteral("/x/B/A/Etabliss-E-0001-0002-0003/"),
                                  QStringLiteral("/x/B/_Membres-E-0001-0002-0003/"),
                                  QStringLiteral("/x/B/A/Etabliss-E-0001-0002-0003/Bilans/"),
                                  QStringLiteral("/x/B/A/Programme/Libelles/")};
        // Programme, Volumes and Etabliss-<id> sit in the parent of Programme, and _Membres-<id>
        // one level higher.
        QTest::newRow("séparateur final") << "/x/B/A/Programme/Modules/" << profond;
        QTest::newRow("sans séparateur final") << "/x/B/A/Programme/Modules" << profond;
        // Backslashes in the input give "/" in every result, the same as in the first row.
        QTest::newRow("barres inverses") << "\\x\\B\\A\\Programme\\Modules\\" << profond;
        QTest::newRow("près de la racine") << "/Programme/Modules/"
                                           << QStringList{QStringLiteral("/Programme/"),
                                                          QStringLiteral("/Volumes/"),
                                                          QStringLiteral("/Etabliss-E-0001-0002-0003/"),
                                                          QStringLiteral("/_Membres-E-0001-0002-0003/"),
                                                          QStringLiteral("/Etabliss-E-0001-0002-0003/Bilans/"),
                                                          QStringLiteral("/Programme/Libelles/")};
    }
    void derivation()
    {
        QFETCH(QString, modules);
        QFETCH(QStringList, attendus);
        const CheminsInstallation c =
            Fn_CheminsInstallation(modules, QStringLiteral("E-0001-0002-0003"), QStringLiteral("/docs"));
        // Whatever spelling is given, Modules comes back under Programme with "/" separators and a
        // trailing "/".
        QCOMPARE(c.dossierModules, attendus[0] + QStringLiteral("Modules/"));
        QCOMPARE((QStringList{c.dossierProgramme, c.dossierVolumes, c.dossierEtablissement, c.dossierMembres,
                              c.dossierBilans, c.dossierLibelles}),
                 attendus);
        // The parameters file goes under the documents folder passed in, here "/docs".
        QCOMPARE(c.fichierParametres, QStringLiteral("/docs/Lx_Echg/Parametres.ini"));
        // Every folder of the layout is named, under its parent, with its separator.
        const QList<std::pair<QString, const char *>> dossiers{{c.dossierBibli, "Etabliss-E-0001-0002-0003/Bibli/"},
                                                               {c.dossierDroits, "Etabliss-E-0001-0002-0003/Droits/"},
                                                               {c.dossierExpLoc, "Etabliss-E-0001-0002-0003/Exp_Loc/"},
                                                               {c.dossierExpWeb, "Etabliss-E-0001-0002-0003/Exp_Web/"},
                                                               {c.dossierPPapier, "Etabliss-E-0001-0002-0003/PPapier/"},
                                                               {c.dossierAides, "Programme/Aides/"},
                                                               {c.dossierAuteurs, "Programme/Auteurs/"},
                                                               {c.dossierBoutons, "Programme/Boutons/"},
                                                               {c.dossierFtp, "Programme/ftp/"},
                                                               {c.dossierMaj, "Programme/maj/"},
                                                               {c.dossierSons, "Programme/Sons/"},
                                                               {c.dossierStatNat, "Programme/Stat_Nat/"}};
        // Fn_DossierParent of the Volumes folder is the shared parent: "/x/B/A/Volumes/" gives
        // "/x/B/A/", so Bibli is "/x/B/A/Etabliss-E-0001-0002-0003/Bibli/". Near the root that
        // parent is "/".
        for (const auto &[dossier, fin] : dossiers)
            QVERIFY2(dossier == Fn_DossierParent(attendus[1]) + QString::fromLatin1(fin), qPrintable(dossier));
    }

    void etablissement_data()
    {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("reecrit");
        // An empty id is replaced by the same id as on a first start, and the file is rewritten.
        QTest::newRow("vide") << QByteArray("[ETAB_ID]\r\n") << "E-4C58-0D2A-91F3" << true;
        // Spaces around the id are dropped, and the file is rewritten in the trimmed form.
        QTest::newRow("autre") << QByteArray("[ETAB_ID] E-0001-0002-0003 \r\n") << "E-0001-0002-0003" << true;
        // An installation the administrator made read-only: the file already
        // says the right thing and is left as it is (same file, never replaced).
        QTest::newRow("inchangé, dossier en lecture seule")
            << QByteArray("[ETAB_ID]E-0001-0002-0003\r\n") << "E-0001-0002-0003" << false;
    }
    void etablissement()
    {
        QFETCH(QByteArray, fichier);
        QFETCH(QString, id);
        QFETCH(bool, reecrit);
        installe();
        const QString ini = modules() + QStringLiteral("KVZ_LexoramaEtabCourant.ini");
        Fn_EcritFichierAtomique(ini, fichier);
        // The file is dated an hour back, so a rewrite within the same second still shows a new
        // modification time.
        QFile(ini).setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
        struct stat avant {
        };
        QVERIFY(::stat(QFile::encodeName(ini).constData(), &avant) == 0);
        // Root writes through any mode: the file's identity tells whether it was replaced.
        if (!reecrit)
            QVERIFY(QFile::setPermissions(modules(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                         QFileDevice::ReadGroup | QFileDevice::ExeGroup));
        InitialiseEnvironnement();
        // Write access comes back before any check, so a failing check cannot leave the folder
        // read-only for the next installe() to remove.
        QFile::setPermissions(modules(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        struct stat apres {
        };
        QVERIFY(::stat(QFile::encodeName(ini).constData(), &apres) == 0);
        // A replacement shows as a new inode or a new modification time, and either one means the
        // file was rewritten.
        QCOMPARE(apres.st_ino != avant.st_ino || apres.st_mtim.tv_sec != avant.st_mtim.tv_sec, reecrit);
        QCOMPARE(IdEtablissement, id);
        QCOMPARE(LitOctets(modules() + QStringLiteral("KVZ_LexoramaEtabCourant.ini")),
                 "[ETAB_ID]" + id.toLatin1() + "\r\n");
        // The establishment folder is named after the id that was kept.
        QVERIFY(Chemins().dossierEtablissement.endsWith(QStringLiteral("/Etabliss-") + id + QStringLiteral("/")));
    }

    void droits_data()
    {
        QTest::addColumn<QString>("profil");
        QTest::addColumn<QString>("droit");
        QTest::addColumn<bool>("accorde");
        QTest::newRow("1") << "ELV"
                           << "IMPRIMER" << true;
        QTest::newRow("0") << "ELV"
                           << "GERER_BILANS" << false;
        QTest::newRow("texte") << "ENS"
                               << "IMPRIMER" << false;
        QTest::newRow("2") << "ENS"
                           << "GERER_BILANS" << true;
        QTest::newRow("vide") << "ADM"
                              << "IMPRIMER" << false;
        QTest::newRow("absent") << "ADM"
                                << "GERER_BILANS" << false;
    }
    void droits()
    {
        QFETCH(QString, profil);
        QFETCH(QString, droit);
        QFETCH(bool, accorde);
        installe();
        CreeDossiersInstallation();
        // The rights model is read from Libelles, which is made here by hand.
        QDir().mkpath(racine.path() + QStringLiteral("/B/A/Programme/Libelles"));
        // The model holds a value per profile and right. InitialiseEnvironnement turns it into the
        // scrambled FichierDroits.txt in the rights folder.
        SauveScript(racine.path() + QStringLiteral("/B/A/Programme/Libelles/FichierDroits.mod"),
                    QStringLiteral("[ELV_IMPRIMER]1\r\n[ELV_GERER_BILANS]0\r\n[ENS_IMPRIMER]oui\r\n"
                                   "[ENS_GERER_BILANS]2\r\n[ADM_IMPRIMER]\r\n"));
        InitialiseEnvironnement();
        const QByteArray brouille = LitOctets(Chemins().dossierDroits + QStringLiteral("FichierDroits.txt"));
        // The stored file is upper-case hexadecimal only, with no right name readable in it.
        QVERIFY(!brouille.contains("IMPRIMER"));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(QString::fromLatin1(brouille)).hasMatch());
        // The rows show "1" and "2" granting a right, while "0", "oui", an empty value and a
        // missing entry all refuse it.
        QCOMPARE(Fn_Droit(profil, droit), accorde);
    }

    void reglagesInstallation()
    {
        installe();
        InitialiseEnvironnement();
        // Without Lexorama_Reglages.ini the built-in key and generic password apply.
        QCOMPARE(CleCryptage, QStringLiteral("Tq#8m!Pv=Lb°Wn"));
        QCOMPARE(MotPasseGenerique, QStringLiteral("MOULINAGE"));
        SauveScript(Chemins().dossierProgramme + QStringLiteral("Lexorama_Reglages.ini"),
                    QStringLiteral("[CLE_CRYPTAGE]AutreCle123456\r\n[MOT_PASSE_GENERIQUE]AUTRE\r\n"));
        // A settings file in the Programme folder overrides both values.
        InitialiseEnvironnement();
        QCOMPARE(CleCryptage, QStringLiteral("AutreCle123456"));
        QCOMPARE(MotPasseGenerique, QStringLiteral("AUTRE"));
        QFile::remove(Chemins().dossierProgramme + QStringLiteral("Lexorama_Reglages.ini"));
        // Once the file is gone, the next initialisation restores the defaults, so the values are
        // read anew each time rather than kept from the previous call.
        InitialiseEnvironnement();
        QCOMPARE(CleCryptage, QStringLiteral("Tq#8m!Pv=Lb°Wn"));
    }

    void couleurs_data()
    {
        QTest::addColumn<QString>("parametres");
        QTest::addColumn<QColor>("fond");
        QTest::addColumn<QColor>("bouton");
        // The page colour is the button colour plus 8 on each channel, capped at 255, so 240, 240,
        // 216 give 248, 248, 224.
        QTest::newRow("défaut") << QString() << QColor(248, 248, 224) << QColor(240, 240, 216);
        // 252, 192, 200 give 255 (252 + 8, capped), 200 and 208.
        QTest::newRow("252") << "[ROUGE]252\r\n[VERT]192\r\n[BLEU]200\r\n"
                             << QColor(255, 200, 208) << QColor(252, 192, 200);
        // A red value that is not a number brings back the default colours.
        QTest::newRow("pas un nombre") << "[ROUGE]abc\r\n[VERT]240\r\n"
                                       << QColor(248, 248, 224) << QColor(240, 240, 216);
    }
    void couleurs()
    {
        QFETCH(QString, parametres);
        QFETCH(QColor, fond);
        QFETCH(QColor, bouton);
        installe();
        InitialiseEnvironnement();
        // The file is written after InitialiseEnvironnement, yet its colours still apply, so they
        // are read later than the initialisation.
        if (!parametres.isEmpty()) SauveScript(Chemins().fichierParametres, parametres);
        QDir().mkpath(Chemins().dossierBoutons);
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        // A button's picture is looked up in the Boutons folder from its Tag property, not from
        // its object name.
        QVERIFY(img.save(Chemins().dossierBoutons + QStringLiteral("Btn_Aide.gif"), "PNG"));

        QWidget w;
        auto *avec = new QPushButton(QStringLiteral("Aide"), &w);
        avec->setObjectName(QStringLiteral("Btn_Aide"));
        avec->setProperty("Tag", QStringLiteral("Btn_AIDE")); // letter case of the file name does not matter
        auto *sans = new QPushButton(QStringLiteral("Quitter"), &w);
        sans->setObjectName(QStringLiteral("Btn_Quitter"));
        // No file matches this Tag, so the button keeps its text and gets no icon.
        sans->setProperty("Tag", QStringLiteral("Btn_Absent"));
        auto *cadre = new QFrame(&w);
        cadre->setObjectName(QStringLiteral("Support_Liste"));
        auto *coche = new QCheckBox(&w);
        coche->setObjectName(QStringLiteral("Coche_Jingle"));
        auto *opt = new QRadioButton(&w);
        opt->setObjectName(QStringLiteral("Option_A"));
        opt->setProperty("StyleBouton", true);
        auto *autre = new QFrame(&w);
        autre->setObjectName(QStringLiteral("Etiq_Nom"));
        // HabilleFenetre dresses the window and its children. The window, the Support_ frame and
        // the check box get the page colour; the push buttons and the radio button marked
        // StyleBouton get the button colour.
        HabilleFenetre(&w);

        QCOMPARE(w.palette().color(QPalette::Window), fond);
        QCOMPARE(avec->palette().color(QPalette::Button), bouton);
        QCOMPARE(sans->palette().color(QPalette::Button), bouton);
        QVERIFY(!avec->icon().isNull());
        QVERIFY(sans->icon().isNull());
        QCOMPARE(sans->text(), QStringLiteral("Quitter"));
        QCOMPARE(cadre->palette().color(QPalette::Window), fond);
        QCOMPARE(coche->palette().color(QPalette::Window), fond);
        QCOMPARE(opt->palette().color(QPalette::Window), bouton);
        QVERIFY(!autre->autoFillBackground()); // other controls are left alone
    }

    void imageALaTaille_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("taille");
        // Pictures are scaled both up and down to the size given, so 24 × 24 becomes 96 × 96.
        QTest::newRow("outil agrandi (grand écran)") << QSize(24, 24) << QSize(96, 96);
        // A text button of 128 × 24 becomes 384 × 72, three times larger on each side.
        QTest::newRow("bouton texte agrandi") << QSize(128, 24) << QSize(384, 72);
        QTest::newRow("réduit") << QSize(128, 24) << QSize(64, 12);
        QTest::newRow("à sa taille") << QSize(32, 32) << QSize(32, 32);
    }
    void imageALaTaille()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, taille);
        QPixmap pm(image);
        pm.fill(Qt::red);
        for (bool actif : {true, false}) {
            QPushButton b;
            // The enabled run passes only the normal picture, and the disabled run only the greyed
            // one.
            PoseImageBouton(&b, actif ? pm : QPixmap(), actif ? QPixmap() : pm, taille);
            QCOMPARE(b.iconSize(), taille);
            // the picture fills the place it is given, enabled or greyed
            const QIcon::Mode mode = actif ? QIcon::Normal : QIcon::Disabled;
            QCOMPARE(b.icon().pixmap(taille, mode).size(), taille);
            const QImage vu = b.icon().pixmap(taille, mode).toImage();
            // A visible bottom-right pixel shows that the picture reaches the corner rather than
            // sitting smaller inside.
            QVERIFY(vu.pixelColor(taille.width() - 1, taille.height() - 1).alpha() > 0);
        }
    }

    // Under a desktop scale the picture gets the screen's pixels: drawn at
    // its place's size times the scale, from the large source.
    void imageEcranMisALEchelle_data()
    {
        QTest::addColumn<double>("dpr");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }
    void imageEcranMisALEchelle()
    {
        QFETCH(double, dpr);
        QPixmap pm(QSize(160, 160));
        pm.fill(Qt::blue);
        // A 160 × 160 picture for a 32 × 32 place at ratio 1.5 gives 48 × 48 device pixels, still
        // 32 × 32 in layout units.
        const QPixmap vu = Fn_ImageALaTaille(pm, QSize(32, 32), dpr);
        QCOMPARE(vu.size(), QSize(qRound(32 * dpr), qRound(32 * dpr)));
        // The ratio is carried on the pixmap, so drawing it at the layout size of 32 × 32 uses all
        // of its pixels.
        QCOMPARE(vu.devicePixelRatio(), dpr);
        QCOMPARE(vu.deviceIndependentSize(), QSizeF(32, 32));
        // proportions kept in a place of another shape: as wide as the place, lower
        const QPixmap large = Fn_ImageALaTaille(QPixmap(QSize(640, 120)), QSize(120, 40), dpr);
        QCOMPARE(large.width(), qRound(120 * dpr));
        QVERIFY(qAbs(large.height() - 22.5 * dpr) <= 1);
    }

    void assombrie()
    {
        // Each channel loses the amount, stopping at 0: 20 - 48 gives 0, 200 - 48 gives 152 and
        // 100 - 48 gives 52.
        QCOMPARE(Fn_CouleurAssombrie(QColor(240, 240, 216), 160), QColor(80, 80, 56));
        QCOMPARE(Fn_CouleurAssombrie(QColor(20, 200, 100), 48), QColor(0, 152, 52));
    }
};

QTEST_MAIN(TestEnvironnement)
#include "tst_environnement.moc"
