#include "app/GameLanguage.h"

#include "core/GameData.h"
#include "engine/gui/Strings.h"
#include "engine/log/Log.h"
#include "engine/platform/Locales.h"
#include "engine/scene/EngineContext.h"
#include "engine/storage/Preferences.h"

namespace tagalong {
namespace {

std::string KnownLanguages(const engine::Strings& strings) {
    std::string names;
    for (const std::string& language : strings.Languages()) names += (names.empty() ? "" : ", ") + language;
    return names;
}

}  // namespace

std::string GameLanguage::StartLanguage(engine::EngineContext& context, const std::string& forThisRun) {
    engine::Strings& strings = engine::Strings::Of(context);
    if (!forThisRun.empty()) {
        if (strings.HasLanguage(forThisRun)) return forThisRun;
        engine::Log::Warning("The content has no strings table for '" + forThisRun + "' (" + KnownLanguages(strings) +
                             "): the interface is in English");
        return engine::Strings::FALLBACK_LANGUAGE;
    }
    if (const std::optional<std::string> saved = GameData(context.Prefs()).Language()) {
        if (strings.HasLanguage(*saved)) return *saved;
        engine::Log::Warning(std::string("Saved '") + GameData::LANGUAGE_KEY + "' is '" + *saved +
                             "', not a language of the game (" + KnownLanguages(strings) + "); using English");
        return engine::Strings::FALLBACK_LANGUAGE;
    }
    for (const std::string& language : engine::PreferredLanguages())
        if (strings.HasLanguage(language)) return language;
    return engine::Strings::FALLBACK_LANGUAGE;
}

GameLanguage::GameLanguage(engine::EngineContext& context, const std::string& forThisRun)
    : _preferences(context.Prefs()) {
    engine::Strings& strings = engine::Strings::Of(context);
    strings.Load();
    strings.SetLanguage(StartLanguage(context, forThisRun));
    // The written value itself: reading the store back from inside its listener could write again.
    _listener = _preferences.AddListener([&strings](std::string_view key, const nlohmann::json& value) {
        if (key != GameData::LANGUAGE_KEY) return;
        strings.SetLanguage(value.is_string() ? value.get<std::string>() : engine::Strings::FALLBACK_LANGUAGE);
    });
}

GameLanguage::~GameLanguage() { _preferences.RemoveListener(_listener); }

}  // namespace tagalong
