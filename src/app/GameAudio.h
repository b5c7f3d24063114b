#pragma once

namespace engine {
class AudioSystem;
class Preferences;
}  // namespace engine

namespace tagalong {

// Keeps the audio system's volumes on the saved ones: read at the start, and applied again the
// moment either preference is written (a settings screen, another part of the game).
class GameAudio {
public:
    GameAudio(engine::Preferences& preferences, engine::AudioSystem& audio);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

private:
    engine::Preferences& _preferences;
    engine::AudioSystem& _audio;
    int _listener;
};

}  // namespace tagalong
