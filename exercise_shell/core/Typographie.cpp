/*
 * Folds away typography a keyboard cannot type before a typed answer is compared with the expected
 * one. Fn_PlieTypographie walks the text once, mapping apostrophes, quotes, blanks and hyphens to
 * plain characters and, on request, splitting ligatures. Both Fn_ReponseEgale overloads fold the
 * two sides the same way, then apply the kind's tolerances to both before an exact comparison.
 */
#include "exercise_shell/core/Typographie.h"
#include "exercise_shell/core/Exos.h"

namespace
{
// Blanks: the ASCII space, the no-break space, the narrow no-break space and the thin space.
bool blanc(QChar c) { return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2009); }

bool guillemetOuvrant(QChar c) { return c == QChar(0x00AB) || c == QChar(0x201C) || c == QChar(0x201E); }
bool guillemetFermant(QChar c) { return c == QChar(0x00BB) || c == QChar(0x201D) || c == QChar(0x201F); }

// Œ before a lower-case letter reads "Oe" (Œuvre / Oeuvre), otherwise "OE".
QString ligature(QChar c, QChar suivant)
{
    // suivant comes from the source text, so a soft hyphen after Œ, not the letter after it,
    // decides the case ("OE").
    const bool minuscule = suivant.isLower();
    switch (c.unicode()) {
    case 0x0153:
        return QStringLiteral("oe");
    case 0x00E6:
        return QStringLiteral("ae");
    case 0x0152:
        return minuscule ? QStringLiteral("Oe") : QStringLiteral("OE");
    case 0x00C6:
        return minuscule ? QStringLiteral("Ae") : QStringLiteral("AE");
    default:
        return QString(c);
    }
}
}

QString Fn_PlieTypographie(const QString &texte, bool ligatures)
{
    QString r;
    r.reserve(texte.size());
    for (int i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        const QChar suivant = i + 1 < texte.size() ? texte[i + 1] : QChar();
        if (c == QChar(0x2019) || c == QChar(0x2018) || c == QChar(0x02BC)) {
            r += u'\'';
        } else if (guillemetOuvrant(c)) {
            // « with its space, or " alone: the same quote
            r += u'"';
            // An opening quote gives a plain double quote and swallows the blanks after it.
            while (i + 1 < texte.size() && blanc(texte[i + 1]))
                ++i;
        } else if (guillemetFermant(c)) {
            // A closing quote drops the spaces already emitted before it, so "“ oui ”" folds like
            // "\"oui\"".
            while (!r.isEmpty() && r.back() == u' ')
                r.chop(1);
            r += u'"';
        } else if (blanc(c)) {
            // a space before a closing French quote belongs to the quote
            int j = i;
            while (j < texte.size() && blanc(texte[j]))
                ++j;
            // Only a run of blanks ending on » is skipped; any other run gives one ASCII space per
            // blank, keeping its length. "« oui »" thus folds to "\"oui\"".
            if (j < texte.size() && texte[j] == QChar(0x00BB)) {
                i = j - 1;
                continue;
            }
            for (; i < j; ++i)
                r += u' ';
            // i ends on the last blank so the loop's ++i lands on the next character.
            --i;
        } else if (c == QChar(0x2010) || c == QChar(0x2011) || c == QChar(0x2212)) {
            r += u'-';
        } else if (c == QChar(0x00AD)) {
            // soft hyphen: invisible
        } else if (ligatures) {
            r += ligature(c, suivant);
        } else {
            r += c;
        }
    }
    return r;
}

bool Fn_ReponseEgale(const QString &tape, const QString &attendu, bool ligatures, const ToleranceGenre &tolerances)
{
    // Both sides go through the same folding and tolerances, so callers pass raw texts.
    QString a = Fn_PlieTypographie(tape, ligatures);
    QString b = Fn_PlieTypographie(attendu, ligatures);
    if (tolerances) {
        a = tolerances(a);
        b = tolerances(b);
    }
    return a == b;
}

bool Fn_ReponseEgale(const QString &tape, const QString &attendu, const ToleranceSaisie &t)
{
    // The settings are copied into the lambda and applied in a fixed order: simplified() trims and
    // collapses blanks, then Fn_SansAccent, then lower-casing.
    return Fn_ReponseEgale(tape, attendu, t.ligatures, [t](const QString &texte) {
        QString s = texte;
        if (t.espaces) s = s.simplified();
        if (t.accents) s = Fn_SansAccent(s);
        if (t.majuscules) s = s.toLower();
        return s;
    });
}
