#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// Stands in for the player's controller while the playground has no character templates: walks
// along the floor as the "Horizontal" axis says, faces where it walks and runs its animator.
class PlaceholderWalker : public engine::Component {
public:
    float speed = 5;                   // units per second at full tilt
    float minX = 0, maxX = 0;          // the room's inner walls

protected:
    void OnFrame() override;
};

}  // namespace tagalong
