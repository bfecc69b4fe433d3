/*
 * Converts between Windows-1252 bytes and Qt characters one for one, so decode and encode keep the
 * length. Only the 0x80..0x9F block goes through kBloc80; every other byte has the same number as
 * its character.
 */
#include "common/core/Cp1252.h"

namespace
{
// 0x80..0x9F of Windows-1252; 0 marks the five undefined bytes.
const char16_t kBloc80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                              0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                              0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}

namespace Cp1252
{

QChar caractere(int c)
{
    // Only the low byte counts: -1 becomes 0xFF, and 0x141 becomes 0x41.
    c &= 0xFF;
    if (c >= 0x80 && c <= 0x9F && kBloc80[c - 0x80]) return QChar(kBloc80[c - 0x80]);
    return QChar(char16_t(c));
}

int code(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    if (u >= 0x80 && u <= 0x9F) // undefined bytes kept as they were read
        return kBloc80[u - 0x80] ? -1 : u;
    // Reached only for characters at 0x100 or above, so the table's zero entries can never match.
    for (int i = 0; i < 32; ++i)
        if (kBloc80[i] == u) return 0x80 + i;
    return -1;
}

QString decode(const QByteArray &octets)
{
    QString s;
    s.resize(octets.size());
    QChar *d = s.data();
    for (qsizetype i = 0; i < octets.size(); ++i)
        d[i] = caractere(uchar(octets[i]));
    return s;
}

QByteArray encode(const QString &texte)
{
    QByteArray b;
    b.resize(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const int c = code(texte[i]);
        // A character with no code becomes '?', so encoding then decoding does not always give
        // back the original text.
        b[i] = c < 0 ? '?' : char(c);
    }
    return b;
}

} // namespace Cp1252
