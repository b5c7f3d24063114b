#include "game/CharactersManager.h"

#include <algorithm>

#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "core/GameScreenEvents.h"
#include "core/ThemeEvents.h"
#include "engine/math/Limits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "game/LevelDef.h"
#include "game/LevelsManager.h"
#include "game/LoadedLevel.h"
#include "game/SpawnRow.h"
#include "game/SmoothCamera.h"
#include "themes/ThemeDef.h"
#include "themes/ThemeManager.h"

namespace tagalong {

void CharactersManager::ReadFields(engine::Fields& fields) {
    fields.Read("DistanceNecessarilyFollowPlayer", DistanceNecessarilyFollowPlayer, engine::limits::DISTANCE);
}

void CharactersManager::OnStart() {
    // The theme manager puts its start theme in place at its creation, so the templates are there
    // whichever of the two starts first; its announcement at start then changes nothing.
    if (const ThemeManager* themes = ThemeManager::Instance(GetScene())) OnThemeSwitched(themes->GetCurrentTheme());
    GameScreenEvents::CharacterEnteredDoorEvent.Subscribe<&CharactersManager::OnCharacterEnteredDoor>(this);
    GameScreenEvents::LevelLoadedEvent.Subscribe<&CharactersManager::OnLevelLoaded>(this);
    GameScreenEvents::FinishedGameEvent.Subscribe<&CharactersManager::OnFinishedGame>(this);
    GameScreenEvents::RestartedGameEvent.Subscribe<&CharactersManager::OnGameRestarted>(this);
    GameScreenEvents::GameExitEvent.Subscribe<&CharactersManager::OnExitGame>(this);
    ThemeEvents::ThemeSwitchedEvent.Subscribe<&CharactersManager::OnThemeSwitched>(this);
}

// Keeps pointers, not copies, so the templates have to stay alive until the next spawn has used
// them.
void CharactersManager::SetTemplates(const engine::ObjectTemplate* player, std::vector<const engine::ObjectTemplate*> bots) {
    _playerControllerTemplate = player;
    _botTemplates = std::move(bots);
}

void CharactersManager::OnThemeSwitched(const ThemeDef* themeDef) {
    // Characters already in the level keep their look; the next spawn uses the new templates.
    if (themeDef) SetTemplates(themeDef->PlayerController, themeDef->BotControllers);
}

void CharactersManager::OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& loadedLevel) {
    if (!loadedLevel) return;
    SpawnCharactersInLevel(*loadedLevel);
    // Started even if the spawn gave up; the routine just idles as long as both flags are unset.
    StartMoveCharacters();
}

void CharactersManager::SpawnCharactersInLevel(const LoadedLevel& level) {
    // A level opened over one still being played: its characters go with it rather than play on.
    DestroyAllCharacters();
    _bots.clear();
    const engine::SceneObject* levelObject = level.levelObject.Get();
    const engine::SceneObject* spawnPoint = nullptr;
    if (levelObject)
        for (const engine::SceneObject* child : levelObject->Children())
            if (child->Name() == LevelsManager::SPAWN_POINT_NAME) spawnPoint = child;
    // The catalogue refuses levels without one; a level built in code may still lack it.
    if (!spawnPoint || !_playerControllerTemplate) {
        engine::Log::Error("CharactersManager: no spawn point or no player template; no characters spawned");
        return;
    }
    const engine::Vec3 p = spawnPoint->Position();
    engine::SceneObject& player = GetScene()->Instantiate(*_playerControllerTemplate, p, 0);
    _playerController = player.GetComponent<PlayerController>();
    const size_t count = _botTemplates.empty() ? 0 : _botCount.value_or(_botTemplates.size());
    const std::vector<engine::Vec3> places = SpawnRow(engine::PhysicsWorld::Of(*this), p, count, BOT_SPACING);
    for (size_t i = 0; i < count; ++i)
        _bots.emplace_back(GetScene()->Instantiate(*_botTemplates[i % _botTemplates.size()], places[i], 0).GetComponent<BotController>());
    if (SmoothCamera* camera = SmoothCamera::Instance(GetScene())) {
        camera->Owner().SetPosition({p.x, p.y, camera->Owner().Position().z});
        camera->SetTarget(&player, level.level ? level.level->BlockY : true);
        camera->SetBounds(level.bounds);
    }
    _isCharactersSpawned = true;
}

