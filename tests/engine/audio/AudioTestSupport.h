#pragma once
// Clips for the audio tests: the shipped files, and small WAVs made on the spot.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioLibrary.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"

namespace audiotest {

// A PCM WAV file of `frames` frames, every sample `value`.
inline std::string Wav(int frames, int channels, int rate, int bits, int value = 1000) {
    const int bytesPerSample = bits / 8;
    const uint32_t data = static_cast<uint32_t>(frames * channels * bytesPerSample);
    std::string s;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff); };
    s += "RIFF";
    u32(36 + data);
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * bytesPerSample));
    u16(static_cast<uint16_t>(channels * bytesPerSample));
    u16(static_cast<uint16_t>(bits));
    s += "data";
    u32(data);
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) s += static_cast<char>(128 + value / 256);
        else u16(static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    return s;
}

// A shipped sound or tune, loaded into `context` as a template field would name it.
inline const engine::SoundClip& ShippedSound(engine::EngineContext& context, const std::string& path) {
    engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    const nlohmann::json json = nlohmann::json::object();
    return engine::AudioLibrary::Sound(path, engine::Fields(json, "test.json", "Test", nullptr, nullptr, nullptr, &context),
                                       "Sound");
}
inline const engine::MusicTrack& ShippedMusic(engine::EngineContext& context, const std::string& path) {
    engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
    const nlohmann::json json = nlohmann::json::object();
    return engine::AudioLibrary::Music(path, engine::Fields(json, "test.json", "Test", nullptr, nullptr, nullptr, &context),
                                       "Music");
}

}  // namespace audiotest
