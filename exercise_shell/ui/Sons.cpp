/*
 * Picks the sound file for each jingle family of a module. Each family is drawn at random from the
 * sounds folder, or set to short silent files when jingles are off. Families can be added by name
 * in autres. The play helpers then skip empty names, play and return, play and wait, or hand a
 * sound to the shared channel with its left and right volumes.
 */
#include "exercise_shell/ui/Sons.h"
#include "common/ui/Son.h"

SonsModule Fn_ChoisitSons(bool jingles, const QString &dossierSons, const QStringList &famillesGenre)
{
    SonsModule s;
    if (jingles) {
        s.reussi = Fn_SonAleatoire(dossierSons, QStringLiteral("reussi"));
        s.echec = Fn_SonAleatoire(dossierSons, QStringLiteral("echec"));
        s.annule = Fn_SonAleatoire(dossierSons, QStringLiteral("annule"));
        s.transition = Fn_SonAleatoire(dossierSons, QStringLiteral("transi"));
        s.pointe = Fn_SonAleatoire(dossierSons, QStringLiteral("pointe"));
        s.possible = Fn_SonAleatoire(dossierSons, QStringLiteral("possib"));
        for (const QString &f : famillesGenre)
            s.autres.insert(f, Fn_SonAleatoire(dossierSons, f));
    } else {
        // Without jingles every family still has a file, so callers play a near-silent sound
        // instead of testing for none.
        const QString court = dossierSons + QStringLiteral("silence05ms.wav");
        s.reussi = dossierSons + QStringLiteral("silence3ms.wav");
        s.echec = dossierSons + QStringLiteral("silence5ms.wav");
        s.annule = s.transition = s.pointe = s.possible = court;
        for (const QString &f : famillesGenre)
            s.autres.insert(f, court);
    }
    return s;
}

void JoueJingle(const QString &fichier)
{
    // An empty name plays nothing.
    if (!fichier.isEmpty()) JoueSonWav(fichier, SON_ASYNCHRONE);
}

void JoueJingleAttendu(const QString &fichier)
{
    if (!fichier.isEmpty()) JoueSonWav(fichier, SON_ATTENDRE);
}

void JoueSon(const QString &fichier, int gauche, int droite) { CanalSon::JoueSon(fichier, gauche, droite); }

void FermeCanalSon() { CanalSon::Ferme(); }
