/*
 * Reads the number at the start of a text: leading blanks are skipped, then an optional sign,
 * ASCII digits and at most one decimal point, and anything else ends the number. Fn_Flag and
 * Fn_Entier build on that reading, and three rounding rules are given by name.
 */
#include "Nombres.h"

#include <cmath>

double Fn_Val(const QString &texte)
{
    int i = 0;
    const int n = int(texte.size());
    while (i < n && (texte[i] == u' ' || texte[i] == u'\t' || texte[i] == u'\r' || texte[i] == u'\n')) ++i;
    const int debut = i;
    if (i < n && (texte[i] == u'-' || texte[i] == u'+')) ++i;
    bool chiffre = false;
    // No exponent is read, so "1e5" gives 1.
    while (i < n && texte[i].isDigit() && texte[i].unicode() < 128) { ++i; chiffre = true; }
    if (i < n && texte[i] == u'.') {
        ++i;
        while (i < n && texte[i].isDigit() && texte[i].unicode() < 128) { ++i; chiffre = true; }
    }
    // A lone sign or a lone point gives 0.
    if (!chiffre) return 0;
    bool ok = false;
    const double v = texte.mid(debut, i - debut).toDouble(&ok);
    return ok ? v : 0;
}

bool Fn_Flag(const QString &texte)
{
    return Fn_Val(texte) != 0;
}

int Fn_Entier(const QString &texte)
{
    return int(Fn_ArrondiBancaire(Fn_Val(texte)));
}

long long Fn_ArrondiBancaire(double x)
{
    return static_cast<long long>(std::nearbyint(x));   // default FE_TONEAREST: halves to even
}

long long Fn_ArrondiLoinDeZero(double x)
{
    return static_cast<long long>(std::round(x));
}

long long Fn_ArrondiSuperieur(double x)
{
    return static_cast<long long>(std::floor(x + 0.5));
}
