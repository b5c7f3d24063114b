#include "game/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "core/GameScreenEvents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/CharactersManager.h"
#include "game/ClaimKeyCommand.h"
#include "game/DoorController.h"
#include "game/LoadedLevel.h"
#include "game/Waypoint.h"

namespace tagalong {
namespace {

// The character's body is 0.6 x 1 around its position: the feet are half a unit below it.
constexpr float FEET = 0.5f;
// Game time is a sum of frame times: a wait of whole frames ends on the same frame wherever it starts.
constexpr double EPSILON = 1e-6;


}  // namespace

void AutoPlayer::OnStart() {
    GameScreenEvents::LevelLoadedEvent.Subscribe<&AutoPlayer::OnLevelLoaded>(this);
    GameScreenEvents::FinishedGameEvent.Subscribe<&AutoPlayer::OnLevelOver>(this);
    GameScreenEvents::RestartedGameEvent.Subscribe<&AutoPlayer::OnLevelOver>(this);
    GameScreenEvents::GameExitEvent.Subscribe<&AutoPlayer::OnLevelOver>(this);
}

void AutoPlayer::OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& level) {
    ReleaseAll();
    _keys.clear();
    _route.clear();
    _triedKeys.clear();
    _targetKey.Reset();
    _door.Reset();
    _nextWaypoint = 0;
    _standUntil = 0;
    _landedWait = 0;
    _landedBotsWait = false;
    _botsWaitSince = -1;
    _doorWaitDone = false;
    const double now = GetScene()->Time();
    _lagCheckAfter = now;
    _progressTime = now;
    _headwayTime = now;
    _backOffUntil = -1;
    _lureUntil = -1;
    _lured = false;
    _roster = GetScene()->FindComponent<CharactersManager>();
    const engine::SceneObject* root = level ? level->levelObject.Get() : nullptr;
    if (!root) return;
    std::vector<ClaimKeyCommand*> keys;
    root->GetComponentsInChildren(keys);
    for (ClaimKeyCommand* key : keys) _keys.emplace_back(key);
    _door = root->GetComponentInChildren<DoorController>();
    std::vector<Waypoint*> route;
    root->GetComponentsInChildren(route);
    std::stable_sort(route.begin(), route.end(), [](const Waypoint* a, const Waypoint* b) { return a->Order < b->Order; });
    for (Waypoint* waypoint : route) _route.emplace_back(waypoint);
}

void AutoPlayer::OnLevelOver() {
    ReleaseAll();
    _roster.Reset();
}

void AutoPlayer::OnFrame() {
    const double now = GetScene()->Time();
    ReleaseJumpWhenDue(now);
    const CharactersManager* roster = _roster.Get();
    const PlayerController* player = roster ? roster->GetPlayer() : nullptr;
    if (!player) {
        ReleaseAll();
        return;
    }
    const engine::Vec2 at = player->Owner().Position().xy();
    bool jump = false;
    // A waypoint's waits begin on the ground: one passed in the air is stood at where it lands.
    if (player->IsGrounded() && (_landedWait > 0 || _landedBotsWait)) {
        _standUntil = now + _landedWait;
        if (_landedBotsWait) _botsWaitSince = now;
        _landedWait = 0;
        _landedBotsWait = false;
    }
    const bool onRoute = PassWaypoint(at, jump);
    if (now + EPSILON < _lureUntil && !_lureArrived && std::abs(_lureX - at.x) <= ARRIVE) {
        _lureArrived = true;
        _lureUntil = std::min(_lureUntil, now + LURE_STAND);
    }
    const bool luring = now + EPSILON < _lureUntil;
    if (_lureUntil >= 0 && !luring) {   // fetched, or given up: wait afresh for the bots to come
        _lureUntil = -1;
        _botsWaitSince = now;
    }
    const Goal goal = luring ? Goal{{_lureX, at.y}, false, true}
                      : onRoute ? Goal{_route[_nextWaypoint]->Owner().Position().xy(), false, true} : ChooseGoal(at, now);

    int direction = 0;
    if (goal.exists && (luring || !Waiting(at, goal, now, player->IsGrounded()))) {
        const float dx = goal.position.x - at.x;
        const float arrive = onRoute ? Waypoint::REACH : ARRIVE;
        // On a ledge above the door: walk on the way it was going until it drops.
        if (goal.isDoor && goal.position.y < at.y - 1 && std::abs(dx) < DOOR_GATHER) direction = _lastDirection;
        else if (std::abs(dx) > arrive) direction = dx > 0 ? 1 : -1;
    }
    // Jammed (in a crowd that will not let it climb, say): back off the way it came, stand a moment
    // while the crowd sorts itself out, then try again.
    if (direction != 0 && now - _headwayTime > JAMMED_SECONDS + EPSILON) {
        _backOffDirection = -direction;
        _backOffUntil = now + BACK_OFF + LET_SETTLE;
        _headwayTime = now + BACK_OFF + LET_SETTLE;
    }
    if (now + EPSILON < _backOffUntil) direction = now + LET_SETTLE + EPSILON < _backOffUntil ? _backOffDirection : 0;
    if (direction != 0) _lastDirection = direction;

    if (player->IsGrounded()) {
        if (direction != 0 && ShouldJump(at, direction, goal)) jump = true;
        // A key just out of reach overhead: jump for it.
        if (goal.exists && !goal.isDoor && std::abs(goal.position.x - at.x) < 1 && goal.position.y - (at.y - FEET) > 1.2f)
            jump = true;
        // Running without headway: something unseen is in the way.
        if (direction != 0 && now - _progressTime > STUCK_SECONDS + EPSILON) {
            jump = true;
            _progressTime = now;
        }
    }
    if (direction == 0 || std::abs(at.x - _progressX) > 0.3f) {
        _progressX = at.x;
        _progressTime = now;
    }
    if ((direction == 0 && now > _headwayTime) || std::abs(at.x - _headwayX) > 0.3f) {
        _headwayX = at.x;
        _headwayTime = std::max(_headwayTime, now);
    }

    Steer(direction);
    if (jump && player->IsGrounded()) PressJump(now);
}

