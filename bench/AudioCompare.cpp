// A drawn frame of the busiest level with audio on, against the same frame with audio off. On: the
// audio system with a device opened (SDL's dummy driver runs SDL's real audio thread and mixing
// callback, with no hardware behind it), the level's tune playing and the level's own sound effects
// started at the characters, two a frame. Off: the audio system as a headless run has it, with no
// device. A session is once per process, so the two sides are two processes playing the same frames
// in lockstep: the one with audio says through a pipe when the other runs its round, and each times
// its own rounds.
#include <SDL.h>
#include <SDL_mixer.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "GameSession.h"
#include "Interleaved.h"
#include "characters/Character.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Sounds.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ClaimKeyCommand.h"
#include "game/DoorController.h"
#include "mechanisms/ButtonLook.h"

long AllocationCount();      // AllocationCount.cpp
long SdlAllocationCount();
void CountSdlAllocations();

namespace bench {
namespace {

constexpr int SOUNDS_PER_FRAME = 2;

std::atomic<long> g_buffersMixed{0};
std::atomic<long> g_buffersAudible{0};

// On SDL's audio thread, after each buffer is mixed.
void CountMixed(void*, Uint8* stream, int bytes) {
    g_buffersMixed.fetch_add(1, std::memory_order_relaxed);
    int16_t sample = 0;
    for (int i = 0; i + 1 < bytes; i += 2) {
        std::memcpy(&sample, stream + i, sizeof sample);
        if (sample != 0) {
            g_buffersAudible.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    }
}

// The side without audio answers every request with this: ready, a round's time, its totals.
struct Reply {
    bool ok = false;
    double secondsPerFrame = 0;
    long frames = 0;
    long allocations = 0;
    long sdlAllocations = 0;
    // Both sides must have played the same frames: the game's frame count and where the characters stand.
    long gameFrames = 0;
    double where = 0;
};

bool WriteAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

class Side {
public:
    explicit Side(bool device)
        : _game({11, true, false, true,
                 device ? GameSession::Settings::Sound::Device : GameSession::Settings::Sound::Silent}) {}

    // The level, its tune faded in, the characters and every sound the level's objects name.
    bool Prepare() {
        if (!_game.PlayLevel(BUSIEST_LEVEL) || !_game.Audio()) return false;
        for (int i = 0; i < 90; ++i) _game.RunFrame();   // the key counter and controls in place, the tune in
        std::vector<tagalong::Character*> characters;
        _game.Scene().FindComponents(characters);
        for (tagalong::Character* c : characters) {
            _characters.emplace_back(c);
            AddClips({c->JumpSound, c->LandSound, c->HardLandSound});
        }
        std::vector<tagalong::DoorController*> doors;
        _game.Scene().FindComponents(doors);
        for (const tagalong::DoorController* d : doors) {
            AddClips({d->OpenSound, d->LastEnterSound});
            for (const engine::SoundClip* clip : d->EnterSounds) AddClips({clip});
        }
        std::vector<tagalong::ClaimKeyCommand*> keys;
        _game.Scene().FindComponents(keys);
        for (const tagalong::ClaimKeyCommand* k : keys) AddClips({k->ClaimSound});
        std::vector<tagalong::ButtonLook*> buttons;
        _game.Scene().FindComponents(buttons);
        for (const tagalong::ButtonLook* b : buttons) AddClips({b->PressSound, b->ReleaseSound});
        if (_characters.empty() || _clips.empty()) {
            std::fprintf(stderr, "the level has %zu characters and %zu sounds\n", _characters.size(), _clips.size());
            return false;
        }
        return true;
    }

    // `frames` frames, the next sounds started before each; seconds per frame.
    double Round(int frames) {
        const long allocations = AllocationCount(), sdlAllocations = SdlAllocationCount();
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            for (int s = 0; s < SOUNDS_PER_FRAME; ++s, ++_next) {
                const tagalong::Character* who = _characters[_next % _characters.size()].Get();
                if (who) engine::PlaySoundAt(*who, _clips[_next % _clips.size()]);
            }
            _game.RunFrame();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        _allocations += AllocationCount() - allocations;
        _sdlAllocations += SdlAllocationCount() - sdlAllocations;
        _frames += frames;
        const engine::AudioSystem& audio = *_game.Audio();
        for (int c = 0; c < audio.ChannelCount(); ++c) _sounding += audio.SoundOn(c) != nullptr;
        ++_rounds;
        return seconds / std::max(frames, 1);
    }

    Reply Totals() {
        Reply r;
        r.ok = true;
        r.frames = _frames;
        r.allocations = _allocations;
        r.sdlAllocations = _sdlAllocations;
        r.gameFrames = static_cast<long>(_game.Clock().Frames());
        for (const engine::Ref<tagalong::Character>& c : _characters)
            if (const tagalong::Character* who = c.Get()) r.where += who->Owner().Position().x + who->Owner().Position().y;
        return r;
    }

    engine::AudioSystem& Audio() { return *_game.Audio(); }
    size_t Sounds() const { return _clips.size(); }
    double EffectsSounding() const { return _rounds ? double(_sounding) / double(_rounds) : 0; }

private:
    void AddClips(std::initializer_list<const engine::SoundClip*> clips) {
        for (const engine::SoundClip* clip : clips)
            if (clip && std::find(_clips.begin(), _clips.end(), clip) == _clips.end()) _clips.push_back(clip);
    }

    GameSession _game;
    std::vector<engine::Ref<tagalong::Character>> _characters;
    std::vector<const engine::SoundClip*> _clips;
    size_t _next = 0;
    long _frames = 0, _allocations = 0, _sdlAllocations = 0, _sounding = 0, _rounds = 0;
};

// Both sides' main threads on one core, so that neither gets the faster or the quieter one; taken
// once the device is open, so the audio thread keeps every core.
void RunOn(int cpu) {
    if (cpu < 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// The child: rounds of as many frames as it is told, until told none.
int RunSideWithoutAudio(int cpu, int commands, int replies) {
    Side side(false);
    Reply ready;
    ready.ok = side.Prepare();
    RunOn(cpu);
    if (!WriteAll(replies, &ready, sizeof ready) || !ready.ok) return 1;
    int frames = 0;
    while (ReadAll(commands, &frames, sizeof frames) && frames > 0) {
        Reply round;
        round.ok = true;
        round.secondsPerFrame = side.Round(frames);
        if (!WriteAll(replies, &round, sizeof round)) return 1;
    }
    const Reply totals = side.Totals();
    return WriteAll(replies, &totals, sizeof totals) ? 0 : 1;
}

int RunSideWithAudio(bool smoke, int cpu, int commands, int replies) {
    Side side(true);
    const bool prepared = side.Prepare();
    RunOn(cpu);
    Reply ready;
    if (!ReadAll(replies, &ready, sizeof ready) || !ready.ok || !prepared) {
        std::fprintf(stderr, "audio: a side could not play the level\n");
        return 1;
    }
    engine::AudioSystem& audio = side.Audio();
    if (!audio.DeviceOpen()) {
        std::fprintf(stderr, "audio: no device opened on the '%s' driver\n", SDL_GetCurrentAudioDriver());
        return 1;
    }
    const engine::MusicTrack* music = audio.CurrentMusic();
    const double musicGain = music ? audio.MusicGain(*music) : 0;

    Mix_SetPostMix(CountMixed, nullptr);
    const int frames = smoke ? 1 : 5;
    bool answering = true;
    const auto start = std::chrono::steady_clock::now();
    const SideBySide t = InterleaveTimed(
        smoke ? 3 : 81, [&] { return side.Round(frames); },
        [&] {
            Reply round;
            answering = answering && WriteAll(commands, &frames, sizeof frames) && ReadAll(replies, &round, sizeof round);
            return round.secondsPerFrame;
        });
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Mix_SetPostMix(nullptr, nullptr);
    const long mixed = g_buffersMixed, audible = g_buffersAudible;

    const int none = 0;
    Reply off;
    answering = answering && WriteAll(commands, &none, sizeof none) && ReadAll(replies, &off, sizeof off);
    if (!answering) {
        std::fprintf(stderr, "audio: the side without audio stopped answering\n");
        return 1;
    }
    const Reply on = side.Totals();
    if (on.frames != off.frames || on.gameFrames != off.gameFrames || on.where != off.where) {
        std::fprintf(stderr, "audio: the sides played different frames (frame %ld, %.9g against frame %ld, %.9g)\n",
                     on.gameFrames, on.where, off.gameFrames, off.where);
        return 1;
    }
    Report("audio.on_ms", t.game * 1e3);
    Report("audio.off_ms", t.bare * 1e3);
    Report("audio.ratio", t.Ratio());
    Report("audio.sounds_per_frame", SOUNDS_PER_FRAME);
    Report("audio.sounds", double(side.Sounds()));
    Report("audio.effects_sounding", side.EffectsSounding());
    Report("audio.effect_channels", audio.ChannelCount());
    Report("audio.music_gain", musicGain);
    Report("audio.buffers_per_second", double(mixed) / std::max(wall, 1e-9));
    Report("audio.audible_share", double(audible) / double(std::max(mixed, 1L)));
    Report("audio.on_allocs_per_frame", double(on.allocations) / double(std::max(on.frames, 1L)));
    Report("audio.off_allocs_per_frame", double(off.allocations) / double(std::max(off.frames, 1L)));
    Report("audio.on_sdl_allocs_per_frame", double(on.sdlAllocations) / double(std::max(on.frames, 1L)));
    Report("audio.off_sdl_allocs_per_frame", double(off.sdlAllocations) / double(std::max(off.frames, 1L)));
    return 0;
}

}  // namespace

int RunAudioCase(bool smoke) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    CountSdlAllocations();
    int commands[2], replies[2];
    if (pipe(commands) != 0 || pipe(replies) != 0) return 1;
    const int cpu = sched_getcpu();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        close(commands[1]);
        close(replies[0]);
        signal(SIGPIPE, SIG_IGN);   // a parent gone mid-run is a failed write, not a killed child
        PrepareGameProcess();
        _exit(RunSideWithoutAudio(cpu, commands[0], replies[1]));
    }
    close(commands[0]);
    close(replies[1]);
    PrepareGameProcess();
    int code = RunSideWithAudio(smoke, cpu, commands[1], replies[0]);
    close(commands[1]);   // a child still waiting for its next round reads the end and stops
    close(replies[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) code = 1;
    return code;
}

}  // namespace bench
