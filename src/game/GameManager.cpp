#include "game/GameManager.h"

#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Scheduler.h"
#include "game/LevelsManager.h"

namespace tagalong {
namespace {

int LevelCount() {
    LevelsManager* levels = LevelsManager::Instance();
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


void GameManager::ResetGame() {
    _claimedKeysCount = 0;
    _isFinished = false;
    if (LevelsManager* levels = LevelsManager::Instance()) levels->DestroyCurrentLevel();
}

void GameManager::StartGame(StartGameData startGameData) {
    ResetGame();
    // The only wrap of the level index: after the last level, play continues with the first. An index
    // below zero (a damaged save) would otherwise load nothing, on every start, for good.
    const int saved = GameData::LastPlayedLevelIndex();
    if (saved < 0 || saved >= LevelCount()) GameData::SetLastPlayedLevelIndex(0);
    GameScreenEvents::StartedGameEvent.Raise(startGameData);
    GameScreenEvents::LoadLevelEvent.RaiseWith([] { return GameData::LastPlayedLevelIndex(); });
}

void GameManager::StartNextLevel() {
    ResetGame();
    StartGame(GameData::CurrentStartGameData());
}

void GameManager::Restart() {
    GameScreenEvents::RestartedGameEvent.Raise();
    ResetGame();
    GameScreenEvents::LoadLevelEvent.RaiseWith([] { return GameData::LastPlayedLevelIndex(); });
}

void GameManager::Exit() { ResetGame(); }

void GameManager::OnKeyClaimed() {
    ++_claimedKeysCount;
    LevelsManager* levels = LevelsManager::Instance();
    const LoadedLevel* level = levels ? levels->GetCurrentLevel() : nullptr;
    if (!level || _claimedKeysCount < level->StartKeyCount) return;
    // Also on every further claim: keys that were inactive at load time were not counted.
    GameScreenEvents::AllKeysClaimedEvent.Raise();
}

void GameManager::OnAllCharactersEntered() {
    // The door reports characters on every step, so several of these tasks may be pending; the
    // first to run finishes the game.
    GetScene()->GetScheduler().Delay(FINISH_DELAY_MS, [this] { FinishAfterDelay(); }, this);
}

void GameManager::FinishAfterDelay() {
    if (_isFinished) return;
    GameScreenEvents::FinishGameEvent.Raise();
    _isFinished = true;
}

void GameManager::Finish() {
    // One save for the three: a crash between them would count the level as completed but not as
    // played, or as played but not in the total.
    engine::Preferences::Batch oneSave(engine::Preferences::Global());
    const int levelCount = LevelCount();
    if (GameData::LastCompletedLevelIndex() < levelCount)
        GameData::SetLastCompletedLevelIndex(GameData::LastCompletedLevelIndex() + 1);
    GameData::SetLastPlayedLevelIndex(GameData::LastPlayedLevelIndex() + 1);
    GameData::SetPlayedLevelCount(GameData::PlayedLevelCount() + 1);
    oneSave.End();
    GameScreenEvents::FinishedGameEvent.Raise();
}

void GameManager::OnLevelLoaded(const std::shared_ptr<const LoadedLevel>&) {}

}  // namespace tagalong
