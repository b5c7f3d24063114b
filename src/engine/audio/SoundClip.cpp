#include "engine/audio/SoundClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <type_traits>

#include "engine/audio/AudioFileError.h"
#include "engine/audio/PcmConvert.h"

namespace engine {
namespace {
// SDL's record of a sound's channels, rate and sample format, as the WAV reader fills it in.
using Layout = std::remove_pointer_t<decltype(SDL_LoadWAV_RW(nullptr, 0, nullptr, nullptr, nullptr))>;
}  // namespace

SoundClip::SoundClip(std::string name, const std::string& fileBytes) : _name(std::move(name)) {
    if (fileBytes.size() < 12 || fileBytes.compare(0, 4, "RIFF") != 0 || fileBytes.compare(8, 4, "WAVE") != 0)
        throw AudioFileError("is not a WAV file");
    // A data chunk shorter than its header says is a truncated file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    Layout layout{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* in = SDL_RWFromConstMem(fileBytes.data(), static_cast<int>(fileBytes.size()));
    if (!SDL_LoadWAV_RW(in, 1, &layout, &buffer, &length))
        throw AudioFileError(std::string("cannot be decoded: ") + SDL_GetError());
    struct Free {
        Uint8* buffer;
        ~Free() { SDL_FreeWAV(buffer); }
    } freeBuffer{buffer};
    if (layout.channels < 1 || layout.channels > 8 || layout.freq < 8000 || layout.freq > 192000)
        throw AudioFileError("has " + std::to_string(layout.channels) + " channels at " + std::to_string(layout.freq) +
                             " Hz; a sound has 1 to 8 channels at 8000 to 192000 Hz");
    const double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(layout.format)) / 8 * layout.channels;
    const double seconds = length / frameBytes / layout.freq;
    if (seconds > MAX_SECONDS)
        throw AudioFileError("lasts " + std::to_string(static_cast<long>(seconds)) + " s, longer than the " +
                             std::to_string(static_cast<int>(MAX_SECONDS)) + " s a sound effect may last");
    ConvertToMixerFormat(buffer, static_cast<int>(length), layout.format, layout.channels, layout.freq, _samples);
    if (_samples.empty()) throw AudioFileError("holds no samples");
    _chunk = std::make_unique<Mix_Chunk>();
    _chunk->allocated = 0;   // the samples belong to the clip
    _chunk->abuf = reinterpret_cast<Uint8*>(_samples.data());
    _chunk->alen = static_cast<Uint32>(_samples.size() * sizeof(int16_t));
    _chunk->volume = MIX_MAX_VOLUME;
}

SoundClip::~SoundClip() = default;

}  // namespace engine
