// The loop plugged into the real main window: a pupil logs in, selects a
// progression, "&Suite" runs a stand-in module; the window hides while it
// runs, the journal window opens, the result is stored and the place moves.
#include "Boucle.h"
#include "Branchement.h"
#include "BoiteRTF.h"
#include "Journal.h"
#include "Lancement.h"
#include "Outils.h"

#include "Demarrage.h"
#include "Membre.h"
#include "Pupitre.h"
#include "Script.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {
// Counts the hide and show events of a window.
struct Temoin : QObject {
    int caches = 0, montres = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide)
            ++caches;
        else if (e->type() == QEvent::Show)
            ++montres;
        return false;
    }
};
const QString kDonnees = QStringLiteral(LX_DONNEES "/");

// Closes the next journal window that opens, noting what it showed.
struct Guetteur {
    bool vu = false;
    QString texte;
    void attends(Pupitre *p)
    {
        auto *t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [this, t, p] {
            auto *j = qobject_cast<Journal *>(QApplication::activeModalWidget());
            if (!j)
                return;
            vu = true;
            texte = j->Saisie_texte->toPlainText();
            t->stop();
            t->deleteLater();
            j->Btn_Fermer->click();
        });
        t->start();
    }
};
}

class TestPupitre : public QObject {
    Q_OBJECT
    QTemporaryDir racine;

private slots:
    void initTestCase()
    {
        const QString maison = racine.path() + QStringLiteral("/maison");
        QDir().mkpath(maison + QStringLiteral("/run"));
        QFile::setPermissions(maison + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("HOME", maison.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (maison + QStringLiteral("/.config")).toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", (maison + QStringLiteral("/run")).toLocal8Bit());
        Ch_DossierModules = racine.path() + QStringLiteral("/X/Lexorama/Programme/Modules/");
        QDir().mkpath(Ch_DossierModules);
        PrepareEnvironnement();
        DefinitRecepteurMessages([](IconeMessage, const QString &, const QString &, auto) { return int(QMessageBox::Ok); });
        const QString programme = Ch_DossierModules + QStringLiteral("Lx_ExoTest");
        QVERIFY(QFile::copy(QStringLiteral(LX_MODULE_TEST), programme));
        QFile::setPermissions(programme, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(EcritOctets(Ch_DossierVolumes + QStringLiteral("Francais/T/C/S/f.zip"), "PK"));
        EcritTexte(Ch_DossierVolumes + QStringLiteral("Progressions/Prog_Essai.txt"),
                   QStringLiteral("[DESCRIPTION]Essai de la boucle¬[TYPE]Progression\r\n"
                                  "[EXERCICE]ExoTest¬[LIVRE]Francais¬[TOME]T¬[CHAPITRE]C¬[SECTION]S¬[FICHIER]f.zip¬[TITRE]Essai\r\n"
                                  "[MESSAGE]Bravo !\r\n[FIN]\r\n"));
        EcritTexte(Ch_DossierLibelles + QStringLiteral("Nomenclature_Niveaux.txt"),
                   QStringLiteral("04.00\r\n06.00\r\n08.00\r\n10.00\r\n"));
        FicheMembre m;
        m.champs[ChampNom] = QStringLiteral("Dupont");
        m.champs[ChampPrenom] = QStringLiteral("Jean");
        m.champs[ChampLoggin] = QStringLiteral("jdupont");
        m.champs[ChampIdentifiant] = QStringLiteral("1A2B-3C4D-5E6F-7A8B");
        m.annee = QStringLiteral("2018");
        m.mois = QStringLiteral("03");
        m.jour = QStringLiteral("01");
        QVERIFY(Enregistrer(Ch_DossierMembres + Fn_NomFichierMembre(QStringLiteral("Dupont"), QStringLiteral("Jean"),
                                                                    QStringLiteral("1A2B-3C4D-5E6F-7A8B")), m));
    }

    void suiteDeBoutEnBout()
    {
        Pupitre p;
        p.show();
        p.Demarre(false);
        BrancheBoucle(p);
        QCOMPARE(p.Liste_Membres->count(), 1);
        p.Liste_Membres->item(0)->setSelected(true);
        p.Connexion();
        QVERIFY(p.MembreConnecte);
        QCOMPARE(p.Liste_Progressions->count(), 1);
        p.Liste_Progressions->item(0)->setSelected(true);
        QVERIFY(p.Etiqu_ExerciceDescriptif->text().contains(QStringLiteral("Essai de la boucle")));
        QVERIFY(p.Btn_Suite->isEnabled());
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QVERIFY(p.Etiqu_ExerciceDescriptif->text().startsWith(QStringLiteral("Vous allez réaliser le travail suivant :")));
        QCOMPARE(p.Pointeur, 1);

        qputenv("LX_MODULE_MODE", "bilan");
        qputenv("LX_MODULE_BILAN", (kDonnees + QStringLiteral("resultat_a.txt")).toLocal8Bit());
        Guetteur g;
        g.attends(&p);
        Temoin temoin;
        p.installEventFilter(&temoin);
        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        p.removeEventFilter(&temoin);
        QVERIFY(g.vu);
        QCOMPARE(temoin.caches, 1);
        QCOMPARE(temoin.montres, 1);
        QVERIFY(g.texte.contains(QStringLiteral("Score sur 10 :")));
        QVERIFY(p.isVisible());
        QCOMPARE(p.Pointeur, 2);
        QCOMPARE(p.NoteDerniere, 7);
        QCOMPARE(p.Etiqu_ExerciceDescriptif->text(), QStringLiteral("Bravo !"));
        QVERIFY(LitTexte(Ch_DossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxBilan.txt"))
                    .contains(QStringLiteral("[ELV.NOM]Dupont¬[ELV.PRENOM]Jean¬")));
        QCOMPARE(LitTexte(Ch_DossierBilans + QStringLiteral("1A2B-3C4D-5E6F-7A8B-LxSuivi.txt")),
                 QStringLiteral("[Essai] 2\r\n"));
        QVERIFY(LitTexte(Fn_FichierEchange() + QStringLiteral(".recu")).contains(QStringLiteral("[NOM_COMPLET]Dupont Jean")));

        QTest::mouseClick(p.Btn_Suite, Qt::LeftButton);
        QVERIFY(p.Etiqu_ExerciceDescriptif->text().contains(QStringLiteral("Félicitation !")));
        QVERIFY(!p.Btn_Suite->isEnabled());
    }
};

QTEST_MAIN(TestPupitre)
#include "tst_pupitre.moc"
