#include "ReglesTransforme.h"
#include "Nombres.h"
#include "Paquet.h"

bool EcranTransforme::LitChamp(const QString &nom, const QString &valeur)
{
    if (nom == u"Texte.ExerciceDepart") TexteDepart = valeur;
    else if (nom == u"Texte.ExerciceExact") TexteExact = Fn_TexteCRLF(valeur);
    else if (nom == u"Texte.ExercicePossible") TextePossible = valeur;
    else if (nom == u"Texte.CommentaireExact") CommentaireExact = valeur;
    else if (nom == u"Texte.CommentairePossible") CommentairePossible = valeur;
    else if (nom == u"Data.NbPoints") NbPoints = Fn_Entier(valeur);
    else if (nom == u"Flag.TolerancePonctuation") TolerancePonctuation = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceSautsLignes") ToleranceSautsLignes = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceAccents") ToleranceAccents = Fn_Flag(valeur);
    else if (nom == u"Flag.ToleranceMajuscules") ToleranceMajuscules = Fn_Flag(valeur);
    else return false;
    return true;
}

void Fn_VerifieEcranTransforme(const EcranTransforme &e, const EcranCommun &commun, Constats &c)
{
    if (e.TexteDepart.trimmed().isEmpty())
        c.Avertit(QStringLiteral("Texte.ExerciceDepart (la phrase de départ) est vide."));
    // Empty answer lists are allowed: nothing typed can then be right, and the
    // pupil can only give up.
    if (e.TexteExact.section(u'|', 0, 0).trimmed().isEmpty())
        c.Avertit(QStringLiteral("Texte.ExerciceExact : la première réponse exacte est vide ; aucune réponse ne "
                                 "pourra être juste."));
    if (commun.estComptée() && e.NbPoints <= 0)
        c.Avertit(QStringLiteral("Data.NbPoints vaut %1 sur une page comptabilisée : la page ne compte aucun point.")
                      .arg(e.NbPoints));
}
