/*
 * Cuts a screen's sentence and intruder texts into their "/"-separated pieces, reads the screen's
 * two own fields and checks the screen. The check gives an error when the labels exceed
 * kEtiquettesMax, and warnings for a one-piece sentence and for empty pieces.
 */
#include "exercises/desordrephrase/ReglesDesordrePhrase.h"

QStringList Fn_DecoupeMorceaux(const QString &texte)
{
    QString reste = texte;
    // With the closing "/" added, every piece ends at a slash and the loop only goes on while a
    // slash remains, so indexOf never returns -1.
    if (!reste.endsWith(u'/')) reste += u'/';
    QStringList morceaux;
    for (;;) {
        const qsizetype barre = reste.indexOf(u'/');
        morceaux << reste.left(barre);
        reste = reste.mid(barre + 1);
        // A next piece only when more than one character remains.
        if (reste.size() <= 1) break;
    }
    return morceaux;
}

bool EcranDesordrePhrase::LitChamp(const QString &nom, const QString &valeur)
{
    if (nom == u"Texte.Exercice")
        TexteExercice = valeur;
    else if (nom == u"Texte.Intrus")
        TexteIntrus = valeur;
    else
        return false;
    return true;
}

void Fn_VerifieEcranDesordrePhrase(const EcranDesordrePhrase &e, const EcranCommun &, Constats &c)
{
    const QStringList morceaux = Fn_DecoupeMorceaux(e.TexteExercice);
    // An empty intruder text means no intruders, since cutting it would give one empty piece.
    const QStringList intrus = e.TexteIntrus.isEmpty() ? QStringList() : Fn_DecoupeMorceaux(e.TexteIntrus);
    if (morceaux.size() + intrus.size() > kEtiquettesMax)
        c.Erreur(QStringLiteral("%1 morceaux et intrus : un écran en contient au plus %2.")
                     .arg(morceaux.size() + intrus.size())
                     .arg(kEtiquettesMax));
    if (morceaux.size() < 2)
        c.Avertit(QStringLiteral("Texte.Exercice : un seul morceau (séparez les morceaux par « / »)."));
    for (int i = 0; i < morceaux.size(); ++i)
        if (morceaux.at(i).isEmpty())
            c.Avertit(QStringLiteral("Texte.Exercice : le morceau %1 est vide (deux « / » de suite) : son étiquette "
                                     "sera vide.")
                          .arg(i + 1));
}
