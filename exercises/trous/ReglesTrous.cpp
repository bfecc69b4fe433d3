/*
 * Reads the screen's gap-fill fields, cuts the exercise text into words and gaps, and checks a
 * screen's text before it is played. Fn_DecoupeTrous feeds Fn_ReponsesTrous, and the check uses
 * the same pair to reject a page without a gap, so the check and the play cut the text alike.
 */
#include "exercises/trous/ReglesTrous.h"
#include "common/core/Nombres.h"
#include "exercise_shell/core/Paquet.h"

// Returns false for any other name and leaves every field untouched; the flags are read through
// Fn_Flag.
bool EcranTrous::LitChamp(const QString &nom, const QString &valeur)
{
    if (nom == u"Texte.Exercice")
        TexteExercice = Fn_TexteExercice(valeur);
    else if (nom == u"Texte.Intrus")
        TexteIntrus = valeur;
    else if (nom == u"Flag.EtiquettesAGlisser")
        EtiquettesAGlisser = Fn_Flag(valeur);
    else if (nom == u"Flag.EtiquettesSequentielles")
        EtiquettesSequentielles = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceAccents")
        ToleranceAccents = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceMajuscules")
        ToleranceMajuscules = Fn_Flag(valeur);
    else
        return false;
    return true;
}

QList<MorceauTrous> Fn_DecoupeTrous(const QString &t)
{
    QList<MorceauTrous> morceaux;
    QString mot;
    // a "<" after the last ">" is never closed (found once: the walk stays linear)
    const qsizetype dernierFerme = t.lastIndexOf(u'>');
    auto emet = [&](bool finLigne) {
        morceaux.append({mot, false, finLigne});
        mot.clear();
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // The space is kept in its word before it is emitted, so "le  chat" gives "le ", then " "
        // (the second space alone), then "chat".
        if (c == u' ') {
            mot += c;
            emet(false);
        } else if (c == u'<' && i < dernierFerme) {
            const qsizetype fin = t.indexOf(u'>', i + 1);
            // An empty word is not emitted before a gap, unlike before a CR.
            if (!mot.isEmpty()) emet(false);
            // In "<a<b>" the inner "<" is part of the answer "a<b"; i jumps to the ">" so the
            // gap's text is not walked again.
            morceaux.append({t.mid(i + 1, fin - i - 1).trimmed(), true, false});
            i = fin;
        } else if (c == u'\r') {
            emet(true);
            if (i + 1 < t.size() && t[i + 1] == u'\n') ++i;
        } else {
            mot += c;
        }
    }
    // A last word with no space or CR after it.
    if (!mot.isEmpty()) emet(false);
    return morceaux;
}

QStringList Fn_ReponsesTrous(const QList<MorceauTrous> &morceaux)
{
    QStringList reponses;
    for (const MorceauTrous &m : morceaux)
        if (m.trou) reponses << m.texte;
    return reponses;
}

QStringList Fn_Intrus(const QString &texte) { return texte.split(u'|', Qt::SkipEmptyParts); }

void Fn_VerifieEcranTrous(const EcranTrous &e, const EcranCommun &, Constats &c)
{
    const QString ou = QStringLiteral("Texte.Exercice : ");
    const QString &t = e.TexteExercice;
    qsizetype i = t.indexOf(u'<');
    while (i >= 0) {
        // The cutting and the layout both expect every "<" closed by a ">"
        // before the next "<".
        const qsizetype fin = t.indexOf(u'>', i + 1);
        if (fin < 0) {
            c.Erreur(
                ou +
                QStringLiteral("le trou ouvert par « < » (position %1) n'est jamais refermé par « > ».").arg(i + 1));
            // The scan stops here, since no later "<" can be closed either.
            break;
        }
        const qsizetype autre = t.indexOf(u'<', i + 1);
        if (autre >= 0 && autre < fin)
            c.Erreur(ou + QStringLiteral("un « < » (position %1) se trouve dans le trou ouvert en position %2.")
                              .arg(autre + 1)
                              .arg(i + 1));
        // A gap with a blank answer is judged right when left empty, so it is only a warning.
        if (t.mid(i + 1, fin - i - 1).trimmed().isEmpty())
            c.Avertit(
                ou +
                QStringLiteral("le trou en position %1 n'a pas de réponse : il faudra le laisser vide.").arg(i + 1));
        // The search starts after this gap's ">", so a "<" inside the gap is reported once and
        // never read as an opening.
        i = t.indexOf(u'<', fin + 1);
    }
    // A page without a gap ends the module at once.
    if (Fn_ReponsesTrous(Fn_DecoupeTrous(t)).isEmpty())
        c.Erreur(ou + QStringLiteral("aucun trou (écrivez la réponse entre « < » et « > »)."));
    if (!e.TexteIntrus.trimmed().isEmpty() && !e.EtiquettesAGlisser && !e.EtiquettesSequentielles)
        c.Avertit(QStringLiteral("Texte.Intrus n'est utilisé qu'avec des étiquettes "
                                 "(Flag.EtiquettesAGlisser ou Flag.EtiquettesSequentielles)."));
}
