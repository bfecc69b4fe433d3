#include "fuzz/Commun.h"

#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

QByteArray Fn_Entree(const uint8_t *data, size_t taille)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(taille));
}

QList<QByteArray> Fn_Parties(const QByteArray &entree, int n)
{
    QList<QByteArray> parties;
    qsizetype debut = 0;
    while (parties.size() < n - 1) {
        const qsizetype i = entree.indexOf("\n==\n", debut);
        if (i < 0) break;
        parties << entree.mid(debut, i - debut);
        debut = i + 4;
    }
    parties << entree.mid(debut);
    while (parties.size() < n)
        parties << QByteArray();
    return parties;
}

QString EcritFichier(const QString &chemin, const QByteArray &octets)
{
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) Echec("fichier de travail impossible à écrire", chemin);
    f.write(octets);
    return chemin;
}

void Echec(const char *quoi, const QString &detail)
{
    std::fprintf(stderr, "%s : %s\n", quoi, qPrintable(detail));
    std::abort();
}

namespace
{
QTemporaryDir *g_dossier = nullptr;

// Where the scratch folder goes: in memory (tmpfs) when the system has one.
// On a disk every replaced file is written out at its rename, and the run
// then waits for the disk (ten times slower for the progress files).
QString racineTravail()
{
    const QFileInfo memoire(QStringLiteral("/dev/shm"));
    if (memoire.isDir() && memoire.isWritable()) return memoire.filePath();
    return QDir::tempPath();
}
}

QString DossierFuzz() { return g_dossier->path() + QLatin1Char('/'); }

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    static QApplication app(*argc, *argv);
    // Message boxes are modal: nobody would ever close one in a run. Every
    // message (the core helpers' ones included) is answered "OK" at once.
    DefinitRecepteurMessages([](IconeMessage, const QString &, const QString &, QMessageBox::StandardButtons) {
        return int(QMessageBox::Ok);
    });
    // Thousands of scratch files a second: waiting for the disk each time
    // would make the run crawl (the programs keep their fsync).
    Fn_EcrituresSansSynchronisation();
    g_dossier = new QTemporaryDir(racineTravail() + QStringLiteral("/lx-fuzz-XXXXXX"));
    if (!g_dossier->isValid()) Echec("dossier de travail impossible à créer", racineTravail());
    // One folder for the whole run, reused by every input, removed at the end.
    std::atexit([] { delete g_dossier; });
    const QString d = g_dossier->path();
    qputenv("HOME", QFile::encodeName(d + QStringLiteral("/home")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(d + QStringLiteral("/run")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(d + QStringLiteral("/home/.cache")));
    qputenv("XDG_DOCUMENTS_DIR", QFile::encodeName(d + QStringLiteral("/home/Documents")));
    for (const char *s : {"home/Documents", "run", "Lexorama/Programme/Modules"})
        QDir().mkpath(d + QLatin1Char('/') + QString::fromLatin1(s));
    QFile::setPermissions(d + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    PoseChemins(Fn_CheminsModules(d + QStringLiteral("/Lexorama/Programme/Modules/")));
    InitialiseEnvironnement();
    for (const QString &s :
         {Chemins().dossierVolumes + QStringLiteral("Progressions"), Chemins().dossierBilans, Chemins().dossierDroits,
          Chemins().dossierMembres, Chemins().dossierExpLoc, Chemins().dossierExpWeb, Chemins().dossierStatNat})
        QDir().mkpath(s);
    return 0;
}
