#pragma once
#include <vector>

#include "engine/math/Vec.h"

namespace engine {
class PhysicsWorld;
}

namespace tagalong {

// Where a level's bots stand as it starts: in a row leftward from the spawn point, `spacing`
// apart, for as long as nothing stands in the way of the row (a wall, a mover, a button, a key:
// anything but the characters and what the spawn point itself stands in); the bots the row has no
// room for stand on the heads of those in it, column by column. Without a world, or with room for
// them all, that is the plain row.
std::vector<engine::Vec3> SpawnRow(const engine::PhysicsWorld* world, engine::Vec3 spawn, size_t count, float spacing);

}  // namespace tagalong
