#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// Removes its own object from the level when an authored action list calls Execute.
class DestroyObjectCommand : public engine::Component {
public:
    void Execute();
};

}  // namespace tagalong
