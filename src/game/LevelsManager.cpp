#include "game/LevelsManager.h"

#include "core/GameScreenEvents.h"
#include "engine/math/Limits.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/EngineContext.h"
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
    // Direct children only, matching the search the roster makes at spawn.
    for (const engine::SceneObject* child : root.Children()) hasSpawnPoint |= child->Name() == LevelsManager::SPAWN_POINT_NAME;
    if (!hasSpawnPoint)
        fields.Fail(field, "level '" + level.File() + "' has no spawn point: its root needs a direct child named \"" +
                               LevelsManager::SPAWN_POINT_NAME + "\"");
    if (!root.GetComponentInChildren<DoorController>())
        fields.Fail(field, "level '" + level.File() + "' has no door: no active object in it carries a DoorController");
}

}  // namespace

// Each level is loaded on its own: a run that needs only one of them keeps the others' problems to
// say, instead of stopping at the first.
void LevelsManager::ReadFields(engine::Fields& fields) {
    fields.Read("TestMode", TestMode);
    fields.Read("TestLevelIndex", TestLevelIndex, engine::limits::COUNT);
    std::vector<std::string> files;
    fields.Read("Levels", files);
    if (!_choice.map.empty()) files = {_choice.map};
    // The game screen would wait for ever on a level that never comes.
    if (files.empty()) fields.Fail("Levels", "the catalogue has no levels; it needs at least one");
    Levels.clear();
    _levelFiles.clear();
    _brokenLevels.clear();
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string field = "Levels[" + std::to_string(i) + "]";
        if (std::string problem = engine::Content::PathProblem(files[i]); !problem.empty())
            fields.Fail(field, files[i] + ": " + problem);
        const bool needed = !_choice.onlyNeeded || *_choice.onlyNeeded == static_cast<int>(i);
        LevelDef* level = nullptr;
        try {
            const engine::ObjectTemplate& levelTemplate = fields.Context(field).Templates().Load(files[i]);
            level = levelTemplate.Root().GetComponent<LevelDef>();
            if (!level) fields.Fail(field, "the root of '" + levelTemplate.File() + "' has no LevelDef");
            CheckLevelContract(fields, field, levelTemplate);
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            if (needed && !message.starts_with(fields.File() + ":")) fields.Fail(field, message);
            if (needed) throw;
            _brokenLevels[static_cast<int>(i)] = message;
            level = nullptr;
        }
        Levels.push_back(level);
        _levelFiles.push_back(files[i]);
    }
    fields.Read("LevelsSettingsDef", LevelsSettingsDef);
}

void LevelsManager::ReplaceLevel(int index, const engine::ObjectTemplate& levelTemplate) {
    if (index < 0 || index >= LevelCount()) return;
    Levels[static_cast<size_t>(index)] = levelTemplate.Root().GetComponent<LevelDef>();
    _brokenLevels.erase(index);
}

void LevelsManager::OnCreate() {
    GameScreenEvents::LoadLevelEvent.Subscribe<&LevelsManager::LoadLevel>(this);
    GameScreenEvents::DestroyCurrentLevelEvent.Subscribe<&LevelsManager::DestroyCurrentLevel>(this);
    TestMode = false;
}


void LevelsManager::LoadLevel(int index) {
    if (TestMode) index = TestLevelIndex;
    if (index < 0 || index >= static_cast<int>(Levels.size())) return;
    if (auto broken = _brokenLevels.find(index); broken != _brokenLevels.end()) throw engine::ContentError(broken->second);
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
    if (index < 0 || index >= LevelCount()) return {};
    // A broken level keeps its file, and so the player's record of it.
    const LevelDef* level = Levels[static_cast<size_t>(index)];
    const engine::ObjectTemplate* levelTemplate = level ? level->Owner().Template() : nullptr;
    if (levelTemplate) return levelTemplate->File();
    return static_cast<size_t>(index) < _levelFiles.size() ? _levelFiles[static_cast<size_t>(index)] : std::string();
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
    // The object may already be gone; the description is dropped either way.
    if (engine::SceneObject* levelObject = _currentLevel->levelObject.Get()) GetScene()->Destroy(*levelObject);
    _currentLevel.reset();
}

}  // namespace tagalong
