#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

struct Mix_Chunk;

namespace engine {

// A tune: an Ogg Vorbis file kept as its bytes, checked page by page when it loads, and decoded
// into the mixer's format the first time it plays (a minute of music is 10 MB decoded, so a run
// that never plays it, or has no sound device, never pays for it). Named by its file's stem.
class MusicTrack {
public:
    static constexpr double MAX_SECONDS = 600;

    // Checks the Ogg pages (capture pattern, checksums, the end-of-stream page at the file's end) and
    // the Vorbis headers; throws AudioFileError saying what is wrong.
    MusicTrack(std::string name, std::string fileBytes);
    ~MusicTrack();
    MusicTrack(const MusicTrack&) = delete;
    MusicTrack& operator=(const MusicTrack&) = delete;

    const std::string& Name() const { return _name; }
    double Seconds() const { return _seconds; }
    int Channels() const { return _channels; }
    int Rate() const { return _rate; }

    // Decodes the whole tune (once); throws AudioFileError when a packet does not decode.
    void Decode() const;
    bool Decoded() const { return _chunk != nullptr; }
    const std::vector<int16_t>& Samples() const { return _samples; }   // after Decode()
    Mix_Chunk* Chunk() const { return _chunk.get(); }                  // after Decode()

private:
    std::string _name;
    std::string _bytes;
    double _seconds = 0;
    int _channels = 0;
    int _rate = 0;
    mutable std::vector<int16_t> _samples;
    mutable std::unique_ptr<Mix_Chunk> _chunk;
};

}  // namespace engine
