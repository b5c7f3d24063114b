#include "game/LevelsManager.h"

#include "core/GameScreenEvents.h"
#include "engine/math/Limits.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DoorController.h"
#include "game/LevelDef.h"
#include "game/LevelsSettingsDef.h"

namespace tagalong {
namespace {

// What the roster and the bots rely on in every level; without it the player would spawn nowhere in
// particular and the bots walk to the origin, so it is checked before anything is played.
void CheckLevelContract(engine::Fields& fields, const std::string& field, const engine::ObjectTemplate& level) {
    const engine::SceneObject& root = level.Root();
    bool hasSpawnPoint = false;
    for (const engine::SceneObject* child : root.Children()) hasSpawnPoint |= child->Name() == LevelsManager::SPAWN_POINT_NAME;
    if (!hasSpawnPoint)
        fields.Fail(field, "level '" + level.File() + "' has no spawn point: its root needs a direct child named \"" +
                               LevelsManager::SPAWN_POINT_NAME + "\"");
    if (!root.GetComponentInChildren<DoorController>())
        fields.Fail(field, "level '" + level.File() + "' has no door: no active object in it carries a DoorController");
}

}  // namespace

void LevelsManager::ReadFields(engine::Fields& fields) {
    fields.Read("TestMode", TestMode);
    fields.Read("TestLevelIndex", TestLevelIndex, engine::limits::COUNT);
    std::vector<const engine::ObjectTemplate*> levelTemplates;
    fields.Read("Levels", levelTemplates);
    Levels.clear();
    for (size_t i = 0; i < levelTemplates.size(); ++i) {
        const std::string field = "Levels[" + std::to_string(i) + "]";
        if (!levelTemplates[i]) fields.Fail(field, "expected the path of a level template");
        auto* level = levelTemplates[i]->Root().GetComponent<LevelDef>();
        if (!level) fields.Fail(field, "the root of '" + levelTemplates[i]->File() + "' has no LevelDef");
        CheckLevelContract(fields, field, *levelTemplates[i]);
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

std::string LevelsManager::LevelFile(int index) const {
    if (index < 0 || index >= LevelCount() || !Levels[static_cast<size_t>(index)]) return {};
    const engine::ObjectTemplate* levelTemplate = Levels[static_cast<size_t>(index)]->Owner().Template();
    return levelTemplate ? levelTemplate->File() : std::string();
}

std::vector<std::string> LevelsManager::LevelFiles() const {
    std::vector<std::string> files;
    for (int i = 0; i < LevelCount(); ++i) files.push_back(LevelFile(i));
    return files;
}

std::string LevelsManager::LevelName(int index) const {
    if (index < 0 || index >= LevelCount() || !Levels[static_cast<size_t>(index)]) return {};
    return Levels[static_cast<size_t>(index)]->Name;
}

void LevelsManager::DestroyCurrentLevel() {
    if (!_currentLevel) return;
    if (engine::SceneObject* levelObject = _currentLevel->levelObject.Get()) GetScene()->Destroy(*levelObject);
    _currentLevel.reset();
}

}  // namespace tagalong
