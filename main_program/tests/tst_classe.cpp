// The main program in a classroom: one scale from the screen for every
// window, Qt's standard dialogs in French, the keyboard (mnemonics, Tab).
#include "common/tests/support/ClavierTest.h"
#include "common/ui/Controles.h"
#include "common/ui/Ergonomie.h"
#include "main_program/src/GestionApparence.h"
#include "main_program/tests/Outils.h"
#include "common/ui/Plateforme.h"
#include "main_program/src/Pupitre.h"
#include "main_program/src/SaisieMotPasse.h"
#include "main_program/src/SaisieUtilisateur.h"
#include "main_program/src/SelectionModules.h"
#include "main_program/src/WinSeek.h"

#include "common/core/Crypte.h"
#include "common/core/Script.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace
{
const QString ID_ELEVE = QStringLiteral("1111-64B9-444A-0001");
const QString ID_PROF = QStringLiteral("2222-64B9-444A-0002");

// Logs the teacher in (his password typed in the password window).
void connecteEnseignant(Pupitre &w)
{
    QVERIFY(choisit(w.Liste_Membres, QStringLiteral("Martin")));
    QuandModale([](QWidget *m) {
        auto *f = qobject_cast<SaisieMotPasse *>(m);
        QVERIFY(f);
        f->Saisie_texte->setText(QStringLiteral("Secret"));
        f->Btn_Ok->click();
    });
    w.Btn_MembreConnexion->click();
    QVERIFY(w.MembreConnecte);
}

void active(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// A Tab walk told by names, the options of one group as one stop.
QStringList noms(const QList<QWidget *> &tour)
{
    QStringList r;
    for (QWidget *w : tour) {
        QString n = w->objectName();
        if (n.startsWith(QLatin1String("Option_"))) n = n.section(QLatin1Char('_'), 0, 1);
        if (r.isEmpty() || r.last() != n) r << n;
    }
    return r;
}

// The teacher's small windows, as they open.
struct Dialogues {
    std::unique_ptr<SaisieMotPasse> m;
    std::unique_ptr<GestionApparence> g;
    std::unique_ptr<SelectionModules> s;
    std::unique_ptr<WinSeek> k;
    Dialogues()
    {
        m = std::make_unique<SaisieMotPasse>(QString());
        g = std::make_unique<GestionApparence>();
        s = std::make_unique<SelectionModules>();
        k = std::make_unique<WinSeek>(QStringLiteral("[FILTRE]x*.*\r\n[DOSSIER_DEPART]") + Chemins().dossierBilans +
                                      QStringLiteral("\r\n[NOM]x"));
    }
    QList<QWidget *> fenetres() const { return {m.get(), g.get(), s.get(), k.get()}; }
};

// The first control of a window in reading order that takes the focus by Tab.
QWidget *premierControle(QWidget *fenetre)
{
    QWidget *premier = nullptr;
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        const QPoint p = w->mapTo(fenetre, QPoint(0, 0)),
                     q = premier ? premier->mapTo(fenetre, QPoint(0, 0)) : QPoint();
        if (!premier || p.y() < q.y() || (p.y() == q.y() && p.x() < q.x())) premier = w;
    }
    return premier;
}
}

class TestClasse : public QObject
{
    Q_OBJECT
    std::unique_ptr<Installation> inst;
    QFont policeDepart;

private slots:
    void initTestCase()
    {
        CaptureMessages();
        policeDepart = QApplication::font();
    }

    void init()
    {
        inst = std::make_unique<Installation>();
        inst->prepare();
        Messages().clear();
        ReponseMessage() = QMessageBox::Yes;
        creeMembre(QStringLiteral("Dupont"), QStringLiteral("Jean"), ID_ELEVE, 1);
        creeMembre(QStringLiteral("Martin"), QStringLiteral("Paul"), ID_PROF, 2, QStringLiteral("Secret"));
    }

    void cleanup()
    {
        CaptureMessages();
        DefinitEchelle(1);
        QApplication::setFont(policeDepart);
    }

