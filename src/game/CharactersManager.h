#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineHandle.h"

namespace engine {
class ObjectTemplate;
}

namespace tagalong {

class BotController;
class Character;
class LoadedLevel;
class PlayerController;
class ThemeDef;

// The roster of a level's characters: the player and a row of bots, cloned from the current theme's
// templates at the level's spawn point. Every half second it tells each bot whom to follow; it takes
// the characters that walk into the open door out of the level, sends the rest of the bots to the door
// once the player is in, and announces when everyone is in. Reached only through channels.
class CharactersManager : public engine::Component {
public:
    enum class BotDirection : int32_t { Left = 0, Right = 1, Top = 2, Down = 3 };

    static constexpr float BOT_SPACING = 1.5f;          // the spawn row, leftward from the player
    static constexpr double MOVE_CHARACTERS_PERIOD = 0.5;   // seconds between two dispatch passes

    float DistanceNecessarilyFollowPlayer = 5;   // beyond it a bot always heads for the player itself

    void OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& loadedLevel);
    void OnCharacterEnteredDoor(Character* character);
    void OnFinishedGame();
    void OnGameRestarted();
    void OnExitGame();
    void OnThemeSwitched(const ThemeDef* themeDef);
    // What the next spawn clones; a theme switch replaces them.
    void SetTemplates(const engine::ObjectTemplate* player, std::vector<const engine::ObjectTemplate*> bots);
    // Every spawn from then on brings this many bots, the templates in turn; none: one of each.
    void SetBotCount(std::optional<size_t> count) { _botCount = count; }

    // The dispatch, run by the roster's routine; public for what drives a level by hand.
    void MoveNearestBotToPlayer(BotDirection direction);
    void MoveAllBotsToFinish();
    BotDirection GetBotDirection(const BotController& bot) const;
    BotDirection GetBotTopDirection(const BotController& bot) const;
    float GetBotDistanceToPlayer(const BotController& bot) const;
    BotController* GetNearestBotOfDirection(BotDirection direction) const;

    PlayerController* GetPlayer() const;
    const std::vector<engine::Ref<BotController>>& GetBots() const { return _bots; }
    bool IsCharacterEnteredDoor() const { return _isCharacterEnteredDoor; }

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnStart() override;

private:
    void SpawnCharactersInLevel(const LoadedLevel& level);
    void DestroyAllCharacters();
    void ResetCharacters();
    void CheckAllBotsEntered();
    void StartMoveCharacters();
    engine::Routine MoveCharacters();
    BotController* GetFirstBotOfDirection(BotDirection direction) const;

    const engine::ObjectTemplate* _playerControllerTemplate = nullptr;
    std::vector<const engine::ObjectTemplate*> _botTemplates;
    std::optional<size_t> _botCount;
    std::vector<engine::Ref<BotController>> _bots;   // in spawn order
    engine::Ref<PlayerController> _playerController;
    bool _isCharactersSpawned = false;
    bool _isCharacterEnteredDoor = false;
    engine::RoutineHandle _moveCharactersIEnum;
};

}  // namespace tagalong
