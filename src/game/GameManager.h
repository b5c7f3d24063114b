#pragma once
#include <memory>

#include "core/StartGameData.h"
#include "engine/scene/Component.h"

namespace tagalong {

class LoadedLevel;

// The referee of one game (one level): listens for the game screen's requests and the level's
// reports, decides when the level is won, advances the saved progress and picks the level to load.
class GameManager : public engine::Component {
public:
    static constexpr double FINISH_DELAY_MS = 250;   // after all characters are in, before the finish

    void StartGame(StartGameData startGameData);
    void Restart();
    void Finish();
    void StartNextLevel();
    void ResetGame();
    void Exit();
    void OnKeyClaimed();
    void OnAllCharactersEntered();
    void OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& loadedLevel);

protected:
    void OnCreate() override;

private:
    void FinishAfterDelay();

    int _claimedKeysCount = 0;   // since the last reset
    bool _isFinished = false;    // the door has finished this game already
};

}  // namespace tagalong
