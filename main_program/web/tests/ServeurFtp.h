#pragma once
// A throwaway FTP server for one test: its own folder, account and free port
// on 127.0.0.1; stopped when the object goes. By default it requires TLS with
// a certificate made for it (for 127.0.0.1); `Clair` makes a server that
// cannot do TLS at all. Every command it receives is written to its journal.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A self-signed certificate for 127.0.0.1 and its key, made by openssl in `dossier`.
inline bool FabriqueCertificat(const QString &dossier, const QString &nom)
{
    QProcess openssl;
    openssl.setStandardOutputFile(QProcess::nullDevice());
    openssl.setStandardErrorFile(QProcess::nullDevice());
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), dossier + QLatin1Char('/') + nom + QStringLiteral(".key"),
                   QStringLiteral("-out"), dossier + QLatin1Char('/') + nom + QStringLiteral(".pem"),
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1")});
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0 &&
           QFile::exists(dossier + QLatin1Char('/') + nom + QStringLiteral(".pem"));
}

struct ServeurFtp {
    enum Mode { Tls, Clair };
    QTemporaryDir racine;
    QTemporaryDir prive; // certificate, key, journal: outside what the server serves
    QProcess processus;
    QString utilisateur = QStringLiteral("ecole");
    QString motPasse = QStringLiteral("Jetable-") + QString::number(QRandomGenerator::global()->generate() % 100000);
    int port = 0;

    bool demarre(bool lent = false, Mode mode = Tls)
    {
        QStringList args = {QStringLiteral(LX_SERVEUR_FTP),
                            racine.path(),
                            utilisateur,
                            motPasse,
                            lent ? QStringLiteral("lent") : QStringLiteral("normal"),
                            journal()};
        if (mode == Tls) {
            if (!FabriqueCertificat(prive.path(), QStringLiteral("serveur"))) return false;
            args << certificat() << prive.path() + QStringLiteral("/serveur.key");
        }
        processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processus.start(QStringLiteral("/usr/bin/python3"), args);
        if (!processus.waitForStarted(5000)) return false;
        QByteArray ligne;
        QElapsedTimer t;
        t.start();
        while (!ligne.contains('\n') && t.elapsed() < 10000) {
            processus.waitForReadyRead(200);
            ligne += processus.readAllStandardOutput();
        }
        if (!ligne.startsWith("PORT ")) return false;
        port = ligne.mid(5).trimmed().toInt();
        return port > 0;
    }
    ~ServeurFtp()
    {
        processus.closeWriteChannel(); // the server stops when its input closes
        if (!processus.waitForFinished(3000)) {
            processus.kill();
            processus.waitForFinished(3000);
        }
    }
    QString hote() const { return QStringLiteral("127.0.0.1:") + QString::number(port); }
    // The server's certificate (what a school pins in its settings).
    QString certificat() const { return prive.path() + QStringLiteral("/serveur.pem"); }
    QString journal() const { return prive.path() + QStringLiteral("/commandes.txt"); }
    // The commands received so far, in order.
    QStringList commandes() const
    {
        QFile f(journal());
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString chemin(const QString &relatif) const { return racine.path() + QLatin1Char('/') + relatif; }
    void depose(const QString &relatif, const QByteArray &octets) const
    {
        QDir().mkpath(QFileInfo(chemin(relatif)).path());
        QFile f(chemin(relatif));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
};
