// Sound effects and tunes, whatever a file holds: a WAV is decoded whole, a tune's pages are
// walked and, when they pass, it is decoded through. Beyond not crashing or hanging, what loads
// plays: a clip has samples in the mixer's format.
#include "FuzzSupport.h"
#include "engine/audio/AudioFileError.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(fuzz::Text(data, size));
    fuzz::Run<engine::AudioFileError>([&] {
        if (bytes.starts_with("OggS")) {
            const engine::MusicTrack track("fuzz", bytes);
            track.Decode();
            fuzz::Check(track.Samples().size() % engine::AudioFormat::CHANNELS == 0, "a tune decoded to half a frame");
        } else {
            const engine::SoundClip clip("fuzz", bytes);
            fuzz::Check(!clip.Samples().empty() && clip.Samples().size() % engine::AudioFormat::CHANNELS == 0,
                        "a sound loaded without whole frames");
        }
    });
    return 0;
}