void CharactersManager::StartMoveCharacters() {
    // The earlier routine is stopped first; otherwise two of them would hand out targets side by
    // side.
    StopRoutine(_moveCharactersIEnum);
    _moveCharactersIEnum = StartRoutine(MoveCharacters());
}

engine::Routine CharactersManager::MoveCharacters() {
    constexpr double HALF = MOVE_CHARACTERS_PERIOD / 2;
    // The loop has no exit of its own and runs until StopRoutine. Passes are 0.25 s apart while
    // bots go to the door or nothing is spawned, and 0.5 s apart, as two waits, during the chase.
    for (;;) {
        if (_isCharacterEnteredDoor) {
            MoveAllBotsToFinish();
            co_await engine::WaitSeconds{HALF};
        } else if (_isCharactersSpawned) {
            MoveNearestBotToPlayer(BotDirection::Left);
            MoveNearestBotToPlayer(BotDirection::Right);
            co_await engine::WaitSeconds{HALF};
            co_await engine::WaitSeconds{HALF};
        } else {
            co_await engine::WaitSeconds{HALF};
        }
    }
}

// Compares scene objects because the event carries a Character while the roster holds controllers.
// With a null character no live one matches, and only empty references are dropped.
void CharactersManager::OnCharacterEnteredDoor(Character* character) {
    const engine::SceneObject* entered = character ? &character->Owner() : nullptr;
    for (auto it = _bots.begin(); it != _bots.end();) {
        BotController* bot = it->Get();
        // A bot that is gone already (destroyed by something else) would otherwise keep the level
        // from ever being finished.
        if (!bot || &bot->Owner() == entered) {
            if (bot) bot->Destroy();
            it = _bots.erase(it);
        } else {
            ++it;
        }
    }
    if (PlayerController* player = _playerController.Get(); player && &player->Owner() == entered) {
        // Both flags change together, so the next pass sends the remaining bots to the door
        // instead of looking for a player who has left.
        _isCharactersSpawned = false;
        _isCharacterEnteredDoor = true;
        player->Destroy();
        _playerController.Reset();
    }
    CheckAllBotsEntered();
}

// Player and bots may enter in any order: the event waits until the roster and the player
// reference are both empty.
void CharactersManager::CheckAllBotsEntered() {
    if (_bots.empty() && !_playerController) GameScreenEvents::AllCharactersEnteredDoor.Raise();
}

void CharactersManager::OnFinishedGame() {
    // Destroying comes first, because the reset empties the very references it works through.
    DestroyAllCharacters();
    ResetCharacters();
}

void CharactersManager::OnGameRestarted() {
    DestroyAllCharacters();
    ResetCharacters();
}

void CharactersManager::OnExitGame() {
    DestroyAllCharacters();
    ResetCharacters();
}

void CharactersManager::DestroyAllCharacters() {
    if (PlayerController* player = _playerController.Get()) player->Destroy();
    for (const auto& bot : _bots)
        if (BotController* b = bot.Get()) b->Destroy();
}

void CharactersManager::ResetCharacters() {
    // Without this the routine would keep running between levels.
    StopRoutine(_moveCharactersIEnum);
    _playerController.Reset();
    _isCharactersSpawned = false;
    _isCharacterEnteredDoor = false;
    _bots.clear();
}

PlayerController* CharactersManager::GetPlayer() const { return _playerController.Get(); }

// Needs a live player, as do the two direction tests below, since the reference is used unchecked;
// MoveNearestBotToPlayer tests it before coming here. Depth is left out of the distance.
float CharactersManager::GetBotDistanceToPlayer(const BotController& bot) const {
    return engine::Distance(_playerController->Owner().Position().xy(), bot.Owner().Position().xy());
}

