#include "engine/audio/PcmConvert.h"

#include <SDL.h>

#include <cstring>

#include "engine/audio/AudioFileError.h"
#include "engine/audio/AudioFormat.h"

namespace engine {

// One whole-buffer conversion: a streaming converter holds back its resampler's last block.
void ConvertToMixerFormat(const void* data, int bytes, uint16_t sdlFormat, int channels, int rate, std::vector<int16_t>& out) {
    if (bytes <= 0) return;
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, static_cast<SDL_AudioFormat>(sdlFormat), static_cast<Uint8>(channels), rate,
                                        AUDIO_S16SYS, AudioFormat::CHANNELS, AudioFormat::RATE);
    if (built < 0) throw AudioFileError(std::string("its sample format cannot be converted (") + SDL_GetError() + ")");
    const size_t start = out.size();
    if (built == 0) {
        const auto* samples = static_cast<const int16_t*>(data);
        out.insert(out.end(), samples, samples + bytes / static_cast<int>(sizeof(int16_t)));
        return;
    }
    std::vector<Uint8> buffer(static_cast<size_t>(bytes) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, static_cast<size_t>(bytes));
    cvt.buf = buffer.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) throw AudioFileError(std::string("its samples cannot be converted (") + SDL_GetError() + ")");
    out.resize(start + static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
    std::memcpy(out.data() + start, buffer.data(), static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t) * sizeof(int16_t));
}

}  // namespace engine
