/*
 * Plays sounds through SDL_mixer, whose functions are bound at first use into a table that stays
 * null when the library is absent, so callers get false or silence. One Audio record, shared by
 * all functions, holds whether opening was tried and whether it succeeded, the media channel's
 * chunk and volumes, and the jingle chunks still owned. Audio opens once, from the first call that
 * needs sound. Channel 0 is reserved for the media channel, and jingles take any of channels 1 to
 * 7; their chunks are freed only once no channel plays them.
 */
#include "common/ui/Son.h"
#include "common/core/BibliothequeTardive.h"
#include "common/core/FicGestion.h"
#include "common/ui/GlobalLexorama.h"
#include "common/ui/Ergonomie.h"
#include "common/ui/Plateforme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <SDL.h>
#include <SDL_mixer.h>

namespace
{
// The sound library and its forty-odd dependencies are loaded at the first
// sound rather than with the program: a module's window comes up sooner, and
// a computer without it runs the suite silently.
struct Sdl {
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_RWFromFile) RWFromFile;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_ReserveChannels) ReserveChannels;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_GetChunk) GetChunk;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_SetPanning) SetPanning;
};

// Null when the library or one of its functions is missing.
const Sdl *sdl()
{
    // As a function-local static, the binding runs once, on the first call, and every later call
    // returns the same pointer, null included.
    static const Sdl *charge = Fn_ChargeTardive<Sdl>(LX_BIBLIOTHEQUE_SON, [](BibliothequeTardive &bib, Sdl &f) {
        bib.Lie(f.SetHint, "SDL_SetHint");
        bib.Lie(f.InitSubSystem, "SDL_InitSubSystem");
        bib.Lie(f.QuitSubSystem, "SDL_QuitSubSystem");
        bib.Lie(f.RWFromFile, "SDL_RWFromFile");
        bib.Lie(f.OpenAudio, "Mix_OpenAudio");
        bib.Lie(f.Init, "Mix_Init");
        bib.Lie(f.AllocateChannels, "Mix_AllocateChannels");
        bib.Lie(f.ReserveChannels, "Mix_ReserveChannels");
        bib.Lie(f.Playing, "Mix_Playing");
        bib.Lie(f.GetChunk, "Mix_GetChunk");
        bib.Lie(f.FreeChunk, "Mix_FreeChunk");
        bib.Lie(f.LoadWAV_RW, "Mix_LoadWAV_RW");
        bib.Lie(f.PlayChannelTimed, "Mix_PlayChannelTimed");
        bib.Lie(f.HaltChannel, "Mix_HaltChannel");
        bib.Lie(f.SetPanning, "Mix_SetPanning");
    });
    return charge;
}

// Channel 0 is kept for the media channel; jingles use the others.
constexpr int kCanalMedia = 0;

struct Audio {
    // This is set before the first attempt, so a failed opening leaves ok false for the whole run
    // and is not retried on every sound.
    bool essaye = false;
    bool ok = false;
    Mix_Chunk *media = nullptr;
    QString fichierMedia;
    int gauche = 100, droite = 100;
    QList<Mix_Chunk *> jingles; // freed when their channel is free again
};

Audio &audio()
{
    static Audio a;
    return a;
}

