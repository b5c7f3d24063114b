#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// A key of the level. The catalogue counts these; the game manager counts the claims.
class ClaimKeyCommand : public engine::Component {
public:
    void Execute();   // raises KeyClaimedEvent
};

}  // namespace tagalong
