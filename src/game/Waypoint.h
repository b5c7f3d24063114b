#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// One point of a level's authored route for the automated player. The route is every waypoint of
// the level in `Order` (then in level order); the player heads for each in turn and passes it once
// its x is within REACH of the waypoint's. Passing it, the player jumps if `Jump`, stands `Wait`
// seconds, and with `WaitForBots` stands until every bot has come near. After the last waypoint it
// goes on by its own rule: the keys still unclaimed, then the door.
class Waypoint : public engine::Component {
public:
    static constexpr float REACH = 0.35f;

    int Order = 0;
    bool Jump = false;
    float Wait = 0;   // seconds
    bool WaitForBots = false;

    void ReadFields(engine::Fields& fields) override;
};

}  // namespace tagalong
