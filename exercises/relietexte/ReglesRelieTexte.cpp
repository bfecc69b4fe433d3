/*
 * Reads the text-linking screen's field and checks what it holds. Fn_PhrasesRelie turns the
 * exercise text into its sentence lines, which both the checker here and the cutting in
 * RelieTexte.cpp use.
 */
#include "exercises/relietexte/ReglesRelieTexte.h"
#include "exercise_shell/core/Paquet.h"

QStringList Fn_PhrasesRelie(const QString &texte)
{
    QStringList phrases;
    // CR is removed before splitting on LF. Blank is judged after trimming, but each line is kept
    // and compared untrimmed, so "a|1" and "a|1 " both stay.
    for (const QString &l : QString(texte).remove(u'\r').split(u'\n'))
        if (!l.trimmed().isEmpty() && !phrases.contains(l)) phrases << l;
    return phrases;
}

bool EcranRelieTexte::LitChamp(const QString &nom, const QString &valeur)
{
    // Any other field name returns false, and this screen leaves it unread.
    if (nom != u"Texte.Exercice") return false;
    TexteExercice = Fn_TexteExercice(valeur);
    return true;
}

void Fn_VerifieEcranRelieTexte(const EcranRelieTexte &e, const EcranCommun &, Constats &c)
{
    const QStringList phrases = Fn_PhrasesRelie(e.TexteExercice);
    // Too many sentences is an error; fewer than two, or a line without a bar, only a warning.
    if (phrases.size() > kPhrasesMax)
        c.Erreur(QStringLiteral("Texte.Exercice : %1 phrases ; un écran en contient au plus %2.")
                     .arg(phrases.size())
                     .arg(kPhrasesMax));
    if (phrases.size() < 2) c.Avertit(QStringLiteral("Texte.Exercice : moins de deux phrases à relier."));
    for (const QString &p : phrases)
        if (!p.contains(u'|'))
            c.Avertit(QStringLiteral("Texte.Exercice : « %1 » : « | » manque entre le début et la fin de la phrase "
                                     "(la fin sera vide).")
                          .arg(p.trimmed()));
}
