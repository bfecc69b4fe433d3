// Replays a fuzz target over kept inputs without libFuzzer: every file of the
// folders (or files) given, in name order. A failing input aborts the run.
// LX_REJOUE_TOURS=n replays them n times over (to measure the target's rate,
// printed at the end in inputs a second).
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t taille);

int main(int argc, char **argv)
{
    QStringList fichiers;
    for (int i = 1; i < argc; ++i) {
        const QString chemin = QFile::decodeName(argv[i]);
        if (QFileInfo(chemin).isDir()) {
            QDirIterator it(chemin, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                fichiers << it.next();
        } else {
            fichiers << chemin;
        }
    }
    fichiers.sort();
    LLVMFuzzerInitialize(&argc, &argv);
    const int tours = std::max(1, qEnvironmentVariableIntValue("LX_REJOUE_TOURS"));
    QElapsedTimer chrono;
    chrono.start();
    for (int tour = 0; tour < tours; ++tour)
        for (const QString &f : fichiers) {
            QFile entree(f);
            if (!entree.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "illisible : %s\n", qPrintable(f));
                return 1;
            }
            const QByteArray octets = entree.readAll();
            if (tour == 0) std::fprintf(stderr, "%s\n", qPrintable(f));
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(octets.constData()), size_t(octets.size()));
        }
    const double secondes = std::max<qint64>(chrono.elapsed(), 1) / 1000.0;
    const long long n = static_cast<long long>(fichiers.size()) * tours;
    std::printf("%lld entrées rejouées en %.1f s (%.0f entrées/s)\n", n, secondes, double(n) / secondes);
    return fichiers.isEmpty() ? 1 : 0;
}
