#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ToSingleton.h"
#include "game/LoadedLevel.h"

namespace tagalong {

class LevelDef;
class LevelsSettingsDef;

// The catalogue of levels. Puts one level at a time into the scene at the origin on request,
// describes it as a LoadedLevel and removes it again. Which level to load is the game manager's choice.
class LevelsManager : public ToSingleton<LevelsManager> {
public:
    static constexpr const char* SPAWN_POINT_NAME = "SpawnPoint";

    bool TestMode = false;   // cleared at creation: only a change made later takes effect
    int TestLevelIndex = 0;  // loaded instead of the requested level while TestMode is set
    std::vector<LevelDef*> Levels;   // the LevelDef on the root of each level template
    const tagalong::LevelsSettingsDef* LevelsSettingsDef = nullptr;

    // An index outside the catalogue is ignored: nothing is created and nothing is raised.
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

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;

private:
    std::shared_ptr<LoadedLevel> _currentLevel;   // shared with the subscribers of the raise that announced it
};

}  // namespace tagalong
