#pragma once
#include <memory>

#include "core/StartGameData.h"
#include "engine/scene/Component.h"

namespace tagalong {

class GameData;
class LoadedLevel;

// The referee of one game (one level): listens for the game screen's requests and the level's
// reports, decides when the level is won, advances the saved progress and picks the level to load.
class GameManager : public engine::Component {
public:
    static constexpr double FINISH_DELAY_MS = 250;   // after all characters are in, before the finish

    // The level `scene` has saved to play, as the next start will load it: past the end of its
    // catalogue (or below zero, a damaged save) play goes on with the first level.
    static int LevelToPlay(engine::Scene& scene);

    void StartGame(StartGameData startGameData);
    void Restart();
    void Finish();
    void StartNextLevel();
    void ResetGame();
    void Exit();
    void OnKeyClaimed();
    void OnAllCharactersEntered();
    void OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& loadedLevel);

    // Keys claimed since the game was last reset, which every level load follows; not capped at the
    // level's count. The game screen's counter shows it.
    int ClaimedKeyCount() const { return _claimedKeysCount; }

protected:
    void OnCreate() override;

private:
    void FinishAfterDelay();
    int CurrentLevelIndex() const;
    // Game seconds from the level's load to the moment everyone was in: its physics steps, so a
    // pause (which takes no steps) does not count.
    double PlaySeconds() const;

    int _claimedKeysCount = 0;   // since the last reset
    bool _isFinished = false;    // the door has finished this game already
    bool _finishingAtDoor = false;   // the finish being made was played to the door, not skipped
    long _loadedAtStep = 0;          // the scene's physics step count when the level was loaded
    long _allInAtStep = -1;          // and when everyone was first in; -1 not yet
};

}  // namespace tagalong
