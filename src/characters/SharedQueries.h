#pragma once
#include <cstddef>

namespace tagalong {

// The kinds of query every character asks each step, each answered into one result list of the
// physics world that all characters share (PhysicsWorld::SharedResults).
enum SharedQuery : size_t { GROUND_BOX, CEILING_BOX, OBSTACLE_BOX, CLEARANCE_BOX };

}  // namespace tagalong
