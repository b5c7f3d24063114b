#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFileError.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundClip.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlSubsystems.h"

namespace engine {
namespace {

constexpr int CHUNK_FRAMES = 1024;   // about 23 ms a buffer: short enough to feel immediate

int MixerVolume(int percent, float gain) {
    return std::clamp(static_cast<int>(std::lround(percent / 100.0 * gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// Opens the mixer in exactly the clips' format (SDL converts for the hardware), or says why not.
bool OpenDevice(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: the audio system cannot start (") + SDL_GetError() + "); playing on silently");
        return false;
    }
    if (Mix_OpenAudioDevice(AudioFormat::RATE, AUDIO_S16SYS, AudioFormat::CHANNELS, CHUNK_FRAMES, nullptr, 0) != 0) {
        Log::Warning(std::string("No sound: no audio device can be opened (") + Mix_GetError() + "); playing on silently");
        ReleaseSdlSubsystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channels);
    return true;
}

}  // namespace

AudioSystem::AudioSystem(Scene& scene, Settings settings, const Display* display)
    : _scene(scene),
      _settings(settings),
      _display(display),
      _pool(settings.effectChannels, settings.maxCopies),
      _voices(static_cast<size_t>(_pool.Count())) {
    if (_settings.openDevice && !_settings.openAfterFirstFrame) _deviceOpen = OpenDevice(_pool.Count() + 2);
}

void AudioSystem::OpenDeviceLate() {
    _deviceOpen = OpenDevice(_pool.Count() + 2);
    if (!_deviceOpen) return;
    // The tunes the books hold start now; an effect started in the first frame stays unheard.
    for (int slot = 0; slot < 2; ++slot)
        if (_music[slot].track && !StartMusicOn(slot, *_music[slot].track)) _music[slot] = {};
    if (_held) Mix_Pause(-1);
}

AudioSystem::~AudioSystem() {
    if (!_deviceOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    ReleaseSdlSubsystem(SDL_INIT_AUDIO);
}

bool AudioSystem::Busy(int channel) const {
    if (_deviceOpen) return Mix_Playing(channel) != 0;
    return _pool.SoundOn(channel) && _scene.Time() < _voices[channel].endsAt;
}

void AudioSystem::Play(const SoundClip& clip, float pan, float gain) {
    // The game did start it, so the trace says so (a window session and its headless replay agree);
    // nobody hears it, so it takes no channel.
    if (Trace::Active()) Trace::Write("sound", {{"name", clip.Name()}});
    if (_held) return;
    const int channel = _pool.Pick(&clip, [this](int c) { return Busy(c); });
    pan = std::clamp(std::isfinite(pan) ? pan : 0.f, -1.f, 1.f);
    _voices[channel] = {_scene.Time() + clip.Seconds(), std::clamp(gain, 0.f, 1.f), pan};
    _pool.Started(channel, &clip);
    if (_deviceOpen) {
        Mix_HaltChannel(channel);
        uint8_t left = 255, right = 255;
        PanGains(pan, left, right);
        Mix_SetPanning(channel, left, right);
        ApplyEffectVolume(channel);
        Mix_PlayChannel(channel, clip.Chunk(), 0);
    }
}

void AudioSystem::PlayAt(const SoundClip& clip, Vec2 worldPosition, float gain) {
    Play(clip, PanAt(worldPosition), gain);
}

const Camera* AudioSystem::MainCamera() const {
    if (_cameraVersion != _scene.HierarchyVersion() || !_camera) {
        _camera = Ref<Camera>(_scene.FindComponent<Camera>());
        _cameraVersion = _scene.HierarchyVersion();
    }
    return _camera.Get();
}

float AudioSystem::PanAt(Vec2 worldPosition) const {
    const Camera* camera = MainCamera();
    if (!camera) return 0;
    const SizeI size = _display ? _display->PixelSize()
                                : SizeI{static_cast<int>(_settings.screenSize.x), static_cast<int>(_settings.screenSize.y)};
    if (size.w <= 0 || size.h <= 0) return 0;
    const View view = camera->ViewFor(size);
    const float halfWidth = view.WorldWidth() / 2;
    if (!(halfWidth > 0)) return 0;
    const float pan = (worldPosition.x - view.center.x) / halfWidth;
    return std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
}

void AudioSystem::PanGains(float pan, uint8_t& left, uint8_t& right) {
    pan = std::clamp(pan, -1.f, 1.f);
    left = static_cast<uint8_t>(std::lround(255 * (pan > 0 ? 1 - PAN_DEPTH * pan : 1.f)));
    right = static_cast<uint8_t>(std::lround(255 * (pan < 0 ? 1 + PAN_DEPTH * pan : 1.f)));
}

const SoundClip* AudioSystem::SoundOn(int channel) const {
    return Busy(channel) ? static_cast<const SoundClip*>(_pool.SoundOn(channel)) : nullptr;
}

int AudioSystem::CopiesPlaying(const SoundClip& clip) const {
    int copies = 0;
    for (int c = 0; c < _pool.Count(); ++c) copies += SoundOn(c) == &clip;
    return copies;
}

void AudioSystem::ApplyEffectVolume(int channel) const {
    if (_deviceOpen) Mix_Volume(channel, MixerVolume(_soundVolume, _voices[channel].gain * EFFECT_HEADROOM));
}

void AudioSystem::ApplyMusicVolume(int slot) const {
    if (_deviceOpen) Mix_Volume(_pool.Count() + slot, MixerVolume(_musicVolume, _music[slot].gain));
}

void AudioSystem::SetSoundVolume(int percent) {
    _soundVolume = std::clamp(percent, 0, 100);
    for (int c = 0; c < _pool.Count(); ++c) ApplyEffectVolume(c);
}

void AudioSystem::SetMusicVolume(int percent) {
    _musicVolume = std::clamp(percent, 0, 100);
    for (int slot = 0; slot < 2; ++slot) ApplyMusicVolume(slot);
}

bool AudioSystem::StartMusicOn(int slot, const MusicTrack& track) {
    if (!_deviceOpen) return true;
    try {
        track.Decode();
    } catch (const AudioFileError& e) {
        Log::Warning("The tune '" + track.Name() + "' " + e.what() + "; no music");
        return false;
    }
    ApplyMusicVolume(slot);
    Mix_PlayChannel(_pool.Count() + slot, track.Chunk(), -1);   // a chunk loops sample-exactly
    return true;
}

void AudioSystem::PlayMusic(const MusicTrack* track) {
    if (track == _music[_current].track) return;
    MusicSlot& old = _music[_current];
    old.target = 0;
    const int next = 1 - _current;
    if (_music[next].track && _deviceOpen) Mix_HaltChannel(_pool.Count() + next);
    _music[next] = {};
    _current = next;
    if (track && StartMusicOn(next, *track)) _music[next] = {track, 0, 1};
    if (Trace::Active()) Trace::Write("music", {{"name", track ? track->Name() : std::string()}});
}

float AudioSystem::MusicGain(const MusicTrack& track) const {
    for (const MusicSlot& slot : _music)
        if (slot.track == &track) return slot.gain;
    return 0;
}

void AudioSystem::SetHeld(Hold reason, bool held) {
    const bool was = _held != 0;
    _held = held ? (_held | reason) : (_held & ~reason);
    if (!_deviceOpen || was == (_held != 0)) return;
    if (_held) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void AudioSystem::BeginFrame() {
    // The second frame begins once the first is shown.
    if (_settings.openDevice && _settings.openAfterFirstFrame && ++_framesBegun == 2) OpenDeviceLate();
    SetHeld(FULL_SCREEN_AD, _scene.WorldHeld());
}

void AudioSystem::AfterFrameCallbacks(double dt) {
    if (_held) return;   // a held crossfade waits with the music
    const float step = _settings.crossfadeSeconds > 0 ? static_cast<float>(dt / _settings.crossfadeSeconds) : 1.f;
    for (int slot = 0; slot < 2; ++slot) {
        MusicSlot& m = _music[slot];
        if (!m.track || m.gain == m.target) continue;
        m.gain = m.gain < m.target ? std::min(m.target, m.gain + step) : std::max(m.target, m.gain - step);
        if (m.gain == 0 && m.target == 0) {
            if (_deviceOpen) Mix_HaltChannel(_pool.Count() + slot);
            m = {};
            continue;
        }
        ApplyMusicVolume(slot);
    }
}

}  // namespace engine
