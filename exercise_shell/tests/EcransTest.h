#pragma once
// A kind's window started on screens written by a test: the screens zipped as
// a package in `dossier`, the handoff file written, the module started.
#include "exercise_shell/ui/Fond.h"
#include "exercise_shell/ui/Module.h"
#include "exercise_shell/tests/PaquetTest.h"
#include <QPointer>

template <class Fenetre>
Fenetre *Fn_LanceEcrans(QPointer<Fond> &fond, const QString &dossier, const QList<QByteArray> &ecrans,
                        const QString &titre)
{
    const QString zip = dossier + QStringLiteral("/exo.zip");
    EcritZip(zip, {{QStringLiteral("Lx_Exercice.xml"), Fn_DocumentExercice(ecrans, false, false, true)},
                   {QStringLiteral("Meta.xml"), Fn_MetaXml(titre)}});
    fond = DemarreModule(EcritLancement(zip), [] { return new Fenetre; });
    return fond ? fond->template findChild<Fenetre *>() : nullptr;
}
