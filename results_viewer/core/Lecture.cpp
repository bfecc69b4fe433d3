/*
 * Reads stored results as bytes, a block of 1 MiB at a time, and extracts key values from a line's
 * Windows-1252 bytes. It also converts between date texts and day numbers, and formats numbers for
 * display. Fn_ParcourtLignes hands each line to the caller as a view into its own buffer, so that
 * view is valid only during the call. Fn_Format and Fn_FormatSimple both write the shortest
 * decimal form with std::to_chars. arrondiEcrit then rounds that text, so rounding follows the
 * written digits rather than the binary value.
 */
#include "results_viewer/core/Lecture.h"

#include "common/core/FichiersResultats.h"
#include "common/core/Cp1252.h"
#include "common/core/FicGestion.h"
#include "common/core/Script.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <cmath>

bool Fn_ParcourtLignes(const QString &chemin, const std::function<bool(QByteArrayView)> &ligne)
{
    QFile f(chemin);
    if (!Fn_OuvreSansLien(f, QIODevice::ReadOnly)) return false;
    constexpr qint64 kBloc = 1 << 20;
    QByteArray tampon;
    // Room for two blocks: the unfinished line kept from the previous block, always below
    // kLigneMax, plus the block now read.
    tampon.reserve(kBloc * 2);
    bool coupee = false; // the rest of a line longer than kLigneMax is skipped
    for (;;) {
        const qsizetype avant = tampon.size();
        tampon.resize(avant + kBloc);
        const qint64 lus = f.read(tampon.data() + avant, kBloc);
        // The buffer is shrunk to what was actually read; a read error (−1) counts as the end of
        // the file.
        tampon.resize(avant + qMax<qint64>(lus, 0));
        const bool fin = lus <= 0;
        const char *d = tampon.constData();
        const qsizetype n = tampon.size();
        qsizetype debut = 0;
        for (qsizetype i = debut; i < n; ++i) {
            if (d[i] != '\n' && d[i] != '\r') continue;
            // CR LF gives an empty line between them, skipped like any other
            if (!coupee && i > debut && !ligne(QByteArrayView(d + debut, qMin(i - debut, kLigneMax)))) return true;
            coupee = false;
            debut = i + 1;
        }
        if (fin) {
            // A last line without an end mark is still passed; its return value no longer matters.
            if (!coupee && debut < n) ligne(QByteArrayView(d + debut, qMin(n - debut, kLigneMax)));
            return true;
        }
        // Only the unfinished line stays. If it has already reached kLigneMax, its first kLigneMax
        // bytes are passed now and the rest is dropped up to the next end mark. This keeps the
        // buffer bounded.
        tampon.remove(0, debut);
        if (tampon.size() >= kLigneMax) {
            if (!coupee && !ligne(QByteArrayView(tampon.constData(), kLigneMax))) return true;
            coupee = true;
            tampon.clear();
        }
    }
}

QByteArrayView Fn_ValeurBrute(QByteArrayView ligne, QByteArrayView cle)
{
    return Fn_ValeurApresCle(ligne, cle, char(kMarqueSaut));
}

QString Fn_Valeur(QByteArrayView ligne, const QString &cle)
{
    return Cp1252::decode(Fn_ValeurBrute(ligne, Cp1252::encode(cle)).toByteArray());
}

Enregistrement Enregistrement::DeTexte(const QString &brut) { return Enregistrement(Cp1252::encode(brut)); }

QString Enregistrement::Brut() const { return Cp1252::decode(m_ligne); }

long long Fn_JourDeDate(const QString &date)
{
    const QString t = date.trimmed();
    // Year, month and day are taken by position, for example "yyyy-mm-dd" gives characters 1–4,
    // 6–7 and the last two. The separators are not checked.
    if (t.size() < 10) return -1;
    bool a = false, m = false, j = false;
    const int annee = t.left(4).toInt(&a), mois = t.mid(5, 2).toInt(&m), jourMois = t.right(2).toInt(&j);
    if (!a || !m || !j) return -1;
    return Fn_JourDeDate(QDate(annee, mois, jourMois));
}

QString Fn_DateEnLettres(long long jour)
{
    return QLocale(QLocale::French, QLocale::France).toString(Fn_DateDeJour(jour), QStringLiteral("dd MMMM yyyy"));
}

