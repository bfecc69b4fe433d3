#include "exercise_shell/core/Exos.h"
#include "common/core/Hasard.h"

#include <vector>

namespace
{
// One pass: as many times as the text has characters, a random token moves to
// the front. The tokens move as numbers between slots: the text's tokens start
// in the last slots, and the i-th move puts its token in the free slot just
// before those of the moves made earlier. The token of rank k is found through
// a Fenwick tree of the slots in use, so a pass costs (characters + tokens) x
// log instead of characters x length, with the same draws and the same result.
QString Passe(const QString &texte, int largeur, int n)
{
    const qsizetype coups = texte.size();
    const qsizetype places = coups + n;
    std::vector<int> jeton(size_t(places), -1);
    std::vector<int> arbre(size_t(places) + 1, 0);
    const auto ajoute = [&](qsizetype place, int d) {
        for (qsizetype i = place + 1; i <= places; i += i & -i)
            arbre[size_t(i)] += d;
    };
    qsizetype haut = 1;
    while (haut * 2 <= places)
        haut *= 2;
    const auto deRang = [&](int k) { // the place of the token of rank k (0-based)
        qsizetype place = 0;
        int reste = k + 1;
        for (qsizetype pas = haut; pas > 0; pas /= 2)
            if (place + pas <= places && arbre[size_t(place + pas)] < reste) {
                place += pas;
                reste -= arbre[size_t(place)];
            }
        return place;
    };
    for (int t = 0; t < n; ++t) {
        jeton[size_t(coups + t)] = t;
        ajoute(coups + t, 1);
    }
    for (qsizetype i = 0; i < coups; ++i) {
        int k = int(Fn_Rnd() * n);
        if (k >= n) k = n - 1;
        const qsizetype place = deRang(k);
        const qsizetype devant = coups - 1 - i;
        jeton[size_t(devant)] = jeton[size_t(place)];
        jeton[size_t(place)] = -1;
        ajoute(place, -1);
        ajoute(devant, 1);
    }
    QString resultat;
    resultat.reserve(texte.size());
    for (const int t : jeton)
        if (t >= 0) resultat += QStringView(texte).mid(qsizetype(t) * largeur, largeur);
    // Characters past the last whole token never move.
    resultat += QStringView(texte).mid(qsizetype(n) * largeur);
    return resultat;
}
}

QString Fn_Melange(const QString &texte, int largeur)
{
    if (largeur <= 0) return texte;
    const int n = int(texte.size()) / largeur;
    if (n <= 0) return texte;
    QString resultat = Passe(texte, largeur, n);
    if (n <= 2) return resultat;
    for (int passes = 1; passes < 31; ++passes) {
        bool enPlace = false;
        for (int k = 0; k < n && !enPlace; ++k)
            enPlace = resultat.mid(qsizetype(k) * largeur, largeur) == texte.mid(qsizetype(k) * largeur, largeur);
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
    return Fn_Melange(liste, 2);
}

QString Fn_SansAccent(const QString &texte)
{
    QString t = texte;
    const struct {
        const char16_t *de;
        char16_t vers;
    } table[] = {{u"àâ", u'a'}, {u"éèê", u'e'}, {u"îï", u'i'}, {u"ô", u'o'}, {u"ûü", u'u'}, {u"ç", u'c'}};
    for (const auto &r : table)
        for (const char16_t *c = r.de; *c; ++c)
            t.replace(QChar(*c), QChar(r.vers));
    return t;
}
