#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ToSingleton.h"
#include "game/LoadedLevel.h"

namespace engine {
class ObjectTemplate;
}

namespace tagalong {

class LevelDef;
class LevelsSettingsDef;

// What a run needs of the catalogue, chosen before the boot scene loads it. By default every level
// must load; a designer's run needs only the level it starts in, or plays one map instead of them all.
struct CatalogueChoice {
    std::optional<int> onlyNeeded;   // the index of the one level that must load; the others may be broken
    std::string map;                 // a map played as the whole catalogue; "" the authored levels
};

// The catalogue of levels. Puts one level at a time into the scene at the origin on request,
// describes it as a LoadedLevel and removes it again. Which level to load is the game manager's choice.
class LevelsManager : public ToSingleton<LevelsManager> {
public:
    static constexpr const char* SPAWN_POINT_NAME = "SpawnPoint";
    static constexpr const char* CATALOGUE = "templates/managers/LevelsManager.json";   // the game's own

    static void ChooseCatalogue(CatalogueChoice choice) { _choice = std::move(choice); }

    bool TestMode = false;   // cleared at creation: only a change made later takes effect
    int TestLevelIndex = 0;  // loaded instead of the requested level while TestMode is set
    std::vector<LevelDef*> Levels;   // the LevelDef on the root of each level template; none where broken
    const tagalong::LevelsSettingsDef* LevelsSettingsDef = nullptr;

    // An index outside the catalogue is ignored: nothing is created and nothing is raised. A broken
    // level is a ContentError.
    void LoadLevel(int index);
    void DestroyCurrentLevel();
    LoadedLevel* GetCurrentLevel() const { return _currentLevel.get(); }

    int LevelCount() const { return static_cast<int>(Levels.size()); }
    // The content file of a level ("levels/level-01.tmj"), the key of its saved progress; empty
    // outside the catalogue.
    std::string LevelFile(int index) const;
    std::vector<std::string> LevelFiles() const;
    // The name its map gives it; empty when it gives none.
    std::string LevelName(int index) const;
    // Why each level that could not be loaded was refused, by index; only a run that needs one level
    // of the catalogue keeps going with others broken.
    const std::map<int, std::string>& BrokenLevels() const { return _brokenLevels; }
    // Plays `levelTemplate` instead of level `index` from its next load on (a map saved again).
    void ReplaceLevel(int index, const engine::ObjectTemplate& levelTemplate);

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    static inline CatalogueChoice _choice;
    std::map<int, std::string> _brokenLevels;
    std::vector<std::string> _levelFiles;   // the content file of each entry, broken ones included
    std::shared_ptr<LoadedLevel> _currentLevel;   // shared with the subscribers of the raise that announced it
};

}  // namespace tagalong
