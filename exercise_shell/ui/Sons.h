#pragma once
// The feedback jingles of a run and the media channel of the oral
// instructions and spoken help.
#include <QMap>
#include <QString>
#include <QStringList>

struct SonsModule {
    QString reussi, echec, annule, transition, pointe, possible;
    // Sounds of a kind of its own, by family prefix (e.g. "accroc").
    QMap<QString, QString> autres;
};

// With jingles on, one file drawn per family; otherwise the silence files.
SonsModule Fn_ChoisitSons(bool jingles, const QString &dossierSons, const QStringList &famillesGenre = {});

// Plays a sound file without waiting (nothing when the path is empty).
void JoueJingle(const QString &fichier);
// Plays a sound file and waits for its end.
void JoueJingleAttendu(const QString &fichier);

// Media channel: plays the file with its volumes per ear (0..100) without waiting.
void JoueSon(const QString &fichier, int gauche, int droite);
void FermeCanalSon();
