// The highlighting module as a real process, with a pupil who highlights the
// three words of a one-screen package: "a" yellow, "b" yellow, and leaves "c"
// (a trap) alone, then checks and ends with "Terminer". Everything else is the
// module itself: the handoff file read and deleted, the record written back.
#include "exercise_shell/ui/Exercice.h"
#include "exercises/surligne/FenetreSurligne.h"
#include "exercise_shell/ui/Fenetres.h"
#include "exercise_shell/ui/Fond.h"
#include "common/ui/GlobalLexorama.h"
#include "exercise_shell/ui/Module.h"
#include "common/ui/Plateforme.h"
#include <QApplication>
#include <QPushButton>
#include <QTest>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    DemarreProgramme(app, QStringLiteral("Lx_ExoSurligne"), false);
    InitialiseEnvironnement();
    DefinitDelaiApparition(0); // the scripted pupil clicks at once
    DefinitRepondeurDialogue([](const QString &, QWidget *) { return QStringLiteral("gauche"); });
    Fond *fond = DemarreModule(Fn_CheminLancement(app.arguments()), [] { return new FenetreSurligne; });
    if (!fond) return 2;
    auto *f = fond->findChild<FenetreSurligne *>();
    if (!f) return 3;
    // The pupil's name reached the title.
    if (!fond->windowTitle().contains(QStringLiteral("Dupont Jean")) &&
        !f->windowTitle().contains(QStringLiteral("Dupont Jean")))
        return 4;
    for (EtiqMotSurligne *m : f->Mots)
        if (m->text() == QLatin1String("a") || m->text() == QLatin1String("b")) QTest::mouseClick(m, Qt::LeftButton);
    QTest::mouseClick(f->Btn_Verifier, Qt::LeftButton);
    if (f->Btn_Suite->property("Tag").toString() != QLatin1String("Terminer")) return 5;
    QTest::mouseClick(f->Btn_Suite, Qt::LeftButton);
    QCoreApplication::processEvents();
    return 0;
}
