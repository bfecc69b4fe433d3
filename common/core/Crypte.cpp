/*
 * Scrambles text with a repeating key and writes it as uppercase hexadecimal, and reverses that.
 * Fn_Crypte puts a random salt, a third of the key's length, in front of the text, runs
 * Fn_Brouille and writes two hex digits per character. Fn_Decrypte trims the input, reads the
 * digits back, runs the same Fn_Brouille, which undoes itself, and drops the salt. The salt
 * generator is shared: a nonzero seed from Fn_GraineCrypte makes the salt repeatable, otherwise
 * each Fn_Crypte reseeds it from the clock.
 */
#include "common/core/Crypte.h"
#include "common/core/Cp1252.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace
{
std::mt19937 &generateurSel()
{
    static std::mt19937 g;
    return g;
}
bool &graineFixe()
{
    static bool b = false;
    return b;
}

int codeDe(QChar c)
{
    const int v = Cp1252::code(c);
    return v < 0 ? '?' : v;
}

// Integer division: a key of 7 gives 2, and a key of 8 gives 3.
int longueurSel(const QString &cle)
{
    // The key's length divided by 3, rounded to the nearest whole number.
    return int((cle.size() + 1) / 3);
}

int chiffreHexa(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}
}

// A seed of 0 still seeds the generator but leaves graineFixe false, so the next Fn_Crypte reseeds
// from the clock anyway.
void Fn_GraineCrypte(unsigned graine)
{
    graineFixe() = graine != 0;
    generateurSel().seed(graine);
}

// XORs each character's code with a mask for its position and with the key's characters in turn,
// starting again at the first. Applying the same XOR twice cancels it, so running this again with
// the same key restores the text. The mask is 254 at position 1, 255 at position 255 and 254 again
// at 256. With an empty key only the position mask applies.
QString Fn_Brouille(const QString &texte, const QString &cle)
{
    QString r;
    r.resize(texte.size());
    int i = 0;
    for (qsizetype j = 1; j <= texte.size(); ++j) {
        int k = 0;
        if (!cle.isEmpty()) {
            ++i;
            if (i > cle.size()) i = 1;
            k = codeDe(cle[i - 1]);
        }
        // Every term is at most 255, so c stays within one byte; characters outside the code page
        // are counted as '?'.
        const int c = codeDe(texte[j - 1]) ^ (255 - int(j % 255)) ^ k;
        r[j - 1] = Cp1252::caractere(c & 0xFF);
    }
    return r;
}

QString Fn_Crypte(const QString &texte, const QString &cle)
{
    // Text made only of spaces, or empty, gives an empty result and uses no salt.
    if (std::all_of(texte.begin(), texte.end(), [](QChar c) { return c == QLatin1Char(' '); })) return QString();
    if (!graineFixe()) generateurSel().seed(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    QString sel;
    for (int n = longueurSel(cle); n > 0; --n)
        sel += Cp1252::caractere(32 + int(std::lround(u(generateurSel()) * 91)));
    const QString brouille = Fn_Brouille(sel + texte, cle);
    static const char hexa[] = "0123456789ABCDEF";
    QString r;
    r.reserve(brouille.size() * 2);
    for (const QChar c : brouille) {
        const int v = codeDe(c);
        r += QLatin1Char(hexa[v >> 4]);
        r += QLatin1Char(hexa[v & 15]);
    }
    return r;
}

QString Fn_Decrypte(const QString &hexa, const QString &cle)
{
    QString h = hexa;
    // Trims spaces and then one trailing CRLF, repeating until none is left: " AB\r\n \r\n"
    // becomes "AB".
    for (;;) {
        qsizetype a = 0, b = h.size();
        while (a < b && h[a] == QLatin1Char(' '))
            ++a;
        while (b > a && h[b - 1] == QLatin1Char(' '))
            --b;
        h = h.mid(a, b - a);
        if (h.endsWith(QStringLiteral("\r\n")))
            h.chop(2);
        else
            break;
    }
    // Empty or odd-length input, or any non-hex digit, gives an empty string; lowercase digits are
    // accepted.
    if (h.isEmpty() || h.size() % 2 != 0) return QString();
    QString octets;
    octets.reserve(h.size() / 2);
    for (qsizetype i = 0; i < h.size(); i += 2) {
        const int hi = chiffreHexa(h[i]), lo = chiffreHexa(h[i + 1]);
        if (hi < 0 || lo < 0) return QString(); // not a scrambled text
        octets += Cp1252::caractere(hi * 16 + lo);
    }
    // The same key is needed both to undo the XOR and to know how many salt characters to drop.
    return Fn_Brouille(octets, cle).mid(longueurSel(cle));
}
