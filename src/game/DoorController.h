#pragma once
#include "engine/scene/Component.h"

namespace tagalong {

// The door of a level; the bots are sent to its position.
class DoorController : public engine::Component {};

}  // namespace tagalong
