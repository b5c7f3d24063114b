#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// A barrier that an action list takes out of the level (a button, a trigger area).
class RemovableBarrier : public engine::Component {
public:
    void Execute();   // destroys the barrier's object
};

}  // namespace tagalong
