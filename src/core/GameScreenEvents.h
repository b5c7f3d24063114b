#pragma once
#include <memory>

#include "core/LevelProgress.h"
#include "core/StartGameData.h"
#include "engine/events/Channel.h"

namespace tagalong {

class Character;
class LoadedLevel;

// The channels of a game: the game screen's controls and requests, the level's reports and the game
// manager's answers. Requests (StartGameEvent, FinishGameEvent, RestartGameEvent) and answers
// (StartedGameEvent, FinishedGameEvent, RestartedGameEvent) are separate channels.
struct GameScreenEvents {
    static constexpr const char* HUB = "GameScreenEvents";

    static inline engine::Channel<> MoveLeftStartControlEvent{HUB, "MoveLeftStartControlEvent"};
    static inline engine::Channel<> MoveLeftStopControlEvent{HUB, "MoveLeftStopControlEvent"};
    static inline engine::Channel<> MoveRightStartControlEvent{HUB, "MoveRightStartControlEvent"};
    static inline engine::Channel<> MoveRightStopControlEvent{HUB, "MoveRightStopControlEvent"};
    static inline engine::Channel<> JumpStartControlEvent{HUB, "JumpStartControlEvent"};
    static inline engine::Channel<> JumpStopControlEvent{HUB, "JumpStopControlEvent"};
    static inline engine::Channel<int> LoadLevelEvent{HUB, "LoadLevelEvent"};   // index into the catalogue
    static inline engine::Channel<> DestroyCurrentLevelEvent{HUB, "DestroyCurrentLevelEvent"};   // offered to others; the game destroys levels by direct calls
    // Shared, so the record outlives a load that a subscriber starts during the raise.
    static inline engine::Channel<std::shared_ptr<const LoadedLevel>> LevelLoadedEvent{HUB, "LevelLoadedEvent"};
    static inline engine::Channel<> KeyClaimedEvent{HUB, "KeyClaimedEvent"};
    static inline engine::Channel<> AllKeysClaimedEvent{HUB, "AllKeysClaimedEvent"};
    static inline engine::Channel<Character*> CharacterEnteredDoorEvent{HUB, "CharacterEnteredDoorEvent"};
    static inline engine::Channel<> AllCharactersEnteredDoor{HUB, "AllCharactersEnteredDoor"};
    static inline engine::Channel<StartGameData> StartGameEvent{HUB, "StartGameEvent"};
    static inline engine::Channel<> FinishGameEvent{HUB, "FinishGameEvent"};
    static inline engine::Channel<> RestartGameEvent{HUB, "RestartGameEvent"};
    static inline engine::Channel<> ResetGameEvent{HUB, "ResetGameEvent"};
    static inline engine::Channel<StartGameData> StartedGameEvent{HUB, "StartedGameEvent"};
    static inline engine::Channel<> FinishedGameEvent{HUB, "FinishedGameEvent"};
    // Raised once a finish is saved, before FinishedGameEvent: the time, and whether it is a new best.
    static inline engine::Channel<LevelFinish> LevelFinishSavedEvent{HUB, "LevelFinishSavedEvent"};
    static inline engine::Channel<> RestartedGameEvent{HUB, "RestartedGameEvent"};
    static inline engine::Channel<> GameExitEvent{HUB, "GameExitEvent"};
    static inline engine::Channel<> StartNextLevelEvent{HUB, "StartNextLevelEvent"};
};

}  // namespace tagalong
