#pragma once
// Small writer for the suite's ISO-8859-1 XML files: bytes in Latin-1,
// "&amp; &lt; &gt; &quot;" escaped, characters above 0xFF written as
// character references (&#338;). Lines end with CR LF.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Text or attribute value escaped and encoded. Characters XML 1.0 cannot
// carry at all (control characters other than tab, LF, CR) are dropped.
QByteArray Fn_EchappeXmlLatin1(const QString &texte);

class EcrivainXmlLatin1
{
public:
    // `declaration` is what goes between "<?xml " and "?>".
    explicit EcrivainXmlLatin1(const QString &declaration = QStringLiteral("version=\"1.0\" encoding=\"ISO-8859-1\""));
    void Ouvre(const QString &nom, const QList<QPair<QString, QString>> &attributs = {});
    void Element(const QString &nom, const QString &texte);
    void Ferme();
    // The document; open elements are closed first.
    QByteArray Octets();

private:
    void Indente();
    QByteArray m_octets;
    QStringList m_ouverts;
};
