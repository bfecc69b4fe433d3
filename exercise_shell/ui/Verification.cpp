/*
 * Turns a Verdict into report lines and gives the short messages and outline colour of a check.
 * Fn_LignesVerdict walks `listes` in order, writes each non-empty list as one joined line or as a
 * heading plus one line per entry, and slips the give-up line in at `placeAbandon`. Each entry's
 * text goes through Fn_TexteRapport before it is written.
 */
#include "exercise_shell/ui/Verification.h"
#include "exercise_shell/ui/Bilan.h"

ListeRapport ListeRapport::Erreurs(const QStringList &entrees)
{
    return {QStringLiteral(" ===> Erreur sur :\\cf1  "), entrees};
}

ListeRapport ListeRapport::Oublis(const QStringList &entrees)
{
    return {QStringLiteral(" ===> Oubli sur :\\cf1  "), entrees};
}

QStringList Fn_LignesVerdict(const Verdict &v, bool abandon)
{
    QStringList lignes;
    // The loop runs one step past the last list so that the give-up line can go after them all.
    // With placeAbandon at -1 only i == listes.size() matches; with two lists and placeAbandon 1
    // it lands between them.
    for (int i = 0; i <= v.listes.size(); ++i) {
        const bool placeAbandon = v.placeAbandon < 0 ? i == v.listes.size() : i == v.placeAbandon;
        if (abandon && placeAbandon) lignes << kLigneAbandon;
        if (i == v.listes.size()) break;
        const ListeRapport &l = v.listes[i];
        // An empty list writes nothing, but a give-up line placed before it has already been
        // written.
        if (l.entrees.isEmpty()) continue;
        if (!l.uneLigneParEntree) {
            QStringList textes;
            for (const QString &e : l.entrees)
                textes << Fn_TexteRapport(e);
            lignes << l.entete + textes.join(QStringLiteral(" - ")) + QStringLiteral("\\cf0");
            continue;
        }
        lignes << l.entete;
        for (const QString &e : l.entrees)
            lignes << QStringLiteral(" \\cf1 ") + Fn_TexteRapport(e) + QStringLiteral("\\cf0");
    }
    return lignes;
}

// The number is written with its leading blank after "Il en reste ".
QString Fn_MessageReste(int restants)
{
    return QStringLiteral("Il en reste  ") + QString::number(restants) + QStringLiteral(" à trouver !");
}

QString Fn_MessageResteCourt(int restants)
{
    return QStringLiteral("Il en reste ") + QString::number(restants) + QStringLiteral(" à trouver");
}

QColor Fn_CouleurContour(Jingle son)
{
    switch (son) {
    case Jingle::Echec:
        return QColor(220, 0, 0);
    case Jingle::Reussi:
        return QColor(0, 170, 0);
    case Jingle::Possible:
        return QColor(245, 150, 0);
    // Aucun, Annule and Pointe fall here and get no outline.
    default:
        return QColor();
    }
}