// Splits at half the player's vertical scale above its position: with the player at y = 2 and
// scale 1, a bot at 2.4 is Down and one at 2.5 is Top.
CharactersManager::BotDirection CharactersManager::GetBotTopDirection(const BotController& bot) const {
    const engine::SceneObject& player = _playerController->Owner();
    return bot.Owner().Position().y < player.Position().y + 0.5f * player.LocalScale().y ? BotDirection::Down
                                                                                   : BotDirection::Top;
}

// A bot at exactly the player's x counts as Right, so each live bot belongs to one side and the
// two calls in a pass never both steer it.
CharactersManager::BotDirection CharactersManager::GetBotDirection(const BotController& bot) const {
    return bot.Owner().Position().x < _playerController->Owner().Position().x ? BotDirection::Left : BotDirection::Right;
}

BotController* CharactersManager::GetFirstBotOfDirection(BotDirection direction) const {
    for (const auto& ref : _bots)
        if (BotController* bot = ref.Get(); bot && GetBotDirection(*bot) == direction) return bot;
    return nullptr;
}

// Measures the gap along x only, signed so that it is not negative on the chosen side. With the
// player at 10 and bots at 8.5 and 7, the gaps are 1.5 and 3 and the first bot wins. On a tie the
// bot earlier in the roster stays. Top and Down give null.
BotController* CharactersManager::GetNearestBotOfDirection(BotDirection direction) const {
    if (!_playerController || (direction != BotDirection::Left && direction != BotDirection::Right)) return nullptr;
    BotController* candidate = GetFirstBotOfDirection(direction);
    if (!candidate) return nullptr;
    const float playerX = _playerController->Owner().Position().x;
    auto gap = [&](const BotController& bot) {
        const float x = bot.Owner().Position().x;
        return direction == BotDirection::Left ? playerX - x : x - playerX;
    };
    float best = gap(*candidate);
    for (const auto& ref : _bots) {
        BotController* bot = ref.Get();
        if (!bot || GetBotDirection(*bot) != direction) continue;
        if (gap(*bot) < best) {
            candidate = bot;
            best = gap(*bot);
        }
    }
    return candidate;
}

// The nearest bot on a side follows the player and can lead others on that side. With the player
// at x = 10, all bots low and the limit at 5, a bot at 8.5 follows the player, one at 7 follows
// that bot, and one at 4 is 6 away and follows the player.
void CharactersManager::MoveNearestBotToPlayer(BotDirection direction) {
    BotController* nearest = GetNearestBotOfDirection(direction);
    PlayerController* player = _playerController.Get();
    if (!nearest || !player) return;
    nearest->SetTarget(player);
    const bool nearestLow = GetBotTopDirection(*nearest) == BotDirection::Down;
    for (const auto& ref : _bots) {
        BotController* bot = ref.Get();
        if (!bot || &bot->Owner() == &nearest->Owner() || GetBotDirection(*bot) != direction) continue;
        // Chaining needs both bots low; if either is Top, the follower heads for the player
        // itself. A distance exactly at the limit also means the player.
        if (GetBotDistanceToPlayer(*bot) < DistanceNecessarilyFollowPlayer && nearestLow &&
            GetBotTopDirection(*bot) == BotDirection::Down)
            bot->SetTarget(nearest);
        else
            bot->SetTarget(player);
    }
}

void CharactersManager::MoveAllBotsToFinish() {
    LevelsManager* levels = LevelsManager::Instance(GetScene());
    for (const auto& ref : _bots) {
        const LoadedLevel* level = levels ? levels->GetCurrentLevel() : nullptr;
        BotController* bot = ref.Get();
        if (!bot || !level) continue;
        const engine::Vec2 door = level->GetDoorPosition();
        bot->MoveToPosition({door.x, door.y, 0});
    }
}

}  // namespace tagalong