QString Fn_DateChiffres(long long jour) { return Fn_DateDeJour(jour).toString(QStringLiteral("dd/MM/yyyy")); }

bool Fn_NombreStocke(QByteArrayView texte, double &valeur)
{
    QByteArray t = texte.trimmed().toByteArray();
    if (t.isEmpty()) return false;
    // A comma is read as the decimal sign, so " 8,5 " gives 8.5. A sign, an exponent or a lone "."
    // are refused; "5." and ".5" are accepted.
    t.replace(',', '.');
    int points = 0;
    for (char c : t) {
        if (c == '.')
            ++points;
        else if (c < '0' || c > '9')
            return false;
    }
    if (points > 1 || t == ".") return false;
    bool ok = false;
    valeur = t.toDouble(&ok);
    return ok;
}

namespace
{
// Rounds the decimal writing of a number to `decimales`, halves away from zero.
QString arrondiEcrit(const char *debut, const char *fin, int entiers, int decimales, QChar decimal)
{
    std::string s(debut, fin);
    bool negatif = false;
    if (!s.empty() && s[0] == '-') {
        negatif = true;
        s.erase(0, 1);
    }
    // shortest writing may use an exponent: expand it
    if (s.find('e') != std::string::npos) {
        char tampon[64];
        std::snprintf(tampon, sizeof tampon, "%.17f", std::stod(s));
        s = tampon;
    }
    std::string entier = s, fraction;
    if (const auto p = s.find('.'); p != std::string::npos) {
        entier = s.substr(0, p);
        fraction = s.substr(p + 1);
    }
    // Only the first dropped digit decides. With "8.125" and 2 decimals that digit is 5, so "812"
    // becomes "813", giving 8.13.
    const bool monte = int(fraction.size()) > decimales && fraction[size_t(decimales)] >= '5';
    fraction.resize(size_t(decimales), '0');
    std::string chiffres = entier + fraction;
    if (monte) {
        int i = int(chiffres.size()) - 1;
        for (; i >= 0; --i) {
            if (chiffres[size_t(i)] == '9') {
                chiffres[size_t(i)] = '0';
            } else {
                ++chiffres[size_t(i)];
                break;
            }
        }
        // The carry runs through the nines: "9.995" gives "999", then "1000", so the integer part
        // gains a digit and becomes "10", with "00" after the sign.
        if (i < 0) chiffres.insert(chiffres.begin(), '1');
    }
    entier = chiffres.substr(0, chiffres.size() - size_t(decimales));
    fraction = chiffres.substr(chiffres.size() - size_t(decimales));
    while (entier.size() > 1 && entier[0] == '0')
        entier.erase(0, 1);
    // With entiers 0, a value below 1 has no integer digit: 0.5 with 2 decimals gives ".50".
    if (entier == "0" && entiers == 0) entier.clear();
    while (int(entier.size()) < entiers)
        entier.insert(entier.begin(), '0');
    // The minus is dropped when every kept digit is zero: −0.001 with 2 decimals gives "0.00".
    const bool zero = chiffres.find_first_not_of('0') == std::string::npos;
    QString r = QString::fromLatin1(entier.c_str());
    if (decimales > 0) r += decimal + QString::fromLatin1(fraction.c_str());
    return (negatif && !zero ? QStringLiteral("-") : QString()) + r;
}
}

QString Fn_Format(double valeur, int entiers, int decimales, QChar decimal)
{
    // NaN and infinities are shown as 0.
    if (!std::isfinite(valeur)) valeur = 0;
    char tampon[64];
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    return arrondiEcrit(tampon, r.ptr, entiers, decimales, decimal);
}

QString Fn_FormatSimple(float valeur, int entiers, int decimales, QChar decimal)
{
    if (!std::isfinite(valeur)) valeur = 0;
    char tampon[64];
    // to_chars on the float gives the float's own shortest digits, so 0.1f is written "0.1", not
    // the longer expansion of its double value.
    const auto r = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    return arrondiEcrit(tampon, r.ptr, entiers, decimales, decimal);
}

QChar Fn_SigneDecimal()
{
    const QString s = QLocale().decimalPoint();
    // Falls back to a point when the locale gives no decimal sign.
    return s.isEmpty() ? QLatin1Char('.') : s.front();
}
