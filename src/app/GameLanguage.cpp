#include "app/GameLanguage.h"

#include "core/GameData.h"
#include "engine/gui/Strings.h"
#include "engine/log/Log.h"
#include "engine/platform/Locales.h"
#include "engine/storage/Preferences.h"

namespace tagalong {
namespace {

std::string KnownLanguages() {
    std::string names;
    for (const std::string& language : engine::Strings::Global().Languages()) names += (names.empty() ? "" : ", ") + language;
    return names;
}

}  // namespace

std::string GameLanguage::StartLanguage(engine::Preferences& preferences, const std::string& forThisRun) {
    engine::Strings& strings = engine::Strings::Global();
    if (!forThisRun.empty()) {
        if (strings.HasLanguage(forThisRun)) return forThisRun;
        engine::Log::Warning("The content has no strings table for '" + forThisRun + "' (" + KnownLanguages() +
                             "): the interface is in English");
        return engine::Strings::FALLBACK_LANGUAGE;
    }
    if (const std::optional<std::string> saved = GameData(preferences).Language()) {
        if (strings.HasLanguage(*saved)) return *saved;
        engine::Log::Warning(std::string("Saved '") + GameData::LANGUAGE_KEY + "' is '" + *saved +
                             "', not a language of the game (" + KnownLanguages() + "); using English");
        return engine::Strings::FALLBACK_LANGUAGE;
    }
    for (const std::string& language : engine::PreferredLanguages())
        if (strings.HasLanguage(language)) return language;
    return engine::Strings::FALLBACK_LANGUAGE;
}

GameLanguage::GameLanguage(engine::Preferences& preferences, const std::string& forThisRun) : _preferences(preferences) {
    engine::Strings& strings = engine::Strings::Global();
    strings.Load();
    strings.SetLanguage(StartLanguage(preferences, forThisRun));
    // The written value itself: reading the store back from inside its listener could write again.
    _listener = preferences.AddListener([](std::string_view key, const nlohmann::json& value) {
        if (key != GameData::LANGUAGE_KEY) return;
        engine::Strings::Global().SetLanguage(value.is_string() ? value.get<std::string>() : engine::Strings::FALLBACK_LANGUAGE);
    });
}

GameLanguage::~GameLanguage() { _preferences.RemoveListener(_listener); }

}  // namespace tagalong
