#include "ReglesTrous.h"
#include "Nombres.h"
#include "Paquet.h"

bool EcranTrous::LitChamp(const QString &nom, const QString &valeur)
{
    if (nom == u"Texte.Exercice") TexteExercice = Fn_TexteExercice(valeur);
    else if (nom == u"Texte.Intrus") TexteIntrus = valeur;
    else if (nom == u"Flag.EtiquettesAGlisser") EtiquettesAGlisser = Fn_Flag(valeur);
    else if (nom == u"Flag.EtiquettesSequentielles") EtiquettesSequentielles = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceAccents") ToleranceAccents = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceMajuscules") ToleranceMajuscules = Fn_Flag(valeur);
    else return false;
    return true;
}

void Fn_VerifieEcranTrous(const EcranTrous &e, const EcranCommun &, Constats &c)
{
    const QString ou = QStringLiteral("Texte.Exercice : ");
    const QString &t = e.TexteExercice;
    int trous = 0;
    qsizetype i = t.indexOf(u'<');
    while (i >= 0) {
        // The cutting and the layout both expect every "<" closed by a ">"
        // before the next "<".
        const qsizetype fin = t.indexOf(u'>', i + 1);
        if (fin < 0) {
            c.Erreur(ou + QStringLiteral("le trou ouvert par « < » (position %1) n'est jamais refermé par « > ».").arg(i + 1));
            break;
        }
        const qsizetype autre = t.indexOf(u'<', i + 1);
        if (autre >= 0 && autre < fin)
            c.Erreur(ou + QStringLiteral("un « < » (position %1) se trouve dans le trou ouvert en position %2.")
                              .arg(autre + 1).arg(i + 1));
        if (t.mid(i + 1, fin - i - 1).trimmed().isEmpty())
            c.Avertit(ou + QStringLiteral("le trou en position %1 n'a pas de réponse : il faudra le laisser vide.").arg(i + 1));
        ++trous;
        i = t.indexOf(u'<', fin + 1);
    }
    // A page without a gap ends the module at once.
    if (trous == 0)
        c.Erreur(ou + QStringLiteral("aucun trou (écrivez la réponse entre « < » et « > »)."));
    if (!e.TexteIntrus.trimmed().isEmpty() && !e.EtiquettesAGlisser && !e.EtiquettesSequentielles)
        c.Avertit(QStringLiteral("Texte.Intrus n'est utilisé qu'avec des étiquettes "
                                 "(Flag.EtiquettesAGlisser ou Flag.EtiquettesSequentielles)."));
}
