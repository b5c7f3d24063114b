#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/ChannelPool.h"
#include "engine/math/Vec.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class Display;
class MusicTrack;
class Scene;
class SoundClip;

// The scene's sound: effects on a pool of channels, panned by where their source is on screen, and
// music that loops and crossfades between tunes, all mixed by SDL_mixer on SDL's audio thread.
// Without a device (a headless run, or none could be opened) it keeps the same books and writes
// the same trace lines, silently. Playing allocates nothing in the game's code.
class AudioSystem : public EngineSystem {
public:
    struct Settings {
        bool openDevice = true;         // headless runs open none
        // Opened once the first frame is shown, so that frame does not wait for the device (nor for
        // the first tune's decoding), and a run that ends at once never waits for the mixer's drain.
        bool openAfterFirstFrame = false;
        int effectChannels = 16;
        int maxCopies = 3;              // of one sound at once
        double crossfadeSeconds = 1.0;
        Vec2 screenSize{1280, 720};     // for panning when there is no display to ask
    };
    // Why sound is held: each holds it on its own, and it sounds again when none does.
    enum Hold : uint8_t { FOCUS_LOST = 1, IN_BACKGROUND = 2, FULL_SCREEN_AD = 4 };
    static constexpr int DEFAULT_MUSIC_VOLUME = 70;
    static constexpr int DEFAULT_SOUND_VOLUME = 100;
    static constexpr float PAN_DEPTH = 0.7f;   // a sound at the screen's edge keeps 30% in the far ear
    // Effects peak near -3 dBFS each; two at once over the music would clip without a little room.
    static constexpr float EFFECT_HEADROOM = 0.8f;

    AudioSystem(Scene& scene, Settings settings, const Display* display = nullptr);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // `pan` from -1 (left) to 1 (right); `gain` from 0 to 1 on top of the sound volume.
    void Play(const SoundClip& clip, float pan = 0, float gain = 1);
    void PlayAt(const SoundClip& clip, Vec2 worldPosition, float gain = 1);
    // Crossfades to `track` (null fades the music out); the same track again changes nothing.
    void PlayMusic(const MusicTrack* track);
    const MusicTrack* CurrentMusic() const { return _music[_current].track; }
    int MusicChannel() const { return _pool.Count() + _current; }   // the mixer channel of the current tune

    // Percentages, 0 (silence) to 100, applied at once.
    void SetMusicVolume(int percent);
    void SetSoundVolume(int percent);
    int MusicVolume() const { return _musicVolume; }
    int SoundVolume() const { return _soundVolume; }

    void SetHeld(Hold reason, bool held);
    bool Held() const { return _held != 0; }
    bool DeviceOpen() const { return _deviceOpen; }

    // Where a world position is heard, -1 to 1: its place across the main camera's view.
    float PanAt(Vec2 worldPosition) const;
    // The left and right gains (0 to 255) of a pan.
    static void PanGains(float pan, uint8_t& left, uint8_t& right);

    // What plays on each effect channel (null when it is quiet), and the last pan given to it.
    int ChannelCount() const { return _pool.Count(); }
    const SoundClip* SoundOn(int channel) const;
    float PanOn(int channel) const { return _voices[channel].pan; }
    int CopiesPlaying(const SoundClip& clip) const;
    // The share of the music volume each music slot plays at now (0 to 1), mid-crossfade both.
    float MusicGain(const MusicTrack& track) const;

    void BeginFrame() override;
    void AfterFrameCallbacks(double dt) override;

private:
    struct Voice {
        double endsAt = 0;   // game seconds, for the books kept without a device
        float gain = 1;
        float pan = 0;
    };
    struct MusicSlot {
        const MusicTrack* track = nullptr;
        float gain = 0;
        float target = 0;
    };
    bool Busy(int channel) const;
    void ApplyEffectVolume(int channel) const;
    void ApplyMusicVolume(int slot) const;
    bool StartMusicOn(int slot, const MusicTrack& track);
    void OpenDeviceLate();
    const Camera* MainCamera() const;

    Scene& _scene;
    Settings _settings;
    const Display* _display;
    bool _deviceOpen = false;
    int _framesBegun = 0;
    ChannelPool _pool;
    std::vector<Voice> _voices;
    MusicSlot _music[2];
    int _current = 0;                      // the slot of the tune that plays or fades in
    int _musicVolume = DEFAULT_MUSIC_VOLUME;
    int _soundVolume = DEFAULT_SOUND_VOLUME;
    uint8_t _held = 0;
    mutable Ref<Camera> _camera;
    mutable uint64_t _cameraVersion = 0;   // the scene's hierarchy version the camera was found at
};

}  // namespace engine
