#include "game/GameManager.h"

#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "core/LevelProgress.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Scheduler.h"
#include "game/LevelsManager.h"

namespace tagalong {
namespace {

int CatalogueLevelCount(engine::Scene* scene) {
    LevelsManager* levels = LevelsManager::Instance(scene);
    return levels ? static_cast<int>(levels->Levels.size()) : 0;
}

}  // namespace

void GameManager::OnCreate() {
    GameScreenEvents::LevelLoadedEvent.Subscribe<&GameManager::OnLevelLoaded>(this);
    GameScreenEvents::KeyClaimedEvent.Subscribe<&GameManager::OnKeyClaimed>(this);
    GameScreenEvents::AllCharactersEnteredDoor.Subscribe<&GameManager::OnAllCharactersEntered>(this);
    GameScreenEvents::StartGameEvent.Subscribe<&GameManager::StartGame>(this);
    GameScreenEvents::RestartGameEvent.Subscribe<&GameManager::Restart>(this);
    GameScreenEvents::FinishGameEvent.Subscribe<&GameManager::Finish>(this);
    GameScreenEvents::StartNextLevelEvent.Subscribe<&GameManager::StartNextLevel>(this);
    GameScreenEvents::ResetGameEvent.Subscribe<&GameManager::ResetGame>(this);
    GameScreenEvents::GameExitEvent.Subscribe<&GameManager::Exit>(this);
}


int GameManager::LevelToPlay(engine::Scene& scene) {
    const int index = GameData::Of(scene).LastPlayedLevelIndex();
    return index < 0 || index >= CatalogueLevelCount(&scene) ? 0 : index;
}

void GameManager::ResetGame() {
    _claimedKeysCount = 0;
    _isFinished = false;
    _allInAtStep = -1;
    if (LevelsManager* levels = LevelsManager::Instance(GetScene())) levels->DestroyCurrentLevel();
}

void GameManager::StartGame(StartGameData startGameData) {
    ResetGame();
    // The only wrap of the level index: after the last level, play continues with the first. An index
    // below zero (a damaged save) would otherwise load nothing, on every start, for good.
    const GameData saved = GameData::Of(*GetScene());
    if (LevelToPlay(*GetScene()) != saved.LastPlayedLevelIndex()) saved.SetLastPlayedLevelIndex(LevelToPlay(*GetScene()));
    GameScreenEvents::StartedGameEvent.Raise(startGameData);
    GameScreenEvents::LoadLevelEvent.RaiseWith([this] { return GameData::Of(*GetScene()).LastPlayedLevelIndex(); });
}

void GameManager::StartNextLevel() {
    ResetGame();
    StartGame(GameData::Of(*GetScene()).CurrentStartGameData());
}

void GameManager::Restart() {
    GameScreenEvents::RestartedGameEvent.Raise();
    ResetGame();
    GameScreenEvents::LoadLevelEvent.RaiseWith([this] { return GameData::Of(*GetScene()).LastPlayedLevelIndex(); });
}

void GameManager::Exit() { ResetGame(); }

void GameManager::OnKeyClaimed() {
    ++_claimedKeysCount;
    LevelsManager* levels = LevelsManager::Instance(GetScene());
    const LoadedLevel* level = levels ? levels->GetCurrentLevel() : nullptr;
    if (!level || _claimedKeysCount < level->StartKeyCount) return;
    // Also on every further claim: keys that were inactive at load time were not counted.
    GameScreenEvents::AllKeysClaimedEvent.Raise();
}

void GameManager::OnAllCharactersEntered() {
    if (_allInAtStep < 0) _allInAtStep = GetScene()->PhysicsStepCount();
    // The door reports characters on every step, so several of these tasks may be pending; the
    // first to run finishes the game.
    GetScene()->GetScheduler().Delay(FINISH_DELAY_MS, [this] { FinishAfterDelay(); }, this);
}

void GameManager::FinishAfterDelay() {
    if (_isFinished) return;
    _finishingAtDoor = true;
    GameScreenEvents::FinishGameEvent.Raise();
    _finishingAtDoor = false;
    _isFinished = true;
}

int GameManager::CurrentLevelIndex() const {
    const LevelsManager* levels = LevelsManager::Instance(GetScene());
    const LoadedLevel* level = levels ? levels->GetCurrentLevel() : nullptr;
    return level ? level->index : GameData::Of(*GetScene()).LastPlayedLevelIndex();
}

double GameManager::PlaySeconds() const {
    const long end = _allInAtStep >= 0 ? _allInAtStep : GetScene()->PhysicsStepCount();
    return LevelProgress::Rounded(static_cast<double>(end - _loadedAtStep) * engine::Scene::PHYSICS_STEP);
}

void GameManager::Finish() {
    // One save for the lot: a crash between them would count the level as completed but not as
    // played, or as played but not in the total, or finished without its time.
    engine::Preferences::Batch oneSave(GetScene()->Context().Prefs());
    LevelFinish finish;
    finish.index = CurrentLevelIndex();
    if (LevelsManager* levels = LevelsManager::Instance(GetScene())) {
        finish.file = levels->LevelFile(finish.index);
        // A skipped level counts as finished, but its time is no run of the player's.
        if (_finishingAtDoor) finish.seconds = PlaySeconds();
        LevelProgress progress(GetScene()->Context().Prefs(), levels->LevelFiles());
        finish.newBest = progress.RecordFinish(finish.file, finish.seconds);
        finish.best = progress.Of(finish.file).best;
    }
    const int levelCount = CatalogueLevelCount(GetScene());
    const GameData saved = GameData::Of(*GetScene());
    if (saved.LastCompletedLevelIndex() < levelCount) saved.SetLastCompletedLevelIndex(saved.LastCompletedLevelIndex() + 1);
    saved.SetLastPlayedLevelIndex(saved.LastPlayedLevelIndex() + 1);
    saved.SetPlayedLevelCount(saved.PlayedLevelCount() + 1);
    oneSave.End();
    GameScreenEvents::LevelFinishSavedEvent.Raise(finish);
    GameScreenEvents::FinishedGameEvent.Raise();
}

void GameManager::OnLevelLoaded(const std::shared_ptr<const LoadedLevel>&) { _loadedAtStep = GetScene()->PhysicsStepCount(); }

}  // namespace tagalong
