#pragma once
#include <vector>

namespace engine {
class Scene;
class SceneObject;
class TileMap;
}  // namespace engine

namespace tagalong {

// A test bed for the look and feel: a walled room with a floor, platforms and a pillar painted with
// the meadow tiles, the player and three bots in a row to its left, and a camera that follows the
// player (the character templates), with the on-screen controls over it. The ground has static colliders; a physics world with the
// authored settings is added when the scene has none. Needs the game's types registered and the
// content folder set.
struct Playground {
    static constexpr const char* TILES = "art/tiles_default.json";
    static constexpr float WORLD_HEIGHT = 12;
    static constexpr const char* CONTROLS = "templates/ui/playground-controls.json";

    engine::SceneObject* level = nullptr;
    engine::TileMap* tiles = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* player = nullptr;
    engine::SceneObject* controls = nullptr;   // the canvas of the move and jump controls
    std::vector<engine::SceneObject*> bots;

    static Playground Build(engine::Scene& scene);
};

}  // namespace tagalong
