// The sentence transformation module as a real process, played by a scripted
// pupil on the sample package "singulier-pluriel": the rule, the first
// sentence rewritten right at once, the second right after a wrong check, the
// page that does not count given up, then "Terminer". Everything else is the
// module itself: the handoff file read and deleted, the record written back.
#include "FenetreTransforme.h"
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
// The box's sentence replaced by the pupil's, key by key.
void recrit(FenetreTransforme *f, const QString &texte)
{
    f->Saisie_Phrase->setFocus();
    QTest::keyClick(f->Saisie_Phrase, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, f->Saisie_Phrase, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
void clique(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DemarreProgramme(app, QStringLiteral("Lx_ExoTransforme"), false);
    InitialiseEnvironnement();
    DefinitDélaiApparition(0);   // the scripted pupil clicks at once
    DefinitRepondeurDialogue([](const QString &, QWidget *) { return QStringLiteral("gauche"); });
    DefinitRecepteurMessages([](IconeMessage, const QString &, const QString &, QMessageBox::StandardButtons) {
        return int(QMessageBox::Ok);
    });
    Fond *fond = DemarreModule(Fn_CheminLancement(app.arguments()), [] { return new FenetreTransforme; });
    if (!fond) return 2;
    auto *f = fond->findChild<FenetreTransforme *>();
    if (!f) return 3;
    // 1: the rule
    clique(f->Btn_Suite);
    // 2: right at once
    recrit(f, QStringLiteral("Les chats noirs dorment."));
    clique(f->Btn_Vérifier);
    if (!f->Btn_Suite->isVisible()) return 4;
    clique(f->Btn_Suite);
    // 3: a wrong check, then right (punctuation tolerated)
    recrit(f, QStringLiteral("Des oiseau chantent dans l'arbre."));
    clique(f->Btn_Vérifier);
    if (f->Btn_Suite->isVisible()) return 5;
    recrit(f, QStringLiteral("Des oiseaux chantent dans les arbres"));
    clique(f->Btn_Vérifier);
    if (!f->Btn_Suite->isVisible()) return 6;
    clique(f->Btn_Suite);
    // 4: not counted, given up
    clique(f->Btn_Passer);
    if (f->Btn_Suite->property("Tag").toString() != QLatin1String("Terminer")) return 7;
    clique(f->Btn_Suite);
    QCoreApplication::processEvents();
    return 0;
}
