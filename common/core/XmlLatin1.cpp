/*
 * Produces Latin-1 XML bytes. Fn_EchappeXmlLatin1 escapes and encodes each text or attribute
 * value. EcrivainXmlLatin1 appends the declaration, elements and closing tags to one byte buffer,
 * keeping a stack of open element names that sets the indentation and lets Octets close what is
 * still open.
 */
#include "common/core/XmlLatin1.h"

QByteArray Fn_EchappeXmlLatin1(const QString &texte)
{
    QByteArray r;
    r.reserve(texte.size());
    // Works on code points, so a character outside the BMP written as a surrogate pair becomes one
    // reference. "é" (0xE9) stays one byte, while "Œ" (0x152) becomes "&#338;".
    for (const char32_t c : texte.toUcs4()) {
        switch (c) {
        case U'&':
            r += "&amp;";
            continue;
        case U'<':
            r += "&lt;";
            continue;
        case U'>':
            r += "&gt;";
            continue;
        case U'"':
            r += "&quot;";
            continue;
        case U'\r':
            r += "&#13;";
            continue; // kept through the reader's line-end rule
        default:
            break;
        }
        const bool permis = c == U'\t' || c == U'\n' || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD) ||
                            (c >= 0x10000 && c <= 0x10FFFF);
        if (!permis) continue;
        if (c <= 0xFF)
            r += char(uchar(c));
        else
            r += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return r;
}

EcrivainXmlLatin1::EcrivainXmlLatin1(const QString &declaration)
{
    // The declaration, like element and attribute names, is converted with toLatin1 and never
    // escaped; these must be plain ASCII XML text.
    m_octets = "<?xml " + declaration.toLatin1() + "?>\r\n";
}

// Two spaces per element still open, so a child of the root is indented by two.
void EcrivainXmlLatin1::Indente() { m_octets += QByteArray(2 * m_ouverts.size(), ' '); }

void EcrivainXmlLatin1::Ouvre(const QString &nom, const QList<QPair<QString, QString>> &attributs)
{
    Indente();
    m_octets += '<' + nom.toLatin1();
    for (const auto &a : attributs)
        m_octets += ' ' + a.first.toLatin1() + "=\"" + Fn_EchappeXmlLatin1(a.second) + '"';
    m_octets += ">\r\n";
    m_ouverts.append(nom);
}

void EcrivainXmlLatin1::Element(const QString &nom, const QString &texte)
{
    Indente();
    const QByteArray n = nom.toLatin1();
    m_octets += '<' + n + '>' + Fn_EchappeXmlLatin1(texte) + "</" + n + ">\r\n";
}

void EcrivainXmlLatin1::Ferme()
{
    if (m_ouverts.isEmpty()) return;
    // The most recently opened element is closed; on an empty stack nothing is written.
    const QString nom = m_ouverts.takeLast();
    Indente();
    m_octets += "</" + nom.toLatin1() + ">\r\n";
}

QByteArray EcrivainXmlLatin1::Octets()
{
    // After this the stack is empty, so a second call returns the same bytes.
    while (!m_ouverts.isEmpty())
        Ferme();
    return m_octets;
}
