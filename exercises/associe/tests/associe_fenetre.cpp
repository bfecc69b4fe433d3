// The association window in-process: placing and taking back with the mouse,
// the keyboard and a drag, the category layouts and pictures, the item's
// underlined words, the solution shown before the start, the correction.
// Whole runs with their result records are case folders (../cas).
#include "exercise_shell/ui/CadreFocus.h"
#include "exercise_shell/ui/Exercice.h"
#include "exercises/associe/FenetreAssocie.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/tests/CasModule.h"
#include "exercise_shell/ui/Fond.h"
#include "common/core/Script.h"
#include "exercise_shell/ui/Module.h"
#include "exercise_shell/tests/PaquetTest.h"
#include "common/ui/Plateforme.h"
#include <QDirIterator>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A counted exercise screen: captions and tables ("|" between items).
QByteArray ecran(const QStringList &libelles, const QStringList &tables, const QByteArray &autres = QByteArray())
{
    // A counted exercise page with a short instruction; the number of categories is the number of
    // tables passed.
    QByteArray x = "<Data.TypePage>Exercice</Data.TypePage><Flag.BilanComptabiliser>1</Flag.BilanComptabiliser>"
                   "<Texte.Consigne>Range.</Texte.Consigne>";
    x += "<Data.NombreCategories>" + QByteArray::number(tables.size()) + "</Data.NombreCategories>";
    // The specials are escaped so the marks in an item survive the document; each "|" then becomes
    // a line, that is, one table item.
    auto echappe = [](QString t) {
        return t.replace(u'&', QStringLiteral("&amp;"))
            .replace(u'<', QStringLiteral("&lt;"))
            .replace(u'>', QStringLiteral("&gt;"))
            .replace(u'|', u'\n')
            .toLatin1();
    };
    for (int i = 0; i < tables.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // A missing caption is sent as empty.
        x += "<Texte.Libelle" + n + ">" + echappe(libelles.value(i)) + "</Texte.Libelle" + n + ">";
        x += "<Texte.Table" + n + ">" + echappe(tables[i]) + "</Texte.Table" + n + ">";
    }
    // Extra fields, such as flags and picture names, are appended as raw markup.
    return x + autres;
}

QStringList entrees(const QListWidget *l)
{
    QStringList e;
    for (int i = 0; i < l->count(); ++i)
        e << l->item(i)->text();
    return e;
}

// Empty when nothing is on show.
QString courant(const FenetreAssocie *f) { return f->Tri.Courant().value_or(QString()); }

QPoint centre(const QWidget *w) { return w->mapToGlobal(w->rect().center()); }

// Press and release carry the left button; a move carries no button but has the left one held. The
// event goes straight to the source label in its own coordinates, so the label that was pressed
// sees the whole drag.
void bouge(QWidget *source, const QPoint &global, QEvent::Type type)
{
    const Qt::MouseButton bouton = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent m(type, source->mapFromGlobal(QPointF(global)), QPointF(global), bouton, boutons, Qt::NoModifier);
    QApplication::sendEvent(source, &m);
}
}

