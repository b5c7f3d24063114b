#include "engine/audio/PcmConvert.h"

#include <SDL.h>

#include "engine/audio/AudioFileError.h"
#include "engine/audio/AudioFormat.h"

namespace engine {

void ConvertToMixerFormat(const void* data, int bytes, uint16_t sdlFormat, int channels, int rate, std::vector<int16_t>& out) {
    if (bytes <= 0) return;
    if (sdlFormat == AUDIO_S16SYS && channels == AudioFormat::CHANNELS && rate == AudioFormat::RATE) {
        const auto* samples = static_cast<const int16_t*>(data);
        out.insert(out.end(), samples, samples + bytes / static_cast<int>(sizeof(int16_t)));
        return;
    }
    SDL_AudioStream* stream = SDL_NewAudioStream(static_cast<SDL_AudioFormat>(sdlFormat), static_cast<Uint8>(channels), rate,
                                                 AUDIO_S16SYS, AudioFormat::CHANNELS, AudioFormat::RATE);
    if (!stream) throw AudioFileError(std::string("its sample format cannot be converted (") + SDL_GetError() + ")");
    const bool put = SDL_AudioStreamPut(stream, data, bytes) == 0 && SDL_AudioStreamFlush(stream) == 0;
    if (put) {
        const int available = SDL_AudioStreamAvailable(stream);
        const size_t start = out.size();
        out.resize(start + static_cast<size_t>(available) / sizeof(int16_t));
        const int got = SDL_AudioStreamGet(stream, out.data() + start, available);
        out.resize(start + static_cast<size_t>(got > 0 ? got : 0) / sizeof(int16_t));
    }
    SDL_FreeAudioStream(stream);
    if (!put) throw AudioFileError("its samples cannot be converted");
}

}  // namespace engine