    // The scale of a framed window from the available area: design
    // proportions kept, room for the frame, never past the area.
    void echelleFenetre_data()
    {
        QTest::addColumn<QSize>("disponible");
        QTest::addColumn<QSize>("fenetre"); // the main window's design at that scale
        QTest::newRow("1024x768") << QSize(1024, 768) << QSize(1008, 650);
        QTest::newRow("1280x1024") << QSize(1280, 1024) << QSize(1264, 815);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1601, 1032);
        QTest::newRow("3840x2160") << QSize(3840, 2160) << QSize(3276, 2112);
        QTest::newRow("portrait") << QSize(1080, 1920) << QSize(1064, 686);
        QTest::newRow("1920x1080 sans barre des tâches") << QSize(1920, 1040) << QSize(1539, 992);
        QTest::newRow("trop petit") << QSize(10, 10) << QSize(822, 530);
        QTest::newRow("inconnu") << QSize() << QSize(822, 530);
    }
    void echelleFenetre()
    {
        QFETCH(QSize, disponible);
        QFETCH(QSize, fenetre);
        DefinitEchelle(Fn_EchelleFenetre(disponible, Pupitre::kLargeur, Pupitre::kHauteur));
        const QSize obtenu(Tw(Pupitre::kLargeur), Tw(Pupitre::kHauteur));
        DefinitEchelle(1);
        QVERIFY2(qAbs(obtenu.width() - fenetre.width()) <= 1 && qAbs(obtenu.height() - fenetre.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(obtenu.width()).arg(obtenu.height())));
        if (disponible.width() > 100)
            QVERIFY(obtenu.width() <= disponible.width() - 16 && obtenu.height() <= disponible.height() - 48);
    }

    // The main window and its forms on a 1080p screen: the window spans most
    // of the screen's height, and texts, lists and pictures are larger than
    // on a 1024 x 768 screen by the ratio of the scales.
    void fenetresALEcran()
    {
        struct Mesure {
            QSize fenetre, fiche;
            int consigne = 0, liste = 0, champ = 0, bouton = 0, image = 0;
        };
        auto mesure = [this](QSize ecran) {
            AppliqueEchelleEcran(Pupitre::kLargeur, Pupitre::kHauteur, ecran);
            Mesure m;
            Pupitre w;
            w.Demarre(false);
            m.fenetre = w.size();
            m.consigne = QFontMetrics(w.findChild<QLabel *>(QStringLiteral("Etiq_Consigne"))->font()).height();
            m.liste = QFontMetrics(w.Liste_Membres->font()).height();
            m.bouton = QFontMetrics(w.Btn_MembreConnexion->font()).height();
            m.image = w.Btn_Suite->icon().isNull() ? 0 : w.Btn_Suite->iconSize().height();
            Saisie_Utilisateur f(&w);
            f.Ouvre(QString());
            m.fiche = f.size();
            m.champ = QFontMetrics(f.Saisie_Champ[ChampNom]->font()).height();
            return m;
        };
        const Mesure petit = mesure(QSize(1024, 768)), grand = mesure(QSize(1920, 1080)),
                     k4 = mesure(QSize(3840, 2160));
        QVERIFY2(grand.fenetre.height() >= 0.8 * 1080, qPrintable(QString::number(grand.fenetre.height())));
        QVERIFY(grand.fenetre.width() <= 1920 && grand.fenetre.height() <= 1080);
        QVERIFY(petit.fenetre.width() <= 1024 && petit.fenetre.height() <= 768);
        QVERIFY(k4.fenetre.height() >= 0.8 * 2160 && k4.fenetre.height() <= 2160);
        QVERIFY(grand.fiche.height() <= 1080 && grand.fiche.height() > petit.fiche.height());
        const QList<QPair<const char *, QPair<int, int>>> textes{{"consigne", {petit.consigne, grand.consigne}},
                                                                 {"liste", {petit.liste, grand.liste}},
                                                                 {"bouton", {petit.bouton, grand.bouton}},
                                                                 {"champ", {petit.champ, grand.champ}}};
        for (const auto &t : textes)
            QVERIFY2(t.second.second >= 1.25 * t.second.first, qPrintable(QStringLiteral("%1 : %2 -> %3")
                                                                              .arg(QLatin1String(t.first))
                                                                              .arg(t.second.first)
                                                                              .arg(t.second.second)));
        if (petit.image > 0) // the picture of "Suite" when the installation has it
            QVERIFY(grand.image >= 1.25 * petit.image);
    }

    // Qt's own texts are French: a standard question answers "Oui" / "Non".
    void boutonsStandardEnFrancais()
    {
        if (!ChargeTraductionsQt())
            QSKIP("Qt's French translations (qt6-translations-l10n) are not installed: scripts/setup installs them");
        QMessageBox b(QMessageBox::Question, QStringLiteral("Lexorama"), QStringLiteral("On continue ?"),
                      QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(Fn_SansEsperluette(b.button(QMessageBox::Yes)->text()), QStringLiteral("Oui"));
        QCOMPARE(Fn_SansEsperluette(b.button(QMessageBox::No)->text()), QStringLiteral("Non"));
    }

    // Deleting a member asks with the system's box: "Oui" / "Non"; "Non" keeps him.
    void suppressionOuiNon()
    {
        if (!ChargeTraductionsQt())
            QSKIP("Qt's French translations (qt6-translations-l10n) are not installed: scripts/setup installs them");
        Pupitre w;
        w.Demarre(false);
        connecteEnseignant(w);
        QVERIFY(choisit(w.Liste_Membres, QStringLiteral("Dupont")));
        DefinitRecepteurMessages({}); // the real message box
        QStringList boutons;
        QString question;
        QuandModale([&](QWidget *m) {
            auto *b = qobject_cast<QMessageBox *>(m);
            QVERIFY(b);
            question = b->text();
            for (QAbstractButton *x : b->buttons())
                boutons << Fn_SansEsperluette(x->text());
            b->button(QMessageBox::No)->click();
        });
        w.Btn_MembreSupprimer->click();
        CaptureMessages();
        QCOMPARE(question, QStringLiteral("Etes-vous sûr de vouloir supprimer ce Membre ?"));
        boutons.sort();
        QCOMPARE(boutons, (QStringList{QStringLiteral("Non"), QStringLiteral("Oui")}));
        QCOMPARE(w.Liste_Membres->count(), 2);
    }

    // No letter is the mnemonic of two visible controls of a window, in each
    // state of the main window and in each of its dialogs.
    void mnemoniquesUniques()
    {
        Pupitre w;
        w.Demarre(false);
        QVERIFY2(Fn_MnemoniquesEnDouble(&w).isEmpty(), qPrintable(Fn_MnemoniquesEnDouble(&w).join(QLatin1Char('\n'))));
        connecteEnseignant(w);
        QVERIFY2(Fn_MnemoniquesEnDouble(&w).isEmpty(), qPrintable(Fn_MnemoniquesEnDouble(&w).join(QLatin1Char('\n'))));
        w.Support_LibreChoix->setVisible(true);
        QVERIFY2(Fn_MnemoniquesEnDouble(&w).isEmpty(), qPrintable(Fn_MnemoniquesEnDouble(&w).join(QLatin1Char('\n'))));
        w.Support_LibreChoix->setVisible(false);
        Saisie_Utilisateur f;
        f.Ouvre(QString());
        const Dialogues d;
        const QList<QWidget *> fenetres = d.fenetres() << &f;
        for (QWidget *fenetre : fenetres)
            QVERIFY2(Fn_MnemoniquesEnDouble(fenetre).isEmpty(),
                     qPrintable(fenetre->objectName() + QStringLiteral(": ") +
                                Fn_MnemoniquesEnDouble(fenetre).join(QLatin1Char('\n'))));
    }

    // Alt+D logs out (its letter is no longer shared with the help button).
    void altDDeconnecte()
    {
        Pupitre w;
        w.Demarre(false);
        connecteEnseignant(w);
        active(&w);
        QTest::keyClick(&w, Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(!w.MembreConnecte); // the button's click comes a moment after
    }

    // In the member form Tab goes down the form as it reads: the password
    // comes after the profile, the confirmation after the password.
    void tabulationFiche()
    {
        Saisie_Utilisateur f;
        f.Ouvre(QString());
        active(&f);
        f.Saisie_Champ[ChampNom]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f.Saisie_Champ[ChampNom]);
        const QList<QWidget *> tour = Fn_TourTabulation(f.Saisie_Champ[ChampNom]);
        QStringList attendu{QStringLiteral("Saisie_Champ_0"),  QStringLiteral("Saisie_Champ_1"),
                            QStringLiteral("Option_Sexe"),     QStringLiteral("liste_JourNaiss"),
                            QStringLiteral("Liste_MoisNaiss"), QStringLiteral("Liste_AnnéeNaiss"),
                            QStringLiteral("Option_Profil")};
        if (f.Coche_Bilan->isEnabled()) attendu << QStringLiteral("Coche_Bilan");
        attendu << QStringLiteral("Saisie_Champ_5") << QStringLiteral("Saisie_ConfirmationMotPasse");
        for (QPushButton *b : {f.Btn_Aide, f.Btn_Annuler, f.Btn_MembreSauver})
            if (b->isEnabled()) attendu << b->objectName();
        QCOMPARE(noms(tour), attendu);
        QVERIFY2(Fn_TabulationHorsOrdre(&f, tour).isEmpty(),
                 qPrintable(Fn_TabulationHorsOrdre(&f, tour).join(QLatin1Char('\n'))));
    }

    // The other forms: Tab from the first control follows reading order.
    void tabulationFormulaires()
    {
        const Dialogues d;
        for (QWidget *fenetre : d.fenetres()) {
            active(fenetre);
            QWidget *premier = premierControle(fenetre);
            QVERIFY2(premier, qPrintable(fenetre->objectName()));
            premier->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), premier);
            const QList<QWidget *> tour = Fn_TourTabulation(premier);
            QVERIFY2(tour.size() >= 2, qPrintable(fenetre->objectName()));
            QVERIFY2(Fn_TabulationHorsOrdre(fenetre, tour).isEmpty(),
                     qPrintable(fenetre->objectName() + QStringLiteral(": ") +
                                Fn_TabulationHorsOrdre(fenetre, tour).join(QLatin1Char('\n'))));
            fenetre->hide();
        }
    }
};

QTEST_MAIN(TestClasse)
#include "tst_classe.moc"