class AssocieFenetre : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;
    // Emptied before each test by init.
    RepondeurTest repondeur;
    // Becomes null if the window is destroyed, which cleanup can rely on.
    QPointer<Fond> fond;

    // Packs the screens and meta into a zip, with extra members such as pictures, and starts the
    // module on it; null when it does not start.
    FenetreAssocie *lance(const QList<QByteArray> &ecrans, const QList<QPair<QString, QByteArray>> &autres = {})
    {
        const QString zip = tmp.path() + QStringLiteral("/exo.zip");
        QList<QPair<QString, QByteArray>> membres{
            {QStringLiteral("Lx_Exercice.xml"), Fn_DocumentExercice(ecrans, false, false, true)},
            {QStringLiteral("Meta.xml"), Fn_MetaXml(QStringLiteral("Associe"))}};
        EcritZip(zip, membres + autres);
        fond = DemarreModule(EcritLancement(zip), [] { return new FenetreAssocie; });
        return fond ? fond->findChild<FenetreAssocie *>() : nullptr;
    }

    // Zips every file directly in the folder, not in subfolders, skipping any that cannot be
    // opened, and starts the module on it.
    FenetreAssocie *lanceDossier(const QString &dossier)
    {
        QList<QPair<QString, QByteArray>> membres;
        QDirIterator it(dossier, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly)) membres.append({QFileInfo(f).fileName(), f.readAll()});
        }
        const QString zip = tmp.path() + QStringLiteral("/exemple.zip");
        EcritZip(zip, membres);
        fond = DemarreModule(EcritLancement(zip), [] { return new FenetreAssocie; });
        return fond ? fond->findChild<FenetreAssocie *>() : nullptr;
    }
    // The category of an item in the tables of the screen on show (0-based).
    static int categorie(const FenetreAssocie *f, const QString &element)
    {
        // An exact match against a table item, marks and spaces included; -1 when no shown
        // category lists it.
        for (int i = 0; i < f->Tri.NbCategories(); ++i)
            if (Fn_ElementsTable(f->Tables[i]).contains(element)) return i;
        return -1;
    }

