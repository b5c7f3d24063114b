#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace tagalong {

class CharactersManager;
class ClaimKeyCommand;
class DoorController;
class LoadedLevel;
class BotController;
class PlayerController;
class Waypoint;

// Plays the level in the scene as a person with the on-screen controls would: it looks at where the
// player, the bots, the keys still lying and the door are, and at the ground around the player, and
// holds and releases the move and jump controls on GameScreenEvents. It touches nothing else.
// Each frame it heads for the next waypoint of the level's route if there is one, else the nearest
// unclaimed key, else the door. It jumps walls and steps ahead, gaps with ground within reach beyond
// them, keys just above it, and whenever it has made no headway for a moment; it stands for the bots
// when one falls far behind and once more before it walks into the door. A bot waited for that does
// not move is fetched: the player goes past it, so that it turns to follow (off a ledge whose way
// down is away from the player). Jammed for long, jumps and all, it backs off and lets a crowd settle.
class AutoPlayer : public engine::Component {
public:
    static constexpr float ARRIVE = 0.3f;          // close enough to a key's x
    static constexpr float DOOR_GATHER = 2.5f;     // where it waits for the bots, short of the door
    static constexpr float QUEUE_SPACING = 3;      // a bot's place in the queue behind the player
    static constexpr float QUEUE_END = 9;          // the farthest place: more bots than three crowd in, closer
    static constexpr float BOTS_NEAR = 1;          // within its place and this much more, a bot has come
    static constexpr float BOTS_LAG = 8;           // this much farther than its place, it is waited for
    static constexpr double WAIT_LIMIT = 12;       // seconds of waiting for bots before going on
    static constexpr double JUMP_HOLD = 0.2;       // the jump control is held this long: a full jump
    static constexpr double STUCK_SECONDS = 0.5;   // no headway this long while running: jump
    static constexpr float GAP_REACH = 5;          // farthest landing looked for beyond an edge
    static constexpr double KEY_PATIENCE = 25;     // seconds on one key before trying another first
    static constexpr double JAMMED_SECONDS = 4;    // no headway this long, jumps and all: back off
    static constexpr double BACK_OFF = 1.5;        // seconds walked back the way it came
    static constexpr double LET_SETTLE = 2.5;      // then seconds stood, for a crowd to sort itself out
    static constexpr double LURE_AFTER = 4;        // seconds of waiting for a bot that has not moved: fetch it
    static constexpr float LURE_BEYOND = 6;        // the player goes this far past it, so it turns to follow
    static constexpr double LURE_LIMIT = 10;       // seconds spent fetching it at most
    static constexpr double LURE_STAND = 3;        // seconds stood past it, while it comes

    // The direction held on the move controls: -1, 0 or 1.
    int HeldDirection() const { return _direction; }
    bool JumpHeld() const { return _jumpHeld; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    struct Goal {
        engine::Vec2 position;
        bool isDoor = false;
        bool exists = false;
    };

    void OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& level);
    void OnLevelOver();

    Goal ChooseGoal(engine::Vec2 player, double now);
    ClaimKeyCommand* NextKey(engine::Vec2 player, double now);
    bool PassWaypoint(engine::Vec2 player, bool& jump);
    bool Waiting(engine::Vec2 player, const Goal& goal, double now, bool grounded);
    bool AllBotsWithin(engine::Vec2 player, float slack) const;
    const BotController* FarthestBot(engine::Vec2 player) const;
    void StartLure(engine::Vec2 player, double now);
    bool ShouldJump(engine::Vec2 player, int direction, const Goal& goal) const;
    bool Solid(engine::Vec2 center, engine::Vec2 size) const;

    void Steer(int direction);
    void PressJump(double now);
    void ReleaseJumpWhenDue(double now);
    void ReleaseAll();

    engine::Ref<CharactersManager> _roster;
    std::vector<engine::Ref<ClaimKeyCommand>> _keys;   // in level order
    std::vector<engine::Ref<Waypoint>> _route;         // in route order
    engine::Ref<DoorController> _door;
    size_t _nextWaypoint = 0;

    engine::Ref<ClaimKeyCommand> _targetKey;
    double _targetSince = 0;
    std::vector<engine::Ref<ClaimKeyCommand>> _triedKeys;   // given up on for now, tried again last

    double _standUntil = 0;          // a waypoint's Wait
    float _landedWait = 0;           // a passed waypoint's waits, due once the player lands
    bool _landedBotsWait = false;
    double _botsWaitSince = -1;      // -1: not waiting for the bots
    double _lagCheckAfter = 0;       // no new wait for stragglers before this
    bool _doorWaitDone = false;

    float _progressX = 0;            // where the last headway was made, and when
    double _progressTime = 0;
    float _headwayX = 0;             // the same, for backing off: not reset by the jumps
    double _headwayTime = 0;
    engine::Vec2 _stragglerAt;       // the farthest bot as the wait for the bots began
    bool _lured = false;             // once in each wait
    float _lureX = 0;                // where it goes to fetch a bot that has not moved, and until when
    double _lureUntil = -1;
    bool _lureArrived = false;
    double _backOffUntil = -1;       // backing off and then standing until this time
    int _backOffDirection = 0;

    int _direction = 0;
    int _lastDirection = 1;          // the last way it walked
    bool _jumpHeld = false;
    double _jumpSince = 0;

    mutable std::vector<engine::Collider*> _overlaps;   // reused by every look around
    mutable std::vector<float> _botDistances;
};

}  // namespace tagalong
