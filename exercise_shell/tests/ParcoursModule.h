#pragma once
// A pupil's path through a sample progression to a kind's module: a scratch
// installation where a pilot program (the module played by a scripted pupil)
// stands as the module, and the sample package zipped where the progression
// names it. Used with the loop's test tools (main_program/boucle/tests).
#include "Outils.h"
#include "PaquetTest.h"
#include <QDirIterator>

// `pilote`: the pilot program; `module`: its name in the modules folder;
// `paquet`: the sample package's folder under `donnees`/Volumes.
inline void InstalleParcours(Installation &inst, const QString &pilote, const QString &module,
                             const QString &donnees, const QString &paquet)
{
    inst.prepare();
    const QString cible = Ch_DossierModules + module;
    QVERIFY(QFile::copy(pilote, cible));
    QFile::setPermissions(cible, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString sources = donnees + QStringLiteral("/Volumes/") + paquet;
    QList<QPair<QString, QByteArray>> membres;
    QDirIterator it(sources, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        membres.append({it.fileName(), f.readAll()});
    }
    QVERIFY(membres.size() >= 2);
    const QString zip = Ch_DossierVolumes + paquet + QStringLiteral(".zip");
    QDir().mkpath(QFileInfo(zip).path());
    QVERIFY(EcritZip(zip, membres));
}
