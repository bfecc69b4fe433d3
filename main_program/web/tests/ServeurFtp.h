#pragma once
// A throwaway FTP server for one test: its own folder, account and free port
// on 127.0.0.1; stopped when the object goes.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

struct ServeurFtp {
    QTemporaryDir racine;
    QProcess processus;
    QString utilisateur = QStringLiteral("ecole");
    QString motPasse = QStringLiteral("Jetable-") + QString::number(QRandomGenerator::global()->generate() % 100000);
    int port = 0;

    bool demarre(bool lent = false)
    {
        processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processus.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(LX_SERVEUR_FTP), racine.path(), utilisateur, motPasse,
                         lent ? QStringLiteral("lent") : QStringLiteral("normal")});
        if (!processus.waitForStarted(5000))
            return false;
        QByteArray ligne;
        QElapsedTimer t;
        t.start();
        while (!ligne.contains('\n') && t.elapsed() < 10000) {
            processus.waitForReadyRead(200);
            ligne += processus.readAllStandardOutput();
        }
        if (!ligne.startsWith("PORT "))
            return false;
        port = ligne.mid(5).trimmed().toInt();
        return port > 0;
    }
    ~ServeurFtp()
    {
        processus.closeWriteChannel();   // the server stops when its input closes
        if (!processus.waitForFinished(3000)) {
            processus.kill();
            processus.waitForFinished(3000);
        }
    }
    QString hote() const { return QStringLiteral("127.0.0.1:") + QString::number(port); }
    QString chemin(const QString &relatif) const { return racine.path() + QLatin1Char('/') + relatif; }
    void depose(const QString &relatif, const QByteArray &octets) const
    {
        QDir().mkpath(QFileInfo(chemin(relatif)).path());
        QFile f(chemin(relatif));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
};
