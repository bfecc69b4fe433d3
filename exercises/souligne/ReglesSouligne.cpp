/*
 * Cuts an underlining exercise's text into tagged words, reads the screen's own fields, and warns
 * about pages and comment lines that could never work. Fn_VerifieEcranSouligne first checks that
 * the marks balance. It then cuts the text with Fn_DecoupeSouligne to count the "S" items. Finally
 * it checks each comment line's leading key, either against the same cut words or against the raw
 * text.
 */
#include "exercises/souligne/ReglesSouligne.h"
#include "common/core/Nombres.h"
#include "exercise_shell/core/Paquet.h"

QList<MotTexte> Fn_DecoupeSouligne(const QString &texte)
{
    // Angle brackets give "S", square brackets "P" and braces "N", and unmarked text also ends up
    // "N". For example, "Les <chat>s." cuts into Les:N, chat:S and s.:N.
    return Fn_DecoupeMots(
        texte,
        {{u'<', u'>', QStringLiteral("S")}, {u'[', u']', QStringLiteral("P")}, {u'{', u'}', QStringLiteral("N")}},
        QStringLiteral("N"));
}

bool EcranSouligne::LitChamp(const QString &nom, const QString &valeur)
{
    // Each text goes through Fn_TexteExercice before it is stored. An unknown name returns false
    // and leaves the screen untouched.
    if (nom == u"Texte.Exercice")
        TexteExercice = Fn_TexteExercice(valeur);
    else if (nom == u"Texte.Commentaires")
        TexteCommentaires = Fn_TexteExercice(valeur);
    else if (nom == u"Flag.Barrer")
        Barrer = Fn_Flag(valeur);
    else
        return false;
    return true;
}

void Fn_VerifieEcranSouligne(const EcranSouligne &e, const EcranCommun &, Constats &c)
{
    Fn_VerifieMarques(e.TexteExercice, {{u'<', u'>'}, {u'[', u']'}, {u'{', u'}'}}, c);
    const QList<MotTexte> mots = Fn_DecoupeSouligne(e.TexteExercice);
    int items = 0;
    for (const MotTexte &m : mots)
        items += m.etiquette == u"S" ? 1 : 0;
    if (items == 0)
        c.Avertit(QStringLiteral("Texte.Exercice : aucun mot à marquer (la page vaudra 100 sans rien faire)."));
    // A comment's key tells when it is shown: "<word>" right, "[word]"
    // acceptable, "{word}" wrong or forgotten, which any word of the text can be.
    const QStringList lignes = QString(e.TexteCommentaires).remove(u'\r').split(u'\n');
    const QString ouvrantes = QStringLiteral("<[{"), fermantes = QStringLiteral(">]}");
    for (int i = 0; i < lignes.size(); ++i) {
        const QString &ligne = lignes.at(i);
        if (ligne.trimmed().isEmpty()) continue;
        // type is 0, 1 or 2 for "<", "[" or "{" and picks the matching closer. A line that starts
        // with anything else, a space included, or whose closer never comes, gets fin -1.
        const qsizetype type = ouvrantes.indexOf(ligne.at(0));
        const qsizetype fin = type < 0 ? -1 : ligne.indexOf(fermantes.at(type));
        const QString ou = QStringLiteral("Texte.Commentaires, ligne %1 : ").arg(i + 1);
        if (fin < 0) {
            c.Avertit(ou + QStringLiteral("elle doit commencer par le mot marqué, avec ses marques "
                                          "(par exemple « <chat> »)."));
            continue;
        }
        // For "<chat> est un nom.", fin is 5, so cle is "<chat>" and mot is "chat".
        const QString cle = ligne.left(fin + 1);
        const QString mot = ligne.mid(1, fin - 1);
        bool trouve = false;
        // A brace key matches any cut word by its text, since any word may be marked wrong. The
        // other two keys need the marked form, marks included, in the raw text.
        if (type == 2) {
            for (const MotTexte &m : mots)
                trouve = trouve || m.texte == mot;
        } else {
            trouve = e.TexteExercice.contains(cle);
        }
        if (!trouve)
            c.Avertit(ou + QStringLiteral("« %1 » ne se trouve pas dans le texte : ce commentaire ne sera "
                                          "jamais montré.")
                               .arg(cle));
    }
}
