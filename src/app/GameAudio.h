#pragma once

namespace engine {
class AudioSystem;
}

namespace tagalong {

// Keeps the audio system's volumes on the saved ones: read at the start, and applied again the
// moment either preference is written (a settings screen, another part of the game).
class GameAudio {
public:
    explicit GameAudio(engine::AudioSystem& audio);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

private:
    engine::AudioSystem& _audio;
    int _listener;
};

}  // namespace tagalong
