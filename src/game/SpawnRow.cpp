#include "game/SpawnRow.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace tagalong {
namespace {

// A character is 0.6 x 1 around its position; the box looked at stays clear of the floor under it.
constexpr engine::Vec2 SPAWN_BODY{0.6f, 0.9f};
constexpr float SPAWN_LIFT = 0.05f;
constexpr float STACKED = 1.1f;   // a bot's height and a little: each drops onto the head below

bool SpawnBoxClear(const engine::PhysicsWorld& world, engine::Vec2 center, engine::Vec2 size,
                   const std::vector<engine::Collider*>& atSpawn, std::vector<engine::Collider*>& found) {
    world.OverlapBox(center, size, 0, engine::Layers::DefaultQueryMask(), found);
    for (const engine::Collider* c : found)
        if (!c->Owner().GetComponent<Character>() && std::find(atSpawn.begin(), atSpawn.end(), c) == atSpawn.end()) return false;
    return true;
}

}  // namespace

std::vector<engine::Vec3> SpawnRow(const engine::PhysicsWorld* world, engine::Vec3 spawn, size_t count, float spacing) {
    std::vector<engine::Vec3> places;
    places.reserve(count);
    std::vector<float> columns;
    std::vector<engine::Collider*> atSpawn, found;
    if (world) world->OverlapBox({spawn.x, spawn.y + SPAWN_LIFT}, SPAWN_BODY, 0, engine::Layers::DefaultQueryMask(), atSpawn);
    for (size_t i = 0; i < count; ++i) {
        const float from = spawn.x - spacing * static_cast<float>(i), to = from - spacing;
        // The stretch from the last place to this one, so that no thin wall between them is stepped over.
        if (world && !SpawnBoxClear(*world, {(from + to) / 2, spawn.y + SPAWN_LIFT}, {spacing + SPAWN_BODY.x, SPAWN_BODY.y}, atSpawn, found))
            break;
        columns.push_back(to);
        places.push_back({to, spawn.y, 0});
    }
    if (columns.empty()) columns.push_back(spawn.x);
    // The rest on heads, a storey at a time, where there is headroom.
    for (size_t storey = 1; places.size() < count; ++storey) {
        const float y = spawn.y + STACKED * static_cast<float>(storey);
        const size_t before = places.size();
        for (size_t c = 0; c < columns.size() && places.size() < count; ++c)
            if (!world || SpawnBoxClear(*world, {columns[c], y + SPAWN_LIFT}, SPAWN_BODY, atSpawn, found))
                places.push_back({columns[c], y, 0});
        // No headroom anywhere: the rest stand in the first column's place and sort themselves out.
        if (places.size() == before)
            while (places.size() < count) places.push_back({columns.front(), spawn.y, 0});
    }
    return places;
}

}  // namespace tagalong
