/*
 * Orders and places the label pool, lays out the text line by line, and judges the gaps.
 * Fn_JugeTrous gives each TrouSaisi an issue and counts it, and Fn_VerdictTrous turns those counts
 * into the shell's Verdict. Fn_TrousRemplis decides whether the check can be offered. ErreursPile
 * keeps each wrong gap-word pair across checks until Vide clears it.
 */
#include "exercises/trous/Trous.h"
#include <QHash>
#include "exercise_shell/core/Exos.h"
#include "exercise_shell/core/Typographie.h"
#include <cmath>

QList<int> Fn_OrdreEtiquettes(int n)
{
    // Tokens of two digits as long as they suffice, more for a bigger pool.
    const int largeur = std::max(2, int(QString::number(std::max(0, n - 1)).size()));
    QString liste;
    for (int i = 0; i < n; ++i)
        liste += QString::number(i).rightJustified(largeur, u'0');
    liste = Fn_Melange(Fn_Melange(liste, largeur), largeur);
    QList<int> ordre;
    for (int i = 0; i < n; ++i)
        ordre << liste.mid(qsizetype(i) * largeur, largeur).toInt();
    return ordre;
}

PoolPlace Fn_PlaceEtiquettes(const QStringList &mots, const QList<int> &largeurs, int hauteur, int haut,
                             int largeurFenetre, bool pile)
{
    PoolPlace p;
    // The row pitch is the label height plus 40 twips.
    const int rang = hauteur + 40;
    int x = kMargeTrous, y = haut;
    p.basEtiquettes = haut;
    QHash<QString, int> premiers; // where each word is first met
    for (int i = 0; i < mots.size(); ++i) {
        const int avant = premiers.contains(mots[i]) ? premiers.value(mots[i]) : -1;
        premiers.insert(mots[i], avant >= 0 ? avant : i);
        // A repeated word gets the first one's place and does not move x, so with {"et", "est",
        // "et"} the third lies on the first.
        if (avant >= 0) {
            p.positions << p.positions[avant];
            continue;
        }
        // A label wraps once its right edge reaches the right margin.
        if (x + largeurs[i] >= largeurFenetre - kMargeTrous) {
            x = kMargeTrous;
            y += rang;
        }
        p.positions << QPoint(x, y);
        p.basEtiquettes = std::max(p.basEtiquettes, y);
        if (pile)
            p.largeurMax = std::max(p.largeurMax, largeurs[i]);
        else
            x += int(std::lround(largeurs[i] + hauteur / 3.0));
    }
    return p;
}

// For 180: 180 + lround(22.5) = 180 + 23 = 203.
int Fn_PasLigne(int hauteurTrou) { return hauteurTrou + int(std::lround(hauteurTrou / 8.0)); }

QList<QPoint> Fn_PlaceTexte(const QList<MorceauTrous> &morceaux, const QList<int> &largeurs,
                            const QList<int> &largeursTest, const PageTrous &page)
{
    QList<QPoint> positions;
    int y = page.haut;
    int x = kMargeTrous;
    auto nouvelleLigne = [&] {
        x = kMargeTrous;
        // Once a line's top passes the picture's top minus one pitch, the line starts 100 twips
        // right of the picture.
        if (page.imageVisible && y > page.image.top() - page.pas) x = page.image.left() + page.image.width() + 100;
    };
    for (int i = 0; i < morceaux.size(); ++i) {
        const MorceauTrous &m = morceaux[i];
        // a word goes to the next line past the right margin's last 100 twips,
        // a gap past the margin
        const int limite = page.largeurFenetre - (m.trou ? kMargeTrous : 100);
        // The wrap test uses the test width, but x below advances by the placed width.
        if (x + largeursTest[i] > limite) {
            y += page.pas;
            nouvelleLigne();
        }
        positions << QPoint(x, y);
        x += largeurs[i];
        if (m.finLigne) {
            // A line break adds 40 twips more than a wrap.
            y += page.pas + 40;
            nouvelleLigne();
        }
    }
    return positions;
}

bool Fn_TrouJuste(const QString &saisie, const QString &attendu, bool accents, bool majuscules)
{
    ToleranceSaisie t;
    t.ligatures = true; // œ and æ cannot be blamed on a pupil's keyboard
    t.accents = accents;
    t.majuscules = majuscules;
    t.espaces = false; // the answers are compared trimmed, inner spaces as written
    return Fn_ReponseEgale(saisie.trimmed(), attendu.trimmed(), t);
}

bool Fn_TrousRemplis(const QList<TrouSaisi> &trous)
{
    for (const TrouSaisi &t : trous)
        if (!t.valide && !t.attendu.isEmpty() && t.saisie.trimmed().isEmpty()) return false;
    return true;
}

JugementTrous Fn_JugeTrous(const QList<TrouSaisi> &trous, bool final, bool accents, bool majuscules)
{
    JugementTrous j;
    for (const TrouSaisi &t : trous) {
        IssueTrou issue = IssueTrou::Rien;
        const bool vide = t.saisie.trimmed().isEmpty();
        // The cases are tried in this order: validated, empty with an answer, right or empty with
        // nothing expected, wrong. In an ordinary check, an empty gap that expects an answer stays
        // Rien and counts neither way.
        if (t.valide) {
            issue = IssueTrou::Rien;
        } else if (vide && !t.attendu.isEmpty()) {
            if (final) {
                issue = IssueTrou::Oubli;
                j.oublis << t.attendu;
            }
        } else if (vide || Fn_TrouJuste(t.saisie, t.attendu, accents, majuscules)) {
            // right, or left empty where nothing is expected
            issue = IssueTrou::Juste;
        } else {
            issue = IssueTrou::Faux;
            j.erreurs << t.saisie;
        }
        if (issue == IssueTrou::Juste) ++j.justes;
        if (issue == IssueTrou::Faux || issue == IssueTrou::Oubli) ++j.faux;
        j.issues << issue;
    }
    return j;
}

Verdict Fn_VerdictTrous(const JugementTrous &j, bool final, int justesEcran, int nbTrous)
{
    Verdict v;
    v.justes = j.justes;
    v.faux = j.faux;
    v.listes << ListeRapport::Erreurs(j.erreurs);
    // Forgotten answers are listed only at the final correction.
    if (final) v.listes << ListeRapport::Oublis(j.oublis);
    // With 3 found before this check, 1 now and 4 gaps, 3 + 1 >= 4 ends the screen.
    v.fini = final || justesEcran + j.justes >= nbTrous;
    v.notation = final ? Notation::Correction : Notation::Ecart;
    return v;
}

bool ErreursPile::Note(int trou, const QString &mot)
{
    const QPair<int, QString> donne{trou, mot};
    // The first wrong pair is stored and gives false; the same gap and word again give true.
    if (m_vues.contains(donne)) return true;
    m_vues.insert(donne);
    return false;
}
