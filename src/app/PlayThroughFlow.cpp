/*
 * Drives the game through its screen events: one start event, then for each finished game a
 * delayed reset and a delayed next level.
 */
#include "app/PlayThroughFlow.h"

#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"

namespace tagalong {

void PlayThroughFlow::OnStart() {
    GameScreenEvents::FinishedGameEvent.Subscribe<&PlayThroughFlow::OnFinishedGame>(this);
    // Must come before CurrentStartGameData is read below, or the game would start from the level
    // saved earlier.
    if (startLevelIndex) GameData::SetLastPlayedLevelIndex(*startLevelIndex);
    GameScreenEvents::StartGameEvent.Raise(GameData::CurrentStartGameData());
}

void PlayThroughFlow::OnFinishedGame() {
    constexpr double MS = 1000;
    engine::Scheduler& scheduler = GetScene()->GetScheduler();
    // Delays are in milliseconds: the reset comes 3000 after the finish, and the next level 1500
    // after the reset.
    scheduler.Delay(FINISH_ANIMATION_SECONDS * MS, [this, &scheduler] {
        GameScreenEvents::ResetGameEvent.Raise();
        scheduler.Delay(PRE_LEVEL_SECONDS * MS, [] { GameScreenEvents::StartNextLevelEvent.Raise(); }, this);
    }, this);
}

}  // namespace tagalong
