#pragma once
// Sounds: wave jingles and the media channel "canal_son" with a volume per ear.
#include <QString>

enum { SON_ATTENDRE = 0, SON_ASYNCHRONE = 1 };

void JoueSonWav(const QString &fichier, int drapeaux);
QString Fn_SonAleatoire(const QString &dossier, const QString &famille);

// The media channel: one file at a time, played without waiting.
namespace CanalSon
{
// Plays the file with the left and right volumes (0 to 100; another value
// leaves that ear as it was). False when the file could not be opened.
bool JoueSon(const QString &fichier, int gauche, int droite);
void Ferme();
bool EnCours();
QString FichierCourant();
int VolumeGauche(); // 0..100 as last applied
int VolumeDroit();
}

bool Fn_AudioDisponible();