bool initialise()
{
    Audio &a = audio();
    if (a.essaye) return a.ok;
    a.essaye = true;
    const Sdl *f = sdl();
    if (!f) return false;
    // The program keeps its own handling of SIGINT and SIGTERM.
    f->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (f->InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // The format is 44100 Hz, stereo, with a 1024-sample buffer. If the device cannot open, the
    // audio subsystem started just above is shut again.
    if (f->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        f->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    f->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // There are eight channels: 0 for the media channel and 1 to 7 for jingles, the range
    // libereJinglesFinis scans. Reserving one channel keeps channel 0 out of the free-channel
    // choice made with -1.
    f->AllocateChannels(8);
    f->ReserveChannels(1);
    a.ok = true;
    return true;
}

void libereJinglesFinis()
{
    Audio &a = audio();
    // The loop walks backwards so removeAt shifts no entry not yet visited, and a chunk is kept
    // while any jingle channel plays it. It is called only after initialise succeeded, as it uses
    // sdl() unchecked.
    for (qsizetype i = a.jingles.size() - 1; i >= 0; --i) {
        bool utilise = false;
        for (int c = 1; c < 8; ++c)
            if (sdl()->Playing(c) && sdl()->GetChunk(c) == a.jingles[i]) utilise = true;
        if (!utilise) {
            sdl()->FreeChunk(a.jingles[i]);
            a.jingles.removeAt(i);
        }
    }
}

Mix_Chunk *charge(const QString &fichier)
{
    const QString reel = Fn_CheminReel(fichier);
    if (!Fn_FichierExiste(reel)) return nullptr;
    // The last argument 1 makes the loader close the file stream itself. A file that cannot be
    // decoded gives null, like a missing one.
    return sdl()->LoadWAV_RW(sdl()->RWFromFile(QFile::encodeName(reel).constData(), "rb"), 1);
}
}

bool Fn_AudioDisponible() { return initialise(); }

void JoueSonWav(const QString &fichier, int drapeaux)
{
    if (!SonActif || fichier.isEmpty() || !initialise()) return;
    libereJinglesFinis();
    Mix_Chunk *c = charge(fichier);
    if (!c) return;
    // -1 takes the first free unreserved channel, 0 plays the sound once, and the last -1 sets no
    // time limit. With no channel free, the chunk is freed at once.
    const int canal = sdl()->PlayChannelTimed(-1, c, 0, -1);
    if (canal < 0) {
        sdl()->FreeChunk(c);
        return;
    }
    // The chunk stays listed so the next call, or the wait below, frees it once its channel has
    // stopped.
    audio().jingles.append(c);
    if (drapeaux == SON_ATTENDRE) {
        // Wait for the end; windows keep repainting but take no user input.
        const AttenteOccupee attente;
        while (sdl()->Playing(canal) && sdl()->GetChunk(canal) == c) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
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
        if (n.size() < famille.size() + 4 || n.size() > famille.size() + 6) continue;
        if (!n.startsWith(famille, Qt::CaseInsensitive) || !n.endsWith(QStringLiteral(".wav"), Qt::CaseInsensitive))
            continue;
        noms << n;
        // At most 101 names take part in the draw.
        if (noms.size() >= 101) break;
    }
    if (noms.isEmpty()) return QString();
    std::uniform_int_distribution<qsizetype> u(0, noms.size() - 1);
    QString base = dossier;
    if (!base.endsWith(QLatin1Char('/')) && !base.endsWith(QLatin1Char('\\'))) base += Fn_Separateur();
    // The folder is returned as given, not resolved, with a separator added when it lacks one.
    return base + noms[u(Aleatoire())];
}

namespace CanalSon
{

void Ferme()
{
    Audio &a = audio();
    // Before audio has opened this does nothing; otherwise it stops channel 0 and frees its chunk.
    if (!a.ok) return;
    sdl()->HaltChannel(kCanalMedia);
    if (a.media) sdl()->FreeChunk(a.media);
    a.media = nullptr;
    a.fichierMedia.clear();
}

bool JoueSon(const QString &fichier, int gauche, int droite)
{
    // The previous file always stops, even when the new one then fails to load.
    Ferme();
    if (!initialise()) return false;
    Audio &a = audio();
    a.media = charge(fichier);
    if (!a.media) return false;
    a.fichierMedia = fichier;
    // A value outside 0..100 leaves that ear as it was.
    if (gauche >= 0 && gauche <= 100) a.gauche = gauche;
    if (droite >= 0 && droite <= 100) a.droite = droite;
    // 0..100 maps onto 0..255 with integer division: 100 gives 255 and 50 gives 127. If playing
    // then fails, the chunk stays loaded until the next Ferme.
    sdl()->SetPanning(kCanalMedia, Uint8(a.gauche * 255 / 100), Uint8(a.droite * 255 / 100));
    return sdl()->PlayChannelTimed(kCanalMedia, a.media, 0, -1) >= 0;
}

bool EnCours() { return audio().ok && audio().media && sdl()->Playing(kCanalMedia); }
QString FichierCourant() { return audio().fichierMedia; }
int VolumeGauche() { return audio().gauche; }
int VolumeDroit() { return audio().droite; }

} // namespace CanalSon
