#include "ReglagesWeb.h"

#include "Cp1252.h"
#include "Crypte.h"
#include "FicGestion.h"
#include "GlobalLexorama.h"
#include "Script.h"

ReglagesWeb Fn_LitReglagesWeb(const QString &chemin, const QString &cleDossier)
{
    ReglagesWeb r;
    QFile f(chemin);
    if (f.size() > 65536 || !Fn_OuvreSansLien(f, QIODevice::ReadOnly))
        return r;
    const QString texte = Fn_Decrypte(Cp1252::decode(f.readAll()), CleCryptage);
    r.hote = Fn_LitValeur(kCleHote, texte);
    r.utilisateur = Fn_LitValeur(kCleUtilisateur, texte);
    r.motPasse = Fn_LitValeur(kCleMotPasse, texte);
    r.dossier = Fn_LitValeur(cleDossier, texte);
    return r;
}

bool EcritReglagesWeb(const QString &chemin, const QString &cleDossier, const ReglagesWeb &r)
{
    const QString texte = kCleHote + Fn_ValeurLigne(r.hote) + RetourLigne + kCleUtilisateur +
                          Fn_ValeurLigne(r.utilisateur) + RetourLigne + kCleMotPasse + Fn_ValeurLigne(r.motPasse) +
                          RetourLigne + cleDossier + Fn_ValeurLigne(r.dossier) + RetourLigne;
    return Fn_EcritFichierAtomique(chemin, Cp1252::encode(Fn_Crypte(texte, CleCryptage)));
}
