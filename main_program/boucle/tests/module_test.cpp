// A stand-in exercise module for the loop's tests: it reads the handoff file
// named by its arguments, keeps a copy of it beside it ("<handoff>.recu"),
// deletes it as a module does, says its window shows (after LX_MODULE_FENETRE_MS
// milliseconds) when asked to, then does what LX_MODULE_MODE says:
//   "bilan"  writes the record of the file LX_MODULE_BILAN to the handoff path;
//   "rien"   ends without a record (the pupil left);
//   "plante" crashes after writing half a record.
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QStringList morceaux;
    for (int i = 1; i < argc; ++i)
        morceaux << QString::fromLocal8Bit(argv[i]);
    const QString echange = morceaux.join(QLatin1Char(' '));
    QFile entree(echange);
    if (!entree.open(QIODevice::ReadOnly)) return 2;
    const QByteArray lu = entree.readAll();
    entree.close();
    QFile copie(echange + QStringLiteral(".recu"));
    if (copie.open(QIODevice::WriteOnly)) copie.write(lu);
    copie.close();
    QFile::remove(echange);
    const QString signal = QString::fromLocal8Bit(qgetenv("LX_FENETRE_MONTREE"));
    if (!signal.isEmpty()) {
        QThread::msleep(qgetenv("LX_MODULE_FENETRE_MS").toUInt());
        QFile montre(signal);
        montre.open(QIODevice::WriteOnly);
        montre.close();
        QThread::msleep(300); // the window is on screen a moment
    }

    const QByteArray mode = qgetenv("LX_MODULE_MODE");
    if (mode == "rien") return 0;
    QFile bilan(QString::fromLocal8Bit(qgetenv("LX_MODULE_BILAN")));
    if (!bilan.open(QIODevice::ReadOnly)) return 3;
    const QByteArray record = bilan.readAll();
    QFile sortie(echange);
    if (!sortie.open(QIODevice::WriteOnly)) return 4;
    if (mode == "plante") {
        sortie.write(record.left(record.size() / 2));
        sortie.flush();
        std::abort();
    }
    sortie.write(record);
    return 0;
}