bool AutoPlayer::PassWaypoint(engine::Vec2 player, bool& jump) {
    while (_nextWaypoint < _route.size()) {
        const Waypoint* waypoint = _route[_nextWaypoint].Get();
        if (!waypoint) {
            ++_nextWaypoint;
            continue;
        }
        if (std::abs(waypoint->Owner().Position().x - player.x) > Waypoint::REACH) return true;
        jump = jump || waypoint->Jump;
        _landedWait = waypoint->Wait;
        _landedBotsWait = waypoint->WaitForBots;
        ++_nextWaypoint;
    }
    return false;
}

AutoPlayer::Goal AutoPlayer::ChooseGoal(engine::Vec2 player, double now) {
    if (const ClaimKeyCommand* key = NextKey(player, now)) return {key->Owner().Position().xy(), false, true};
    if (const DoorController* door = _door.Get()) {
        // The door's position is the foot of its frame; the player walks in at its middle.
        const engine::Vec3 p = door->Owner().Position();
        return {{p.x, p.y + FEET}, true, true};
    }
    return {};
}

ClaimKeyCommand* AutoPlayer::NextKey(engine::Vec2 player, double now) {
    ClaimKeyCommand* target = _targetKey.Get();
    if (target && !target->IsClaimed() && now - _targetSince > KEY_PATIENCE + EPSILON) {
        _triedKeys.emplace_back(target);
        target = nullptr;
    }
    if (target && !target->IsClaimed()) return target;
    // The nearest one, a climb counting double; keys given up on wait until none else is left.
    ClaimKeyCommand* best = nullptr;
    float bestCost = 0;
    bool bestTried = true;
    for (const auto& ref : _keys) {
        ClaimKeyCommand* key = ref.Get();
        if (!key || key->IsClaimed() || !key->Owner().ActiveInHierarchy()) continue;
        const bool tried = std::find(_triedKeys.begin(), _triedKeys.end(), key) != _triedKeys.end();
        const engine::Vec2 p = key->Owner().Position().xy();
        const float cost = std::abs(p.x - player.x) + 2 * std::abs(p.y - player.y);
        if (!best || (bestTried && !tried) || (tried == bestTried && cost < bestCost)) {
            best = key;
            bestCost = cost;
            bestTried = tried;
        }
    }
    if (best && bestTried) _triedKeys.clear();   // every key left was given up on: a new round
    _targetKey = best;
    _targetSince = now;
    return best;
}

bool AutoPlayer::Waiting(engine::Vec2 player, const Goal& goal, double now, bool grounded) {
    if (now + EPSILON < _standUntil || _landedWait > 0 || _landedBotsWait) return true;
    // Bots far behind are waited for, but not so often that one stuck for good stalls the game, and
    // only from the ground: letting go of the move control in a jump drops it short of where it was going.
    if (_botsWaitSince < 0 && grounded && now + EPSILON >= _lagCheckAfter && !AllBotsWithin(player, BOTS_LAG)) _botsWaitSince = now;
    if (goal.isDoor && !_doorWaitDone && std::abs(goal.position.x - player.x) <= DOOR_GATHER &&
        std::abs(goal.position.y - player.y) < 1) {
        _doorWaitDone = true;
        if (_botsWaitSince < 0) _botsWaitSince = now;
    }
    if (_botsWaitSince < 0) return false;
    if (AllBotsWithin(player, BOTS_NEAR) || now - _botsWaitSince > WAIT_LIMIT + EPSILON) {
        _botsWaitSince = -1;
        _lured = false;
        _lagCheckAfter = now + WAIT_LIMIT;
        return false;
    }
    if (now == _botsWaitSince)
        if (const BotController* straggler = FarthestBot(player)) _stragglerAt = straggler->Owner().Position().xy();
    if (!_lured && grounded && now - _botsWaitSince > LURE_AFTER + EPSILON) StartLure(player, now);
    return true;
}

