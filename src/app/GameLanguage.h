#pragma once
#include <string>

namespace engine {
class EngineContext;
class Preferences;
class Strings;
}  // namespace engine

namespace tagalong {

// Keeps the strings tables on the player's language. At the start: the run's --lang, else the
// saved choice, else the first of the system's preferred languages the game has a table for,
// else English. Afterwards every write of the preference switches at once.
class GameLanguage {
public:
    // Reads the tables (a bad table is a ContentError) and chooses the start language.
    GameLanguage(engine::EngineContext& context, const std::string& forThisRun);
    ~GameLanguage();
    GameLanguage(const GameLanguage&) = delete;
    GameLanguage& operator=(const GameLanguage&) = delete;

    // The language to start in, by the rule above; an unknown saved language says so once.
    static std::string StartLanguage(engine::EngineContext& context, const std::string& forThisRun);

private:
    engine::Preferences& _preferences;
    int _listener;
};

}  // namespace tagalong
