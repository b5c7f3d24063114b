#include "app/GameAudio.h"

#include "core/GameData.h"
#include "engine/audio/AudioSystem.h"
#include "engine/storage/Preferences.h"

namespace tagalong {

GameAudio::GameAudio(engine::Preferences& preferences, engine::AudioSystem& audio)
    : _preferences(preferences), _audio(audio) {
    const GameData saved(preferences);
    _audio.SetMusicVolume(saved.MusicVolume());
    _audio.SetSoundVolume(saved.SoundVolume());
    // The written value itself: reading the store back from inside its listener could write again.
    _listener = preferences.AddListener([this](std::string_view key, const nlohmann::json& value) {
        const bool valid = value.is_number_integer() && value >= 0 && value <= 100;
        if (key == GameData::MUSIC_VOLUME_KEY) _audio.SetMusicVolume(valid ? value.get<int>() : GameData::DEFAULT_MUSIC_VOLUME);
        if (key == GameData::SOUND_VOLUME_KEY) _audio.SetSoundVolume(valid ? value.get<int>() : GameData::DEFAULT_SOUND_VOLUME);
    });
}

GameAudio::~GameAudio() { _preferences.RemoveListener(_listener); }

}  // namespace tagalong
