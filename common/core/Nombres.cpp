#include "common/core/Nombres.h"

#include <algorithm>
#include <cmath>
#include <limits>

double Fn_Val(const QString &texte)
{
    int i = 0;
    const int n = int(texte.size());
    while (i < n && (texte[i] == u' ' || texte[i] == u'\t' || texte[i] == u'\r' || texte[i] == u'\n'))
        ++i;
    const int debut = i;
    if (i < n && (texte[i] == u'-' || texte[i] == u'+')) ++i;
    bool chiffre = false;
    while (i < n && texte[i].isDigit() && texte[i].unicode() < 128) {
        ++i;
        chiffre = true;
    }
    if (i < n && texte[i] == u'.') {
        ++i;
        while (i < n && texte[i].isDigit() && texte[i].unicode() < 128) {
            ++i;
            chiffre = true;
        }
    }
    if (!chiffre) return 0;
    bool ok = false;
    const double v = texte.mid(debut, i - debut).toDouble(&ok);
    return ok ? v : 0;
}

bool Fn_Flag(const QString &texte) { return Fn_Val(texte) != 0; }

int Fn_Entier(const QString &texte) { return Fn_EnInt(Fn_ArrondiBancaire(Fn_Val(texte))); }

int Fn_EnInt(long long x)
{
    return int(std::clamp<long long>(x, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

namespace
{
// A whole double as a long long: beyond the type's range it stops at its
// bounds, and what is not a number reads 0 (the cast alone is undefined there).
long long borne(double x)
{
    if (std::isnan(x)) return 0;
    // 2^63 is exactly representable; every double below it converts safely.
    constexpr double limite = 9223372036854775808.0;
    if (x >= limite) return std::numeric_limits<long long>::max();
    if (x < -limite) return std::numeric_limits<long long>::min();
    return static_cast<long long>(x);
}
}

long long Fn_ArrondiBancaire(double x)
{
    return borne(std::nearbyint(x)); // default FE_TONEAREST: halves to even
}

long long Fn_ArrondiLoinDeZero(double x) { return borne(std::round(x)); }

long long Fn_ArrondiSuperieur(double x) { return borne(std::floor(x + 0.5)); }
