// The gap-fill module as a real process, played by a scripted pupil on the
// sample package "homophones-a-et": the explanation, the typed page and the
// dragged page right at the first check, the deck page (not counted) given
// up, then "Terminer". Everything else is the module itself: the handoff file
// read and deleted, the record written back.
#include "FenetreTrous.h"
#include "Fenetres.h"
#include "Fond.h"
#include "GlobalLexorama.h"
#include "MessageBox.h"
#include "Module.h"
#include "Plateforme.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {
void tape(QWidget *w, const QString &texte)
{
    w->setFocus();
    for (const QChar c : texte) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
void clique(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DemarreProgramme(app, QStringLiteral("Lx_ExoTrous"), false);
    InitialiseEnvironnement();
    DefinitDélaiApparition(0);   // the scripted pupil clicks at once
    DefinitRepondeurDialogue([](const QString &, QWidget *) { return QStringLiteral("gauche"); });
    DefinitRecepteurMessages([](IconeMessage, const QString &, const QString &, QMessageBox::StandardButtons) {
        return int(QMessageBox::Ok);
    });
    Fond *fond = DemarreModule(Fn_CheminLancement(app.arguments()), [] { return new FenetreTrous; });
    if (!fond) return 2;
    auto *f = fond->findChild<FenetreTrous *>();
    if (!f) return 3;
    // 1: the rule
    clique(f->Btn_Suite);
    // 2: typed
    const QStringList tapees{QStringLiteral("a"), QStringLiteral("à"), QStringLiteral("à"), QStringLiteral("A")};
    if (f->Trou.size() != tapees.size()) return 4;
    for (int i = 0; i < tapees.size(); ++i) tape(f->Trou[i], tapees[i]);
    clique(f->Btn_Vérifier);
    if (!f->Btn_Suite->isVisible()) return 5;
    clique(f->Btn_Suite);
    // 3: labels picked and dropped
    const QStringList posees{QStringLiteral("est"), QStringLiteral("et"), QStringLiteral("est"), QStringLiteral("et")};
    if (f->Trou.size() != posees.size()) return 6;
    for (int i = 0; i < posees.size(); ++i) {
        for (EtiqTrou *e : f->Etiquette)
            if (e->isVisible() && e->text() == posees[i]) {
                clique(e);
                break;
            }
        clique(f->Trou[i]);
    }
    clique(f->Btn_Vérifier);
    if (!f->Btn_Suite->isVisible()) return 7;
    clique(f->Btn_Suite);
    // 4: the deck, given up
    clique(f->Btn_Passer);
    if (f->Btn_Suite->property("Tag").toString() != QLatin1String("Terminer")) return 8;
    clique(f->Btn_Suite);
    QCoreApplication::processEvents();
    return 0;
}
