/*
 * Answers whether a list of findings holds any error, and checks the grouping marks of an exercise
 * text. Opening and closing marks are scanned left to right with at most one group open at a time;
 * every irregular mark adds a warning to the given Constats and only properly matched groups are
 * counted.
 */
#include "exercises/regles/Regles.h"

bool Fn_ADesErreurs(const QList<Constat> &constats)
{
    for (const Constat &c : constats)
        if (c.gravite == Constat::Erreur) return true;
    return false;
}

QMap<QChar, int> Fn_VerifieMarques(const QString &texte, const QMap<QChar, QChar> &paires, Constats &c)
{
    const QString ou = QStringLiteral("Texte.Exercice : ");
    QMap<QChar, int> nb;
    QChar ouverte; // null when outside a group
    int debut = 0;
    // Reverse map from closing to opening mark; if two openings share a closing mark, QMap
    // iterates keys in order, so the opening with the greater key is kept.
    QMap<QChar, QChar> fermantes;
    for (auto it = paires.cbegin(); it != paires.cend(); ++it)
        fermantes.insert(it.value(), it.key());
    // Example with paires {'[':']'} and "a[b]c[": the group at 2–4 gives nb['['] = 1, then the '['
    // at position 6 is still open at the end and is warned about; positions in messages are
    // 1-based.
    for (int i = 0; i < texte.size(); ++i) {
        const QChar m = texte.at(i);
        if (paires.contains(m)) {
            // The earlier group is dropped uncounted; the new mark becomes the open one.
            if (!ouverte.isNull())
                c.Avertit(ou + QStringLiteral("« %1 » (position %2) est ouvert avant que « %3 » (position %4) "
                                              "soit refermé.")
                                   .arg(m)
                                   .arg(i + 1)
                                   .arg(ouverte)
                                   .arg(debut + 1));
            ouverte = m;
            debut = i;
        } else if (fermantes.contains(m)) {
            if (ouverte.isNull())
                c.Avertit(
                    ou +
                    QStringLiteral("« %1 » (position %2) ferme un groupe qui n'a pas été ouvert.").arg(m).arg(i + 1));
            else if (fermantes.value(m) != ouverte)
                c.Avertit(ou + QStringLiteral("« %1 » (position %2) referme « %3 » (position %4) : "
                                              "les marques ne correspondent pas.")
                                   .arg(m)
                                   .arg(i + 1)
                                   .arg(ouverte)
                                   .arg(debut + 1));
            else
                nb[ouverte] += 1;
            // Any closing mark ends the group, matched or not, so a mismatch is warned about but
            // never counted.
            ouverte = QChar();
        }
    }
    if (!ouverte.isNull())
        c.Avertit(ou + QStringLiteral("« %1 » (position %2) n'est jamais refermé.").arg(ouverte).arg(debut + 1));
    return nb;
}
