/*
 * Shuffles a string cut into tokens of equal width, such as the two-digit screen lists, and folds
 * French accents. Fn_Melange runs Passe once, then, for more than two tokens, repeats it while any
 * token sits at its starting place, for at most 30 more passes.
 */
#include "Exos.h"
#include "Hasard.h"

namespace {
// One pass: as many times as the text has characters, a random token moves to the front.
QString Passe(QString texte, int largeur, int n)
{
    // The number of moves is the length in characters, not tokens: "0102" gets four moves.
    for (int i = 0; i < texte.size(); ++i) {
        int k = int(Fn_Rnd() * n);
        // Capped so the product never picks past the last token.
        if (k >= n) k = n - 1;
        const QString jeton = texte.mid(k * largeur, largeur);
        texte.remove(k * largeur, largeur);
        texte.prepend(jeton);
    }
    return texte;
}
}

QString Fn_Melange(const QString &texte, int largeur)
{
    if (largeur <= 0) return texte;
    const int n = int(texte.size()) / largeur;
    if (n <= 0) return texte;
    QString resultat = Passe(texte, largeur, n);
    // With one or two tokens the single pass is kept, so the order may come back unchanged;
    // characters past the last full token stay at the end.
    if (n <= 2) return resultat;
    for (int passes = 1; passes < 31; ++passes) {
        bool enPlace = false;
        for (int k = 0; k < n && !enPlace; ++k)
            enPlace = resultat.mid(k * largeur, largeur) == texte.mid(k * largeur, largeur);
        if (!enPlace) break;
        resultat = Passe(resultat, largeur, n);
    }
    return resultat;
}

QString Fn_ListeMelangee(int dernier, int premier)
{
    QString liste;
    for (int i = premier; i <= dernier; ++i)
        liste += QString::number(i).rightJustified(2, QLatin1Char('0'));
    // Fn_ListeMelangee(5, 3) shuffles "030405": the first number comes second.
    return Fn_Melange(liste, 2);
}

QString Fn_SansAccent(const QString &texte)
{
    QString t = texte;
    // Only these lower-case letters are mapped, each replaced throughout; capitals pass unchanged.
    const struct { const char16_t *de; char16_t vers; } table[] = {
        {u"àâ", u'a'}, {u"éèê", u'e'}, {u"îï", u'i'}, {u"ô", u'o'}, {u"ûü", u'u'}, {u"ç", u'c'}};
    for (const auto &r : table)
        for (const char16_t *c = r.de; *c; ++c)
            t.replace(QChar(*c), QChar(r.vers));
    return t;
}
