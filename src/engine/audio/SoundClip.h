#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioFormat.h"

struct Mix_Chunk;

namespace engine {

// A sound effect decoded once into the mixer's format (AudioFormat), ready to be played on any
// channel. Its name is the file's stem ("audio/sfx/jump.wav" is "jump"), as the trace writes it.
class SoundClip {
public:
    // The most a sound effect file may hold, and the longest an effect may last.
    static constexpr double MAX_SECONDS = 30;

    // Decodes a WAV file's bytes; throws AudioFileError saying what is wrong with them.
    SoundClip(std::string name, const std::string& fileBytes);
    ~SoundClip();
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;

    const std::string& Name() const { return _name; }
    double Seconds() const { return static_cast<double>(_samples.size()) / AudioFormat::CHANNELS / AudioFormat::RATE; }
    const std::vector<int16_t>& Samples() const { return _samples; }   // interleaved left, right
    Mix_Chunk* Chunk() const { return _chunk.get(); }                  // points into Samples()

private:
    std::string _name;
    std::vector<int16_t> _samples;
    std::unique_ptr<Mix_Chunk> _chunk;
};

}  // namespace engine
