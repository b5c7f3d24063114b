#include "game/LevelsManager.h"

#include "core/GameScreenEvents.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/LevelDef.h"
#include "game/LevelsSettingsDef.h"

namespace tagalong {

void LevelsManager::ReadFields(engine::Fields& fields) {
    fields.Read("TestMode", TestMode);
    fields.Read("TestLevelIndex", TestLevelIndex);
    std::vector<const engine::ObjectTemplate*> levelTemplates;
    fields.Read("Levels", levelTemplates);
    Levels.clear();
    for (size_t i = 0; i < levelTemplates.size(); ++i) {
        const std::string field = "Levels[" + std::to_string(i) + "]";
        if (!levelTemplates[i]) fields.Fail(field, "expected the path of a level template");
        auto* level = levelTemplates[i]->Root().GetComponent<LevelDef>();
        if (!level) fields.Fail(field, "the root of '" + levelTemplates[i]->File() + "' has no LevelDef");
        Levels.push_back(level);
    }
    fields.Read("LevelsSettingsDef", LevelsSettingsDef);
}

void LevelsManager::OnCreate() {
    GameScreenEvents::LoadLevelEvent.Subscribe<&LevelsManager::LoadLevel>(this);
    GameScreenEvents::DestroyCurrentLevelEvent.Subscribe<&LevelsManager::DestroyCurrentLevel>(this);
    TestMode = false;
}


void LevelsManager::LoadLevel(int index) {
    if (TestMode) index = TestLevelIndex;
    if (index < 0 || index >= static_cast<int>(Levels.size())) return;
    const engine::ObjectTemplate* levelTemplate = Levels[index] ? Levels[index]->Owner().Template() : nullptr;
    if (!levelTemplate) {
        engine::Log::Error("LevelsManager: level " + std::to_string(index) + " is not the root of a level template");
        return;
    }
    _currentLevel = std::make_shared<LoadedLevel>();
    _currentLevel->level = Levels[index];
    _currentLevel->index = index;
    _currentLevel->levelObject = GetScene()->Instantiate(*levelTemplate, {0, 0, 0}, 0);
    _currentLevel->Initialize();
    GameScreenEvents::LevelLoadedEvent.Raise(_currentLevel);
}

void LevelsManager::DestroyCurrentLevel() {
    if (!_currentLevel) return;
    if (engine::SceneObject* levelObject = _currentLevel->levelObject.Get()) GetScene()->Destroy(*levelObject);
    _currentLevel.reset();
}

}  // namespace tagalong
