#include "engine/audio/AudioLibrary.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/audio/AudioFileError.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"

namespace engine {
namespace {

constexpr FileLimit SOUND_LIMIT{AudioLibrary::MAX_SOUND_BYTES, "a sound effect"};
constexpr FileLimit MUSIC_LIMIT{AudioLibrary::MAX_MUSIC_BYTES, "a tune"};

struct LoadedMusic {
    std::unique_ptr<MusicTrack> track;
    std::string namedBy[3];   // file, object, field of the first reference, for a later decoding error
    bool decodeChecked = false;
};

// The sounds and tunes of a context.
struct LoadedAudio {
    std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> sounds;
    std::map<std::string, LoadedMusic, std::less<>> tunes;
};

LoadedAudio& AudioOf(EngineContext& context) { return context.Cache<LoadedAudio>(); }

std::string Stem(std::string_view path) { return std::filesystem::path(path).stem().string(); }

// Built piecewise: g++ 12 misreports "'" + s under -O2.
std::string Quoted(std::string_view path) {
    std::string quoted(1, '\'');
    quoted.append(path);
    quoted += '\'';
    return quoted;
}

// The file's bytes, or a failure of the field naming it.
std::string ReadAudioFile(std::string_view path, const Fields& fields, std::string_view field, const FileLimit& limit,
                          std::string_view extension) {
    const std::string quoted = Quoted(path);
    if (!path.ends_with(extension)) fields.Fail(field, quoted + " is not a " + std::string(extension) + " file");
    if (std::string problem = Content::PathProblem(path); !problem.empty()) fields.Fail(field, quoted + " " + problem);
    std::string problem;
    std::optional<std::string> bytes = ReadFileText(Content::Resolve(path), limit, problem);
    if (!bytes) fields.Fail(field, quoted + " " + problem);
    return std::move(*bytes);
}

}  // namespace

const SoundClip& AudioLibrary::Sound(std::string_view path, const Fields& fields, std::string_view field) {
    auto& sounds = AudioOf(fields.Context(field)).sounds;
    if (auto it = sounds.find(path); it != sounds.end()) return *it->second;
    const std::string bytes = ReadAudioFile(path, fields, field, SOUND_LIMIT, ".wav");
    try {
        auto clip = std::make_unique<SoundClip>(Stem(path), bytes);
        return *sounds.emplace(std::string(path), std::move(clip)).first->second;
    } catch (const AudioFileError& e) {
        fields.Fail(field, Quoted(path) + " " + e.what());
    }
}

const MusicTrack& AudioLibrary::Music(std::string_view path, const Fields& fields, std::string_view field) {
    auto& tunes = AudioOf(fields.Context(field)).tunes;
    if (auto it = tunes.find(path); it != tunes.end()) return *it->second.track;
    std::string bytes = ReadAudioFile(path, fields, field, MUSIC_LIMIT, ".ogg");
    try {
        LoadedMusic loaded{std::make_unique<MusicTrack>(Stem(path), std::move(bytes)),
                           {fields.File(), fields.Object(), std::string(field)}};
        return *tunes.emplace(std::string(path), std::move(loaded)).first->second.track;
    } catch (const AudioFileError& e) {
        fields.Fail(field, Quoted(path) + " " + e.what());
    }
}

void AudioLibrary::DecodeAllMusic(EngineContext& context) {
    for (auto& [path, loaded] : AudioOf(context).tunes) {
        if (loaded.decodeChecked) continue;
        loaded.decodeChecked = true;
        try {
            loaded.track->Decode();
        } catch (const AudioFileError& e) {
            throw ContentError(loaded.namedBy[0], loaded.namedBy[1], loaded.namedBy[2], Quoted(path) + " " + e.what());
        }
    }
}

void FieldCodec<const SoundClip*>::Read(Fields& f, const nlohmann::json& v, const SoundClip*& out, std::string_view name) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) f.Fail(name, "expected the path of a .wav file or null");
    out = &AudioLibrary::Sound(v.get_ref<const std::string&>(), f, name);
}

void FieldCodec<const MusicTrack*>::Read(Fields& f, const nlohmann::json& v, const MusicTrack*& out, std::string_view name) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) f.Fail(name, "expected the path of an .ogg file or null");
    out = &AudioLibrary::Music(v.get_ref<const std::string&>(), f, name);
}

}  // namespace engine
