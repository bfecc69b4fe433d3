/*
 * Checks sound playback with a short silent wave file created once in the temporary folder. Timers
 * measure waited against asynchronous playing, a button shows that input given during a waited
 * sound is dropped, and the sound channel's file and volume state are read back. The whole test
 * case is skipped when no audio output is available. Each test sets SonActif itself and turns it
 * off at the end, so the global switch does not carry over into the next test.
 */
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Son.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// A short silent mono wave file.
void wav(const QString &chemin, int ms)
{
    // At 22050 samples per second, 300 ms gives 6615 samples of 16 bits each, so 13230 data bytes.
    const quint32 freq = 22050, n = freq * ms / 1000, donnees = n * 2;
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 header bytes that follow plus the
    // data.
    s << quint32(36 + donnees);
    s.writeRawData("WAVEfmt ", 8);
    // Format chunk: 16 bytes long, PCM, one channel, the sample rate, bytes per second (rate × 2),
    // a block of 2 bytes, and 16 bits per sample.
    s << quint32(16) << quint16(1) << quint16(1) << freq << quint32(freq * 2) << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << donnees;
    // Zero samples make the sound silent.
    b.append(QByteArray(int(donnees), '\0'));
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(b);
}
}

class TestSon : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
private slots:
    void initTestCase()
    {
        // Skipping in initTestCase skips every test of this class.
        if (!Fn_AudioDisponible()) QSKIP("no audio device, even the dummy one");
        wav(dir.filePath(QStringLiteral("court.wav")), 300);
    }

    void attenteOuNon()
    {
        const QString f = dir.filePath(QStringLiteral("court.wav"));
        SonActif = true;
        QElapsedTimer t;
        t.start();
        JoueSonWav(f, SON_ATTENDRE);
        // The 300 ms file must block for at least 250 ms, a margin below its length; the elapsed
        // time is printed on failure.
        QVERIFY2(t.elapsed() >= 250, qPrintable(QString::number(t.elapsed())));
        t.restart();
        JoueSonWav(f, SON_ASYNCHRONE);
        // The asynchronous call must return long before the sound ends.
        QVERIFY(t.elapsed() < 150);
        SonActif = false;
        t.restart();
        JoueSonWav(f, SON_ATTENDRE); // sounds off: nothing plays, nothing waits
        QVERIFY(t.elapsed() < 100);
        // A missing file, with sounds off, must simply return.
        JoueSonWav(dir.filePath(QStringLiteral("absent.wav")), SON_ATTENDRE);
    }

    // While a waited sound plays the pointer is busy, and a click on a button
    // then is dropped: it does not act after the sound either.
    void attenteOccupeeSansSaisie()
    {
        SonActif = true;
        QPushButton bouton(QStringLiteral("Vérifier"));
        bouton.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bouton));
        int clics = 0;
        connect(&bouton, &QPushButton::clicked, [&clics] { ++clics; });
        int pointeur = -1;
        // Fires 100 ms into the 300 ms waited sound to record the override cursor and send a click
        // and a Space press to the button.
        QTimer::singleShot(100, [&] {
            if (const QCursor *c = QGuiApplication::overrideCursor()) pointeur = c->shape();
            QTest::mouseClick(&bouton, Qt::LeftButton);
            QTest::keyClick(&bouton, Qt::Key_Space);
        });
        JoueSonWav(dir.filePath(QStringLiteral("court.wav")), SON_ATTENDRE);
        QCOMPARE(pointeur, int(Qt::WaitCursor));
        // Delivers any events still queued after the sound, so a deferred click would be counted
        // before the check.
        QCoreApplication::processEvents();
        QCOMPARE(clics, 0);
        // The busy pointer is gone once the sound has ended.
        QVERIFY(!QGuiApplication::overrideCursor());
        QTest::mouseClick(&bouton, Qt::LeftButton); // after the sound, it answers again
        QCOMPARE(clics, 1);
        SonActif = false;
    }

    void canal()
    {
        const QString f = dir.filePath(QStringLiteral("court.wav"));
        // A missing file is refused and leaves the channel idle.
        QVERIFY(!CanalSon::JoueSon(dir.filePath(QStringLiteral("absent.mp3")), 50, 50));
        QVERIFY(!CanalSon::EnCours());
        QVERIFY(CanalSon::JoueSon(f, 100, 0));
        QVERIFY(CanalSon::EnCours());
        QCOMPARE(CanalSon::FichierCourant(), f);
        QCOMPARE(CanalSon::VolumeGauche(), 100);
        QCOMPARE(CanalSon::VolumeDroit(), 0);
        // Out of range: that ear keeps what it had.
        QVERIFY(CanalSon::JoueSon(f, 150, 30));
        QCOMPARE(CanalSon::VolumeGauche(), 100);
        QCOMPARE(CanalSon::VolumeDroit(), 30);
        // Closing stops playback and clears the current file name.
        CanalSon::Ferme();
        QVERIFY(!CanalSon::EnCours());
        QCOMPARE(CanalSon::FichierCourant(), QString());
    }
};

QTEST_MAIN(TestSon)
#include "tst_son.moc"
