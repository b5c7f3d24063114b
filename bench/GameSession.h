#pragma once
// The game as `tagalong --headless` builds it (boot scene, physics, tweens, the interface), in one
// scene on the virtual clock, optionally drawing to an offscreen display and with the audio system.
// One session a process: the boot scene clones the game's managers once per process.
#include <functional>
#include <memory>
#include <vector>

#include "DrawRecorder.h"
#include "engine/events/Subscription.h"
#include "engine/platform/OffscreenDisplay.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {
class AudioSystem;
}
namespace tagalong {
class GameAudio;
}

namespace bench {

// Level 10 (0-based 9): the most objects of the catalogue (15) and 644 tiles in a 30 x 32 room,
// nearly all of it on screen at once.
constexpr int BUSIEST_LEVEL = 9;
constexpr int FLAT_ROWS = 4;
// Physics steps from the characters' placing to the physics case's timing.
constexpr long SETTLING_STEPS = 150;

class GameSession {
public:
    struct Settings {
        int characters = 11;           // the player and this many less one bots in every level
        bool draw = false;             // 1920x1080 offscreen, the software renderer
        bool autoplay = false;         // the automated player steers
        bool stack = true;             // bots stand in columns, stacked; else where the roster puts them
        enum class Sound { None, Silent, Device };
        Sound sound = Sound::None;     // the audio system as a headless run has it, or opening a device
        // The level's solid ground gives way to one wide floor, walled at both ends, with the
        // stacked columns on it side by side, FLAT_ROWS high, so any number fits inside the room;
        // each bot holds its column, so the stacks settle instead of piling ever higher.
        bool flat = false;
    };
    explicit GameSession(const Settings& settings);
    ~GameSession();

    // Opens the game screen on a level (0-based); the level itself is loaded once the pre-level
    // panel has gone.
    void OpenLevel(int index);
    // Leaves the level being played for the menu, as the pause panel's exit button does.
    void LeaveLevel();
    // Frames until the characters stand in the level (false if they never do).
    bool RunUntilLevelLoaded(double maxSeconds = 10);
    // Both, saying so on standard error when the level never loads.
    bool PlayLevel(int index);
    void RunFrame() { _loop->RunFrame(); }
    void RunPhysicsStep() { _scene->RunPhysicsStep(); }

    engine::Scene& Scene() { return *_scene; }
    engine::VirtualClock& Clock() { return _clock; }
    engine::OffscreenDisplay* Display() { return _display.get(); }
    RecordingRenderer* Recorder() { return _recording ? &_recording->Recorder() : nullptr; }
    engine::AudioSystem* Audio() { return _audio; }
    int LevelCount() const;
    int LevelsLoaded() const { return _levelsLoaded; }
    int LevelsFinished() const { return _levelsFinished; }
    // Called after the characters of every level are placed.
    void OnCharactersPlaced(std::function<void()> f) { _onPlaced = std::move(f); }

private:
    void UseRoster();
    void PlaceCharacters();
    void LayFlatFloor(engine::Vec3 player, float width);

    Settings _settings;
    engine::VirtualClock _clock;
    std::unique_ptr<engine::OffscreenDisplay> _display;
    std::unique_ptr<RecordingDisplay> _recording;   // what the game draws on, over _display
    std::unique_ptr<engine::Scene> _scene;
    engine::AudioSystem* _audio = nullptr;
    std::unique_ptr<tagalong::GameAudio> _volumes;   // gone before the scene and its audio system
    std::unique_ptr<engine::FrameLoop> _loop;
    std::vector<engine::Subscription> _subscriptions;
    std::function<void()> _onPlaced;
    bool _placerSubscribed = false;
    int _levelsLoaded = 0;
    int _levelsFinished = 0;
};

// Process-wide set-up of the content folder, preferences in memory, layers and component types.
void PrepareGameProcess();

}  // namespace bench