const BotController* AutoPlayer::FarthestBot(engine::Vec2 player) const {
    const CharactersManager* roster = _roster.Get();
    const BotController* farthest = nullptr;
    float farthestDistance = 0;
    if (roster)
        for (const auto& ref : roster->GetBots())
            if (const BotController* bot = ref.Get(); bot && engine::Distance(bot->Owner().Position().xy(), player) > farthestDistance) {
                farthest = bot;
                farthestDistance = engine::Distance(bot->Owner().Position().xy(), player);
            }
    return farthest;
}

// A bot that has not moved while it was waited for is stuck where following leads it nowhere (on a
// ledge whose way down is away from the player): going past it turns it round.
void AutoPlayer::StartLure(engine::Vec2 player, double now) {
    _lured = true;
    const BotController* straggler = FarthestBot(player);
    if (!straggler || engine::Distance(straggler->Owner().Position().xy(), _stragglerAt) > 0.5f) return;
    const float x = straggler->Owner().Position().x;
    _lureX = x + (x > player.x ? LURE_BEYOND : -LURE_BEYOND);
    _lureUntil = now + LURE_LIMIT;
    _lureArrived = false;
}

bool AutoPlayer::AllBotsWithin(engine::Vec2 player, float slack) const {
    // Bots queue a follow distance apart: the k-th nearest has come when it is k places away.
    const CharactersManager* roster = _roster.Get();
    if (!roster) return true;
    _botDistances.clear();
    for (const auto& ref : roster->GetBots())
        if (const BotController* bot = ref.Get()) _botDistances.push_back(engine::Distance(bot->Owner().Position().xy(), player));
    std::sort(_botDistances.begin(), _botDistances.end());
    for (size_t k = 0; k < _botDistances.size(); ++k)
        if (_botDistances[k] > std::min(QUEUE_SPACING * static_cast<float>(k + 1), QUEUE_END) + slack) return false;
    return true;
}

bool AutoPlayer::ShouldJump(engine::Vec2 player, int direction, const Goal& goal) const {
    const float dir = static_cast<float>(direction);
    const float feet = player.y - FEET;
    // A wall or a step just ahead, from knee to head height.
    if (Solid({player.x + dir * 0.65f, feet + 0.6f}, {0.5f, 0.8f})) return true;
    // An edge ahead: no ground under the next stride.
    if (Solid({player.x + dir * 0.6f, feet - 0.3f}, {0.3f, 0.4f})) return false;
    // What it is after lies below and close: drop down to it rather than jump past it.
    if (goal.position.y < feet - 0.5f && std::abs(goal.position.x - player.x) < GAP_REACH) return false;
    // Jump a gap with ground on the far side within a jump's length and height; otherwise step off.
    for (float d = 1; d <= GAP_REACH; d += 0.5f)
        if (Solid({player.x + dir * d, feet + 0.35f}, {0.4f, 3.7f})) return true;
    return false;
}

bool AutoPlayer::Solid(engine::Vec2 center, engine::Vec2 size) const {
    const engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*this);
    if (!world) return false;
    world->OverlapBox(center, size, 0, engine::Layers::DefaultQueryMask(), _overlaps);
    for (const engine::Collider* collider : _overlaps)
        if (!collider->isTrigger && !collider->Owner().GetComponent<Character>()) return true;
    return false;
}

void AutoPlayer::Steer(int direction) {
    if (direction == _direction) return;
    if (_direction > 0) GameScreenEvents::MoveRightStopControlEvent.Raise();
    if (_direction < 0) GameScreenEvents::MoveLeftStopControlEvent.Raise();
    _direction = direction;
    if (_direction > 0) GameScreenEvents::MoveRightStartControlEvent.Raise();
    if (_direction < 0) GameScreenEvents::MoveLeftStartControlEvent.Raise();
}

void AutoPlayer::PressJump(double now) {
    if (_jumpHeld) return;
    _jumpHeld = true;
    _jumpSince = now;
    GameScreenEvents::JumpStartControlEvent.Raise();
}

void AutoPlayer::ReleaseJumpWhenDue(double now) {
    if (!_jumpHeld || now - _jumpSince + EPSILON < JUMP_HOLD) return;
    _jumpHeld = false;
    GameScreenEvents::JumpStopControlEvent.Raise();
}

void AutoPlayer::ReleaseAll() {
    Steer(0);
    if (!_jumpHeld) return;
    _jumpHeld = false;
    GameScreenEvents::JumpStopControlEvent.Raise();
}

}  // namespace tagalong