private slots:
    void initTestCase() { DebutEssaisModule(tmp.path(), repondeur); }
    void init()
    {
        repondeur.Vide();
        // Sets the shell's appearance delay to zero for every test.
        DefinitDelaiApparition(0);
    }
    void cleanup() { FinEssaiModule(fond, Fn_CheminLancementTest()); }

    void placerEtReprendreALaSouris()
    {
        // Three items, two of them for category 1; the draw order is random, so the test only uses
        // what is on show.
        FenetreAssocie *f = lance({ecran({"Un", "Deux"}, {"a|b", "c"})});
        QVERIFY(f);
        QVERIFY(f->EtiqMot.first()->isVisible());
        const QString premier = courant(f);
        QCOMPARE(f->EtiqMot.first()->property("Tag").toString(), premier);
        QVERIFY(f->Btn_Ajout[0]->isEnabled() && f->Btn_Ajout[1]->isEnabled());
        QVERIFY(!f->Btn_Verifier->isVisible());

        // Placing the first item brings a different one on show.
        QTest::mouseClick(f->Btn_Ajout[1], Qt::LeftButton);
        QCOMPARE(entrees(f->Liste_items[1]), QStringList{premier});
        const QString second = courant(f);
        QVERIFY(!second.isEmpty() && second != premier);
        QCOMPARE(f->EtiqMot.first()->property("Tag").toString(), second);

        // A click on the entry takes it back; the item on show goes back into the pool.
        QListWidget *l = f->Liste_items[1];
        // Taking the entry back puts it on show again and returns the second item to the pool.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(0)).center());
        QVERIFY(l->count() == 0);
        QCOMPARE(courant(f), premier);
        // Two left in the pool: the item just sent back and the one not yet drawn.
        QCOMPARE(f->Tri.Pool().size(), 2);
        QVERIFY(f->Tri.Pool().contains(second));

        // Everything into category 1: "Vérifier" comes with the focus; nothing on show.
        for (int k = 0; k < 3; ++k)
            QTest::mouseClick(f->Btn_Ajout[0], Qt::LeftButton);
        QVERIFY(f->Btn_Verifier->isVisible());
        // The focus may be nowhere when the window is not active.
        QVERIFY(f->Btn_Verifier->hasFocus() || QApplication::focusWidget() == nullptr);
        QVERIFY(!f->EtiqMot.first()->isVisible());
        QVERIFY(!f->Btn_Ajout[0]->isEnabled());
        // The buttons are off after the last placement, so this click changes nothing.
        QTest::mouseClick(f->Btn_Ajout[0], Qt::LeftButton);
        QCOMPARE(f->Liste_items[0]->count(), 3);

        // The check: a and b validated, c back on show.
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QCOMPARE(courant(f), QStringLiteral("c"));
        QVERIFY(f->EtiqMot.first()->isVisible());
        QStringList un = entrees(f->Liste_items[0]);
        un.sort();
        // Sorted because the order of placement follows the random draw.
        QCOMPARE(un, (QStringList{"=> a", "=> b"}));
        // a validated entry is not taken back
        QListWidget *l0 = f->Liste_items[0];
        QTest::mouseClick(l0->viewport(), Qt::LeftButton, Qt::NoModifier, l0->visualItemRect(l0->item(0)).center());
        QCOMPARE(l0->count(), 2);
        QCOMPARE(courant(f), QStringLiteral("c"));
        QVERIFY(l0->selectedItems().isEmpty());

        QTest::mouseClick(f->Btn_Ajout[1], Qt::LeftButton);
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QCOMPARE(entrees(f->Liste_items[1]), QStringList{"=> c"});
        QVERIFY(f->Btn_Suite->isVisible());
        // Three items end right; the one first put in the wrong category counts once as wrong.
        QCOMPARE(f->Fn_Bilan().NbJustesEcran, 3);
        QCOMPARE(f->Fn_Bilan().NbFauxEcran, 1);
    }

    void clavier()
    {
        // Two items in each category.
        FenetreAssocie *f = lance({ecran({"Un", "Deux"}, {"a|b", "c|d"})});
        QVERIFY(f);
        EtiqElement *mot = f->EtiqMot.first();
        QVERIFY(mot->focusPolicy() == Qt::StrongFocus);
        // Space takes the item, Escape lets it go (the module stays).
        QTest::keyClick(mot, Qt::Key_Space);
        QVERIFY(f->Fn_Pris());
        // "#ffff80" is kPris, the taken background.
        QVERIFY(mot->styleSheet().contains(QStringLiteral("#ffff80")));
        QTest::keyClick(mot, Qt::Key_Escape);
        QVERIFY(!f->Fn_Pris());
        // Escape lets the item go without closing the module.
        QVERIFY(!f->Dechargee());
        // Taken, then Space on a category list drops it there.
        const QString premier = courant(f);
        QTest::keyClick(mot, Qt::Key_Space);
        // With the item taken, Space on a list places it there.
        QTest::keyClick(f->Liste_items[1], Qt::Key_Space);
        QCOMPARE(entrees(f->Liste_items[1]), QStringList{premier});
        QVERIFY(!f->Fn_Pris());
        QVERIFY2(f->EtiqMot.first()->hasFocus() || !f->isActiveWindow(), "the next item has the focus");
        // Space on a category button places the item on show.
        const QString second = courant(f);
        // Space on a button places the item like a click.
        QTest::keyClick(f->Btn_Ajout[1], Qt::Key_Space);
        QCOMPARE(entrees(f->Liste_items[1]), (QStringList{premier, second}));
        // Up and Down move inside the list, and leave it at its ends.
        QListWidget *l = f->Liste_items[1];
        l->setFocus();
        l->setCurrentRow(0);
        // Down moves inside the list while a row follows.
        QTest::keyClick(l, Qt::Key_Down);
        QCOMPARE(l->currentRow(), 1);
        // Space with nothing taken gives the current entry back.
        const QString troisieme = courant(f);
        // With nothing taken, Space on row 1 takes the second entry back; the item on show returns
        // to the pool.
        QTest::keyClick(l, Qt::Key_Space);
        QCOMPARE(courant(f), second);
        QCOMPARE(entrees(l), QStringList{premier});
        QVERIFY(f->Tri.Pool().contains(troisieme));
        l->setFocus();
        l->setCurrentRow(0);
        QTest::keyClick(l, Qt::Key_Down);
        // One entry left: Down on its only row leaves the list.
        QVERIFY2(QApplication::focusWidget() != l || !f->isActiveWindow(), "Down on the last entry leaves the list");
    }

    void glisserALaSouris()
    {
        FenetreAssocie *f = lance({ecran({"Un", "Deux"}, {"a|b", "c"})});
        QVERIFY(f);
        EtiqElement *mot = f->EtiqMot.first();
        const QPoint place = mot->pos();
        const QString premier = courant(f);
        // Over category 2: its button lights up; dropped beside every category: back in place.
        QTest::mousePress(mot, Qt::LeftButton, Qt::NoModifier, mot->rect().center());
        bouge(mot, centre(f->Btn_Ajout[1]), QEvent::MouseMove);
        // "#c0ffff" is kSurvol, the hovered colour.
        QVERIFY(f->Btn_Ajout[1]->styleSheet().contains(QStringLiteral("#c0ffff")));
        QVERIFY(mot->pos() != place);
        // A point low in the window, outside every category.
        const QPoint dehors = f->mapToGlobal(QPoint(f->width() / 2, Tw(Exercice::kHauteur - 200)));
        bouge(mot, dehors, QEvent::MouseMove);
        QVERIFY(!f->Btn_Ajout[1]->styleSheet().contains(QStringLiteral("#c0ffff")));
        bouge(mot, dehors, QEvent::MouseButtonRelease);
        // Released outside every category: the label goes back to its place and the item is
        // unchanged.
        QCOMPARE(mot->pos(), place);
        QCOMPARE(courant(f), premier);
        // Dropped on the list of category 2.
        QTest::mousePress(mot, Qt::LeftButton, Qt::NoModifier, mot->rect().center());
        bouge(mot, centre(f->Liste_items[1]), QEvent::MouseMove);
        // A drop on the list, not the button, places the item in that category.
        bouge(mot, centre(f->Liste_items[1]), QEvent::MouseButtonRelease);
        QCOMPARE(entrees(f->Liste_items[1]), QStringList{premier});
        // A click without a move takes the item; a click again lets it go.
        mot = f->EtiqMot.first();
        QTest::mouseClick(mot, Qt::LeftButton);
        QVERIFY(f->Fn_Pris());
        QTest::mouseClick(mot, Qt::LeftButton);
        QVERIFY(!f->Fn_Pris());
        // The shell's drop path: refused from anything but the item.
        QVERIFY(!f->Glisse(f->Btn_Ajout[0], f->Btn_Ajout[1]));
        QVERIFY(f->Glisse(mot, f->Btn_Ajout[0]));
        QCOMPARE(f->Liste_items[0]->count(), 1);
    }

    void disposition_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("colonnes");
        // Six rows: two to four categories, each in columns and in rows.
        for (int n = 2; n <= 4; ++n) {
            QTest::addRow("%d en colonnes", n) << n << true;
            QTest::addRow("%d en lignes", n) << n << false;
        }
    }
    void disposition()
    {
        QFETCH(int, n);
        QFETCH(bool, colonnes);
        // One item per category, only as many tables as categories.
        const QStringList tables = QStringList{"a", "b", "c", "d"}.mid(0, n);
        FenetreAssocie *f = lance({ecran({"Un", "Deux", "Trois", "Quatre"}, tables,
                                         colonnes ? "<Flag.DispositionVerticale>1</Flag.DispositionVerticale>" : "")});
        QVERIFY(f);
        GuidesAssocie g;
        // The expected places are recomputed from the window's own Ligne2 and compared after
        // conversion with Tw.
        g.haut = f->Fn_HautLigne2();
        const QList<PlaceCategorie> p = Fn_DisposeCategories(n, colonnes, g);
        for (int i = 0; i < 4; ++i) {
            // Categories beyond n stay hidden.
            QCOMPARE(f->Btn_Ajout[i]->isVisible(), i < n);
            QCOMPARE(f->Liste_items[i]->isVisible(), i < n);
            if (i >= n) continue;
            QCOMPARE(f->Btn_Ajout[i]->geometry(), QRect(Tw(p[i].bouton.x()), Tw(p[i].bouton.y()),
                                                        Tw(p[i].bouton.width()), Tw(p[i].bouton.height())));
            // Only the list's top-left corner is compared.
            QCOMPARE(f->Liste_items[i]->geometry().topLeft(), QPoint(Tw(p[i].liste.x()), Tw(p[i].liste.y())));
        }
        // The item between the instruction's rule and Ligne2; the categories above "Vérifier".
        QWidget *mot = f->EtiqMot.first();
        // The item must sit between the instruction's rule and Ligne2, and the categories and
        // Ligne3 above "Vérifier".
        QVERIFY(mot->geometry().top() >= f->LigneConsigne->geometry().bottom());
        QVERIFY(mot->geometry().bottom() <= f->Ligne2->geometry().top());
        QVERIFY(f->Liste_items[n - 1]->geometry().bottom() < f->Btn_Verifier->geometry().top());
        QVERIFY(f->Ligne3->geometry().bottom() < f->Btn_Verifier->geometry().top());
    }

    void images()
    {
        // category 1: a small picture, never enlarged; 2: a big one, fitted; 3: none
        FenetreAssocie *f = lance({ecran({"Un", "Deux", "Trois"}, {"a", "b", "c"},
                                         "<Flag.DispositionVerticale>1</Flag.DispositionVerticale>"
                                         "<Data.ImageFichier1>petite.png</Data.ImageFichier1>"
                                         "<Data.ImageFichier2>grande.png</Data.ImageFichier2>"
                                         "<Data.ImageFichier3>../grande.png</Data.ImageFichier3>")},
                                  {{QStringLiteral("petite.png"), Fn_ImagePng(20, 10)},
                                   {QStringLiteral("grande.png"), Fn_ImagePng(2000, 1000)}});
        QVERIFY(f);
        QToolButton *b1 = f->Btn_Ajout[0], *b2 = f->Btn_Ajout[1], *b3 = f->Btn_Ajout[2];
        QVERIFY(!b1->icon().isNull());
        // The small picture keeps its natural size at this scale.
        QCOMPARE(b1->iconSize(), QSize(Tw(20 * kTwipsParPixel), Tw(10 * kTwipsParPixel)));
        QVERIFY(!b2->icon().isNull());
        // The big picture is fitted inside its button with its 2:1 shape kept.
        QVERIFY(b2->iconSize().width() < b2->width() && b2->iconSize().height() < b2->height());
        QCOMPARE(b2->iconSize().width(), b2->iconSize().height() * 2);
        // A name that is no member of the package gives no icon, only the caption.
        QVERIFY(b3->icon().isNull());
        QCOMPARE(b3->text(), QStringLiteral("Trois"));
    }

    void motsSoulignes()
    {
        // Category 2's table is empty, which the window still accepts.
        FenetreAssocie *f = lance({ecran({"Un", "Deux"}, {"<un petit> lapin", ""})});
        QVERIFY(f);
        // The item becomes three labels: the underlined part, then another label, then "lapin "
        // not underlined.
        QCOMPARE(f->EtiqMot.size(), 3);
        QCOMPARE(f->EtiqMot[0]->text(), QStringLiteral("un petit"));
        QVERIFY(f->EtiqMot[0]->font().underline());
        QVERIFY(!f->EtiqMot[2]->font().underline());
        QCOMPARE(f->EtiqMot[2]->text(), QStringLiteral("lapin "));
        // The underlined part comes first on the same line.
        QVERIFY(f->EtiqMot[0]->geometry().right() < f->EtiqMot[2]->geometry().left());
        QCOMPARE(f->EtiqMot[0]->y(), f->EtiqMot[2]->y());
        // in the list the entry keeps its marks; a screen reader hears it without them
        QTest::mouseClick(f->Btn_Ajout[0], Qt::LeftButton);
        QCOMPARE(entrees(f->Liste_items[0]), QStringList{"<un petit> lapin"});
        QCOMPARE(f->Liste_items[0]->item(0)->data(Qt::AccessibleTextRole).toString(), QStringLiteral("un petit lapin"));
        // After the check, the entry's spoken text carries the check mark but still no marks.
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QCOMPARE(f->Liste_items[0]->item(0)->data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("=> un petit lapin"));
    }

    // The item on show is one focus stop: its frame goes round all its words
    // and hides none of their letters; a blank word is never a stop.
    void cadreFocusSurLElement()
    {
        FenetreAssocie *f = lance({ecran({"Un", "Deux"}, {"<un> lapin", "le livre"})});
        QVERIFY(f);
        // The window must be active for the focus and its frame to show.
        fond->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fond));
        auto *cadre = f->findChild<CadreFocus *>();
        QVERIFY(cadre);
        // Two rounds, one for each item on show.
        for (int tour = 0; tour < 2; ++tour) {
            QTRY_VERIFY(f->EtiqMot.first()->hasFocus());
            QTRY_VERIFY(cadre->isVisible());
            const QImage avec = f->grab().toImage();
            cadre->hide();
            // The same window is grabbed with and without the frame; the words' pixels must be
            // equal, so the frame hides none of their letters.
            const QImage sans = f->grab().toImage();
            cadre->show();
            for (EtiqElement *m : f->EtiqMot) {
                QVERIFY2(m->text().trimmed().isEmpty() ? m->focusPolicy() == Qt::NoFocus : true,
                         "a blank word takes the focus");
                const QRect r = m->geometry().intersected(f->rect());
                QVERIFY2(avec.copy(r) == sans.copy(r),
                         qPrintable(QStringLiteral("covered by the focus frame: ") + m->text()));
            }
            // Tab leaves the item for the categories at once
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(!f->EtiqMot.contains(qobject_cast<EtiqElement *>(QApplication::focusWidget())));
            // Placing the item brings the next one on show for the second round.
            QTest::mouseClick(f->Btn_Ajout[0], Qt::LeftButton);
        }
    }

    // A caption is shown whole in its button, in both layouts (wrapped or smaller).
    void legendesEntieres_data()
    {
        QTest::addColumn<bool>("colonnes");
        QTest::newRow("lignes") << false;
        QTest::newRow("colonnes") << true;
    }
    void legendesEntieres()
    {
        QFETCH(bool, colonnes);
        const QStringList libelles{"Commence par une voyelle", "Commence par une consonne", "Anticonstitutionnellement",
                                   "Nom"};
        FenetreAssocie *f = lance({ecran(libelles, {"a", "b", "c", "d"},
                                         colonnes ? "<Flag.DispositionVerticale>1</Flag.DispositionVerticale>" : "")});
        QVERIFY(f);
        for (int i = 0; i < 4; ++i) {
            QToolButton *b = f->Btn_Ajout[i];
            // The caption may be wrapped, but joined back it is the whole caption.
            QCOMPARE(b->text().split(u'\n').join(u' '), libelles[i]);
            const QFontMetrics fm(b->font());
            const QStringList lignes = b->text().split(u'\n');
            for (const QString &l : lignes)
                QVERIFY2(fm.horizontalAdvance(l) <= b->width() - 8, qPrintable(l));
            QVERIFY(int(lignes.size()) * fm.lineSpacing() <= b->height() - 4);
            QVERIFY(b->font().pointSizeF() >= 6);
        }
        // no picture in this kind: the enlarge button is never offered
        QVERIFY(!f->Btn_ZoomImage->isEnabled());
    }

    void solutionAvantDeCommencer()
    {
        FenetreAssocie *f = lance(
            {ecran({"Un", "Deux"}, {"a|b|a", "c"}, "<Flag.MontrerAvantDeCommencer>1</Flag.MontrerAvantDeCommencer>")});
        QVERIFY(f);
        QCOMPARE(entrees(f->Liste_items[0]), (QStringList{"a", "b"}));
        QCOMPARE(entrees(f->Liste_items[1]), QStringList{"c"});
        QVERIFY(f->Btn_Commencer->isVisible());
        QVERIFY(f->Btn_Commencer->hasFocus() || !f->isActiveWindow());
        QVERIFY(!f->EtiqMot.first()->isVisible());
        QVERIFY(!f->Btn_Ajout[0]->isEnabled());
        // the lists ignore clicks while the solution is shown
        QListWidget *l = f->Liste_items[0];
        // While the solution is shown, a click on an entry takes nothing back.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(0)).center());
        QCOMPARE(l->count(), 2);
        QTest::mouseClick(f->Btn_Commencer, Qt::LeftButton);
        // Starting empties the lists and puts the first item on show.
        QCOMPARE(l->count(), 0);
        QVERIFY(f->EtiqMot.first()->isVisible());
        QVERIFY(f->Btn_Ajout[0]->isEnabled());
    }

    void correctionApresLangueAuChat()
    {
        FenetreAssocie *f = lance({ecran({"Un", "Deux"}, {"a|b", "c"})});
        QVERIFY(f);
        // the item on show into category 2 (wrong unless it is c), then the give-up
        const QString place = courant(f);
        QTest::mouseClick(f->Btn_Ajout[1], Qt::LeftButton);
        // Giving up ends the screen with the correction shown.
        QTest::mouseClick(f->Btn_Passer, Qt::LeftButton);
        QVERIFY(f->Btn_Suite->isVisible());
        QVERIFY(!f->EtiqMot.first()->isVisible());
        const QString corrige = QStringLiteral("-------- CORRIGÉ ------");
        // Only "c" belongs to category 2; then it stays first and the correction follows it,
        // otherwise the correction comes before "c" and one wrong placement is counted.
        if (place == u"c") {
            QCOMPARE(entrees(f->Liste_items[0]), (QStringList{corrige, "=> a", "=> b"}));
            QCOMPARE(entrees(f->Liste_items[1]), (QStringList{"=> c", corrige}));
        } else {
            QCOMPARE(entrees(f->Liste_items[0]), (QStringList{corrige, "=> a", "=> b"}));
            QCOMPARE(entrees(f->Liste_items[1]), (QStringList{corrige, "=> c"}));
            QCOMPARE(f->Fn_Bilan().NbFauxEcran, 1);
        }
        // frozen: nothing is taken back any more
        QListWidget *l = f->Liste_items[0];
        // After the correction, a click on an entry changes nothing and nothing is on show.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(1)).center());
        QCOMPARE(l->count(), 3);
        QVERIFY(!f->Tri.Courant());
    }

    // The sample package played to "Terminer" as a pupil would: a wrong
    // placement taken back, a wrong one sent back by the check, a screen given
    // up after a wrong placement, the solution shown before the start of the
    // uncounted screen; the record as the main program reads it.
    void exempleJusquATerminer()
    {
        FenetreAssocie *f =
            lanceDossier(QStringLiteral(LX_DATA "/Volumes/Français/Cycles 2 et 3/Grammaire/Genre/masculin-féminin"));
        QVERIFY(f);
        // The first Suite leaves the rule's page for the first exercise screen.
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        // no picture to enlarge in this kind, after the rule's page either
        QVERIFY(!f->Btn_ZoomImage->isEnabled());
        // Masculine or feminine, in columns.
        QCOMPARE(f->Btn_Ajout[0]->text(), QStringLiteral("Masculin (un, le)"));
        QVERIFY(!f->Btn_Ajout[0]->icon().isNull());
        QVERIFY(f->Btn_Ajout[1]->icon().isNull());
        // Same top for both buttons: the categories are in columns.
        QVERIFY(f->Btn_Ajout[0]->y() == f->Btn_Ajout[1]->y());
        const QString premier = courant(f);
        const int bon = categorie(f, premier);
        QVERIFY(bon >= 0);
        // With two categories, 1 − bon is always the wrong one.
        QTest::mouseClick(f->Btn_Ajout[1 - bon], Qt::LeftButton); // wrong...
        QListWidget *l = f->Liste_items[1 - bon];
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(l->item(0)).center());
        QCOMPARE(courant(f), premier); // ...taken back
        QTest::mouseClick(f->Btn_Ajout[bon], Qt::LeftButton);
        const QString faux = courant(f); // this one goes wrong
        // The next item is put in the wrong category and left there.
        QTest::mouseClick(f->Btn_Ajout[1 - categorie(f, faux)], Qt::LeftButton);
        // Every remaining item goes where its table says.
        while (f->Tri.Courant())
            QTest::mouseClick(f->Btn_Ajout[categorie(f, courant(f))], Qt::LeftButton);
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        // The check sends back only the wrong item.
        QCOMPARE(courant(f), faux);
        const QString libelleFaux = f->Libelles[1 - categorie(f, faux)];
        QTest::mouseClick(f->Btn_Ajout[categorie(f, faux)], Qt::LeftButton);
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        QVERIFY(f->Btn_Suite->isVisible());
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        // Three families in rows: one wrong placement, then the give-up.
        QCOMPARE(f->Btn_Ajout[2]->text(), QStringLiteral("Adjectifs"));
        // Same left edge for the first and third buttons: the three categories are in rows.
        QVERIFY(f->Btn_Ajout[0]->x() == f->Btn_Ajout[2]->x());
        const QString egare = courant(f);
        // The category after the right one, wrapping round three, is always wrong.
        const int ou = (categorie(f, egare) + 1) % 3;
        const QString libelleEgare = f->Libelles[ou];
        QTest::mouseClick(f->Btn_Ajout[ou], Qt::LeftButton);
        QTest::mouseClick(f->Btn_Passer, Qt::LeftButton);
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
        // Not counted: the solution first, then everything right.
        QVERIFY(f->Btn_Commencer->isVisible());
        QCOMPARE(entrees(f->Liste_items[1]), (QStringList{"les vélos", "des filles"}));
        QTest::mouseClick(f->Btn_Commencer, Qt::LeftButton);
        while (f->Tri.Courant())
            QTest::mouseClick(f->Btn_Ajout[categorie(f, courant(f))], Qt::LeftButton);
        QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
        // On the last screen Suite is tagged "Terminer".
        QCOMPARE(f->Btn_Suite->property("Tag").toString(), QStringLiteral("Terminer"));
        QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);

        const QString record = Fn_RecordLisible(Fn_ChargeScript(Fn_CheminLancementTest()));
        QString attendu = QStringLiteral("[EXE.NATURE]Association\n"
                                         "[BILAN.NB_PAGES_COMPTABILISEES]2\n[BILAN.NB_ITEMS]19\n[BILAN.NB_JUSTES]6\n["
                                         "BILAN.NB_AIDES]0\n[BILAN.NB_FAUX]2\n"
                                         "[BILAN.SCORE]042\n");
        // Each total line must appear, ended by a line break, in any order.
        for (const QString &ligne : attendu.split(u'\n', Qt::SkipEmptyParts))
            QVERIFY2(record.contains(ligne + u'\n'), qPrintable(ligne + QStringLiteral(" not in\n") + record));
        const QStringList rapport{
            QStringLiteral("Page n° 2\\i  - Range chaque nom"),
            // the items as the pupil saw them, without their marks
            QStringLiteral(" ===> Erreur sur :\\cf1  [%1] : %2\\cf0\\par ¬").arg(libelleFaux, Fn_TexteVu(faux)),
            QStringLiteral("A trouver : 6 - Trouvés : 6 - Erreurs : 1\\par ¬"),
            QStringLiteral(" ===> Erreur sur :\\cf1  [%1] : %2\\cf0\\par ¬").arg(libelleEgare, Fn_TexteVu(egare)),
            QStringLiteral(" ===> Oubli sur :\\cf1   - maison - chien - crayon - courir - chanter - manger - petit - "
                           "joli - rapide\\cf0\\par ¬"),
            QStringLiteral(" ===> \\cf1  Abandon sur cette feuille\\cf0\\par ¬"),
            QStringLiteral("A trouver : 9 - Trouvés : 0 - Erreurs : 1\\par ¬")};
        // The report lines must appear in this order: each is searched for from the end of the
        // previous match.
        qsizetype depuis = 0;
        for (const QString &ligne : rapport) {
            const qsizetype i = record.indexOf(ligne, depuis);
            QVERIFY2(i >= 0, qPrintable(QStringLiteral("missing, or out of order: ") + ligne + u'\n' + record));
            depuis = i + ligne.size();
        }
        QVERIFY(!record.contains(QStringLiteral("Entraînement")));
    }
};

// Runs the test class as the program's main.
QTEST_MAIN(AssocieFenetre)
#include "associe_fenetre.moc"
