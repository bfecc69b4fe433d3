// Replays a fuzz target over kept inputs without libFuzzer: every file of the
// folders (or files) given, in name order. A failing input aborts the run.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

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
    for (const QString &f : fichiers) {
        QFile entree(f);
        if (!entree.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "illisible : %s\n", qPrintable(f));
            return 1;
        }
        const QByteArray octets = entree.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(f));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(octets.constData()), size_t(octets.size()));
    }
    std::printf("%lld entrées rejouées\n", static_cast<long long>(fichiers.size()));
    return fichiers.isEmpty() ? 1 : 0;
}
