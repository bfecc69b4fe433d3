/*
 * Runs the text-linking logic without a window. The exercise text becomes sentences cut at a bar.
 * Fn_DonneRelie draws two shuffled row orders, and Fn_GauchesDonne and Fn_DroitesDonne use them to
 * fill the left and right texts. Later the rows come back as RangeeRelie: Fn_JugeRelie grades
 * them, and on the final pass it chooses each missing ending. Fn_VerdictRelie turns that grading
 * into the shell's figures, report lists and end of screen.
 */
#include "exercises/relietexte/RelieTexte.h"
#include "exercise_shell/core/Exos.h"

PhraseRelie Fn_CoupePhrase(const QString &ligne)
{
    // The cut is at the first bar, and the bar itself goes into neither half: "a|b|c" gives "a"
    // and "b|c".
    const qsizetype barre = ligne.indexOf(u'|');
    if (barre < 0) return {ligne, QString()};
    return {ligne.left(barre), ligne.mid(barre + 1)};
}

QList<PhraseRelie> Fn_PhrasesRelieTexte(const QString &texte)
{
    QList<PhraseRelie> phrases;
    for (const QString &l : Fn_PhrasesRelie(texte)) {
        // The cap applies after blank and repeated lines are dropped, so the 101st distinct line
        // and later ones are lost.
        if (phrases.size() >= kPhrasesMax) break;
        phrases << Fn_CoupePhrase(l);
    }
    return phrases;
}

namespace
{
// The numbers 0..n-1 in the order of the shell's two-digit shuffle.
QList<int> Ordre(int n)
{
    QList<int> ordre;
    if (n <= 0) return ordre;
    // The shuffled list is read as consecutive two-character numbers, and an odd trailing
    // character is ignored.
    const QString liste = Fn_ListeMelangee(n - 1, 0);
    for (int k = 0; k + 1 < liste.size(); k += 2)
        ordre << liste.mid(k, 2).toInt();
    return ordre;
}

bool UneEgale(const QList<int> &a, const QList<int> &b)
{
    // Compares position by position over the shorter list, true as soon as one index holds the
    // same row in both.
    for (int i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] == b[i]) return true;
    return false;
}
}

DonneRelie Fn_DonneRelie(int n)
{
    DonneRelie d;
    // Out-of-range counts are clamped, so 150 deals 100 rows and a negative count deals none.
    n = std::clamp(n, 0, kPhrasesMax);
    d.fins = Ordre(n);
    d.debuts = Ordre(n);
    // Beginnings are redrawn until no sentence i has debuts[i] == fins[i]. With one sentence this
    // cannot hold, so the loop is skipped for n below 2.
    if (n >= 2)
        while (UneEgale(d.debuts, d.fins))
            d.debuts = Ordre(n);
    return d;
}

QStringList Fn_GauchesDonne(const QList<PhraseRelie> &phrases, const DonneRelie &d)
{
    // Starts with n empty texts; since debuts is a permutation, each slot is written once. With
    // debuts {1, 0}, sentence 0's beginning fills row 1.
    QStringList gauches(phrases.size());
    for (int i = 0; i < phrases.size() && i < d.debuts.size(); ++i)
        gauches[d.debuts[i]] = phrases[i].debut;
    return gauches;
}

QStringList Fn_DroitesDonne(const QList<PhraseRelie> &phrases, const DonneRelie &d)
{
    QStringList droites(phrases.size());
    for (int i = 0; i < phrases.size() && i < d.fins.size(); ++i)
        droites[d.fins[i]] = phrases[i].fin;
    return droites;
}

bool Fn_ToutAccroche(const QList<RangeeRelie> &rangees)
{
    // An empty screen returns false, so a check is never offered without rows.
    if (rangees.isEmpty()) return false;
    for (const RangeeRelie &r : rangees)
        if (!r.accrochee) return false;
    return true;
}

bool Fn_FormePhrase(const QList<PhraseRelie> &phrases, const QString &gauche, const QString &droite)
{
    // Both halves must match exactly, spaces included: "Le chat" does not match "Le chat ".
    return phrases.contains(PhraseRelie{gauche, droite});
}

