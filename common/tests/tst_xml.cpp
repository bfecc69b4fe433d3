// The suite's one XML loader: nesting depth checked before the tree is built.
#include "common/core/LectureXml.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
QByteArray imbrique(int niveaux, const QByteArray &nom = "a")
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n" + QByteArray("<" + nom + ">").repeated(niveaux) +
           "\xe9" + QByteArray("</" + nom + ">").repeated(niveaux);
}
}

class TestXml : public QObject
{
    Q_OBJECT
private slots:
    void profondeur_data()
    {
        QTest::addColumn<int>("niveaux");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("un") << 1 << true;
        // Exactly the limit is accepted, and one level more is refused.
        QTest::newRow("limite") << kProfondeurXmlMax << true;
        QTest::newRow("au-delà") << kProfondeurXmlMax + 1 << false;
        // 200000 levels must also be refused within the two-second bound checked in profondeur.
        QTest::newRow("200 000") << 200000 << false;
    }
    void profondeur()
    {
        QFETCH(int, niveaux);
        QFETCH(bool, accepte);
        QDomDocument doc;
        QString message;
        int ligne = -1, colonne = -1;
        QElapsedTimer montre;
        montre.start();
        QCOMPARE(Fn_ChargeXml(imbrique(niveaux), doc, &message, &ligne, &colonne), accepte);
        QVERIFY2(montre.elapsed() < 2000, qPrintable(QString::number(montre.elapsed())));
        if (accepte) {
            QDomElement e = doc.documentElement();
            // Walks niveaux − 1 steps down from the root to the innermost element.
            for (int i = 1; i < niveaux; ++i)
                e = e.firstChildElement();
            QCOMPARE(e.text(), QStringLiteral("é")); // the declared encoding is honoured
        } else {
            // A refused document leaves no root element, and the message must contain the limit
            // phrase; the reported line is 2 because all elements follow the declaration's line.
            QVERIFY(doc.documentElement().isNull());
            QVERIFY2(message.contains(QStringLiteral("plus de 64 niveaux")), qPrintable(message));
            QCOMPARE(ligne, 2);
        }
    }

    // Syntax faults are told with their place, as the tree builder tells them;
    // a prefix without a namespace declaration is no fault.
    void fautes()
    {
        QDomDocument doc;
        QString message;
        int ligne = 0, colonne = 0;
        QVERIFY(!Fn_ChargeXml("<a>\n<b></a>", doc, &message, &ligne, &colonne));
        QVERIFY(!message.isEmpty());
        QCOMPARE(ligne, 2);
        // The message and position arguments may be left out.
        QVERIFY(Fn_ChargeXml("<Lexorama><rdf:RDF><dc:title>T</dc:title></rdf:RDF></Lexorama>", doc));
        QCOMPARE(doc.documentElement().firstChildElement().tagName(), QStringLiteral("rdf:RDF"));
    }

    void fichier()
    {
        QTemporaryDir d;
        QDomDocument doc;
        // A missing file and an empty path both fail.
        QVERIFY(!Fn_ChargeFichierXml(d.filePath(QStringLiteral("absent.xml")), doc));
        QVERIFY(!Fn_ChargeFichierXml(QString(), doc));
        QFile f(d.filePath(QStringLiteral("p.xml")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(imbrique(100));
        f.close();
        // 100 levels are refused when read from a file too.
        QVERIFY(!Fn_ChargeFichierXml(f.fileName(), doc));
        // Reopening with WriteOnly truncates the file before the shallow document is written.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(imbrique(3, "Exercice"));
        f.close();
        QVERIFY(Fn_ChargeFichierXml(f.fileName(), doc));
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Exercice"));
    }
};

QTEST_MAIN(TestXml)
#include "tst_xml.moc"
