/*
 * Plays sounds through SDL_mixer, which is opened on first use and shared through one Audio
 * record. Jingles take any of channels 1 to 7, and their chunks stay listed until no channel plays
 * them. Channel 0 is reserved for the CanalSon functions, which keep one chunk, its file name and
 * a left and right volume between plays. Fn_SonAleatoire picks a file of a sound family at random.
 */
#include "Son.h"
#include "FicGestion.h"
#include "GlobalLexorama.h"
#include "Plateforme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <SDL.h>
#include <SDL_mixer.h>

namespace {
// Channel 0 is kept for the media channel; jingles use the others.
constexpr int kCanalMedia = 0;

struct Audio {
    bool essaye = false;
    bool ok = false;
    Mix_Chunk *media = nullptr;
    QString fichierMedia;
    int gauche = 100, droite = 100;
    QList<Mix_Chunk *> jingles;   // freed when their channel is free again
};

Audio &audio()
{
    static Audio a;
    return a;
}

bool initialise()
{
    Audio &a = audio();
    // Initialisation is tried only once: after a failure, every later call returns false without
    // trying again.
    if (a.essaye)
        return a.ok;
    a.essaye = true;
    // The program keeps its own handling of SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    Mix_AllocateChannels(8);
    // With channel 0 reserved, Mix_PlayChannel(-1, ...) for jingles never takes the media channel.
    Mix_ReserveChannels(1);
    a.ok = true;
    return true;
}

void libereJinglesFinis()
{
    Audio &a = audio();
    // Walks backwards so removeAt does not skip the next chunk; a chunk is freed only when no
    // channel from 1 to 7 still plays it.
    for (qsizetype i = a.jingles.size() - 1; i >= 0; --i) {
        bool utilise = false;
        for (int c = 1; c < 8; ++c)
            if (Mix_Playing(c) && Mix_GetChunk(c) == a.jingles[i])
                utilise = true;
        if (!utilise) {
            Mix_FreeChunk(a.jingles[i]);
            a.jingles.removeAt(i);
        }
    }
}

Mix_Chunk *charge(const QString &fichier)
{
    const QString reel = Fn_CheminReel(fichier);
    if (!Fn_FichierExiste(reel))
        return nullptr;
    return Mix_LoadWAV(QFile::encodeName(reel).constData());
}
}

bool Fn_AudioDisponible() { return initialise(); }

void JoueSonWav(const QString &fichier, int drapeaux)
{
    if (!SonActif || fichier.isEmpty() || !initialise())
        return;
    // Finished jingles are released before a new one is loaded, so the list stays short.
    libereJinglesFinis();
    Mix_Chunk *c = charge(fichier);
    if (!c)
        return;
    // When no channel is free, the chunk is freed at once instead of being listed.
    const int canal = Mix_PlayChannel(-1, c, 0);
    if (canal < 0) {
        Mix_FreeChunk(c);
        return;
    }
    audio().jingles.append(c);
    if (drapeaux == SON_ATTENDRE) {
        // Wait for the end; windows keep repainting but take no user input.
        while (Mix_Playing(canal) && Mix_GetChunk(canal) == c) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
            QThread::msleep(10);
        }
        libereJinglesFinis();
    }
}

QString Fn_SonAleatoire(const QString &dossier, const QString &famille)
{
    QDir d(Fn_CheminReel(dossier));
    QStringList noms;
    const QStringList tous = d.entryList(QDir::Files);
    for (const QString &n : tous) {
        // family + up to two characters + ".wav", letter case ignored
        if (n.size() < famille.size() + 4 || n.size() > famille.size() + 6)
            continue;
        if (!n.startsWith(famille, Qt::CaseInsensitive) || !n.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive))
            continue;
        noms << n;
        // At most 101 candidates are gathered.
        if (noms.size() >= 101)
            break;
    }
    if (noms.isEmpty())
        return QString();
    std::uniform_int_distribution<qsizetype> u(0, noms.size() - 1);
    QString base = dossier;
    if (!base.endsWith(QLatin1Char('/')) && !base.endsWith(QLatin1Char('\\')))
        base += Fn_Separateur();
    return base + noms[u(Aleatoire())];
}

namespace CanalSon {

void Ferme()
{
    Audio &a = audio();
    if (!a.ok)
        return;
    Mix_HaltChannel(kCanalMedia);
    if (a.media)
        Mix_FreeChunk(a.media);
    a.media = nullptr;
    a.fichierMedia.clear();
}

bool JoueSon(const QString &fichier, int gauche, int droite)
{
    // The previous media chunk is halted and freed before the new one is loaded.
    Ferme();
    if (!initialise())
        return false;
    Audio &a = audio();
    a.media = charge(fichier);
    if (!a.media)
        return false;
    a.fichierMedia = fichier;
    // A value outside 0..100 leaves that ear as it was.
    if (gauche >= 0 && gauche <= 100)
        a.gauche = gauche;
    if (droite >= 0 && droite <= 100)
        a.droite = droite;
    // Volumes are scaled to 0..255: 100 gives 255 and 50 gives 127.
    Mix_SetPanning(kCanalMedia, Uint8(a.gauche * 255 / 100), Uint8(a.droite * 255 / 100));
    return Mix_PlayChannel(kCanalMedia, a.media, 0) >= 0;
}

bool EnCours() { return audio().ok && audio().media && Mix_Playing(kCanalMedia); }
QString FichierCourant() { return audio().fichierMedia; }
int VolumeGauche() { return audio().gauche; }
int VolumeDroit() { return audio().droite; }

} // namespace CanalSon