namespace
{
// The sentence a row shows, taken once: the first one of the two texts not
// yet taken by another row, or the first one when all are.
int Prend(const QList<PhraseRelie> &phrases, QList<int> &prises, const QString &gauche, const QString *droite)
{
    // Only sentences whose beginning matches, and whose ending too when droite is given, are
    // considered. The first untaken match wins, else the first match. The chosen sentence's count
    // goes up, and -1 means nothing matched.
    int premiere = -1;
    for (int k = 0; k < phrases.size(); ++k) {
        if (phrases[k].debut != gauche || (droite && phrases[k].fin != *droite)) continue;
        if (premiere < 0) premiere = k;
        if (prises[k] == 0) {
            premiere = k;
            break;
        }
    }
    if (premiere >= 0) ++prises[premiere];
    return premiere;
}
}

JugementRelie Fn_JugeRelie(const QList<PhraseRelie> &phrases, const QList<RangeeRelie> &rangees, bool final)
{
    JugementRelie j;
    const int n = int(rangees.size());
    j.issues = QList<IssueRangee>(n, IssueRangee::Rien);
    j.corrections = QStringList(n);
    QList<bool> trouvee(n, false);
    for (int i = 0; i < n; ++i) {
        const RangeeRelie &r = rangees[i];
        // Rows validated earlier stay Rien and are not counted again.
        if (r.trouvee) {
            trouvee[i] = true;
            continue;
        }
        // An unhooked row stays Rien on an ordinary check.
        if (!r.accrochee) continue;
        if (Fn_FormePhrase(phrases, r.gauche, r.droite)) {
            j.issues[i] = IssueRangee::Juste;
            trouvee[i] = true;
            ++j.justes;
        } else {
            j.issues[i] = IssueRangee::Faux;
            // The two texts are joined with no separator, as in "Le chat aboie.".
            j.erreurs << r.gauche + r.droite;
            ++j.faux;
        }
    }
    // An ordinary check stops here with every correction empty.
    if (!final) return j;
    // Each row left gets the ending of a sentence of its beginning that no
    // other row shows, so that two equal beginnings end differently.
    QList<int> prises(phrases.size(), 0);
    // Validated rows reserve their sentences first, so no correction can hand out an ending
    // already on screen.
    for (int i = 0; i < n; ++i)
        if (trouvee[i]) Prend(phrases, prises, rangees[i].gauche, &rangees[i].droite);
    for (int i = 0; i < n; ++i) {
        if (trouvee[i]) continue;
        // Only the beginning is matched. If it matches no sentence, the row keeps its own right
        // text as its correction.
        const int k = Prend(phrases, prises, rangees[i].gauche, nullptr);
        j.corrections[i] = k >= 0 ? phrases[k].fin : rangees[i].droite;
        // A wrong hooked row already counted one fault above; this adds a second.
        j.issues[i] = j.issues[i] == IssueRangee::Faux ? IssueRangee::FauxCorrigee : IssueRangee::Corrigee;
        j.oublis << rangees[i].gauche + j.corrections[i];
        ++j.faux;
    }
    return j;
}

Verdict Fn_VerdictRelie(const JugementRelie &j, bool final, int justesEcran, int nbRangees)
{
    Verdict v;
    v.justes = j.justes;
    v.faux = j.faux;
    v.listes << ListeRapport{QStringLiteral(" ===> Erreur sur :"), j.erreurs, true};
    if (final) {
        // the give-up line goes between the errors and the corrections
        v.listes << ListeRapport{QStringLiteral(" ===> Oublis sur :"), j.oublis, true};
        v.placeAbandon = 1;
    }
    // The screen ends at the final check, or once earlier plus new validations reach the row
    // count: 2 before and 1 now, with 3 rows, ends it.
    v.fini = final || justesEcran + j.justes >= nbRangees;
    v.notation = Notation::Ecart;
    return v;
}
