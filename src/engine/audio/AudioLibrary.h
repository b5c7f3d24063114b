#pragma once
#include <string_view>

#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Fields.h"
#include "engine/storage/FileText.h"

namespace engine {

class EngineContext;

// Sound effects (WAV) and tunes (Ogg Vorbis) by content path, loaded once per context like the
// templates and sprites that name them. A file that is missing, too large or does not read as its
// format is a ContentError naming the file, the object and the field that named it.
class AudioLibrary {
public:
    static constexpr std::uintmax_t MAX_SOUND_BYTES = 8 * MEGABYTE;
    static constexpr std::uintmax_t MAX_MUSIC_BYTES = 16 * MEGABYTE;

    // `fields` and `field` say who names the file, for the message; the file loads into their context.
    static const SoundClip& Sound(std::string_view path, const Fields& fields, std::string_view field);
    static const MusicTrack& Music(std::string_view path, const Fields& fields, std::string_view field);
    // Decodes every tune the context loaded so far that was not decoded yet (the content check:
    // loading reads a tune's pages and headers only); a tune that does not decode is a ContentError
    // naming who named it.
    static void DecodeAllMusic(EngineContext& context);
};

// A sound effect field: the WAV file's content path, or null for none.
template <>
struct FieldCodec<const SoundClip*> {
    static void Read(Fields& f, const nlohmann::json& v, const SoundClip*& out, std::string_view name);
};
// A music field: the Ogg Vorbis file's content path, or null for none.
template <>
struct FieldCodec<const MusicTrack*> {
    static void Read(Fields& f, const nlohmann::json& v, const MusicTrack*& out, std::string_view name);
};

}  // namespace engine
