#include "app/GameAudio.h"

#include "core/GameData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/Preferences.h"

namespace tagalong {

GameAudio::GameAudio(engine::AudioSystem& audio) : _audio(audio) {
    _audio.SetMusicVolume(GameData::MusicVolume());
    _audio.SetSoundVolume(GameData::SoundVolume());
    // The written value itself: reading the store back from inside its listener could write again.
    _listener = engine::Preferences::Global().AddListener([this](std::string_view key, const nlohmann::json& value) {
        const bool valid = value.is_number_integer() && value >= 0 && value <= 100;
        if (key == GameData::MUSIC_VOLUME_KEY) _audio.SetMusicVolume(valid ? value.get<int>() : GameData::DEFAULT_MUSIC_VOLUME);
        if (key == GameData::SOUND_VOLUME_KEY) _audio.SetSoundVolume(valid ? value.get<int>() : GameData::DEFAULT_SOUND_VOLUME);
    });
}

GameAudio::~GameAudio() { engine::Preferences::Global().RemoveListener(_listener); }

}  // namespace tagalong
