#include "app/Playground.h"

#include <string>

#include "app/FollowCamera.h"
#include "app/PlaceholderWalker.h"
#include "app/PlaygroundLevel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorDef.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileMap.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace tagalong {
namespace {

constexpr engine::Color MEADOW_SKY = engine::Color::Rgb(0x9CDBF2);
constexpr float FLOOR_TOP = 3;          // the floor's three rows of ground
constexpr float SPAWN_X = 12;
constexpr float BOT_SPACING = 1.5f;
constexpr const char* GROUND_LAYER = "Ground";

engine::SceneObject& Character(engine::Scene& scene, const char* name, const char* look, engine::Vec3 at, int order) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    o.AddComponent<engine::SpriteRenderer>().sortingOrder = order;
    auto& animator = o.AddComponent<engine::Animator>();
    animator.controller = &engine::AssetLibrary::Load<engine::AnimatorDef>(std::string("animators/") + look + ".json");
    return o;
}

}  // namespace

Playground Playground::Build(engine::Scene& scene) {
    Playground p;
    const std::vector<std::string>& rows = PlaygroundRows();
    const int height = static_cast<int>(rows.size()), width = static_cast<int>(rows.front().size());

    p.level = &scene.CreateObject("Playground");
    p.tiles = &p.level->AddComponent<engine::TileMap>();
    p.tiles->sortingOrder = -10;
    p.tiles->Resize(width, height);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const std::string_view tile = PlatformTileFor(rows, c, r);
            if (!tile.empty())
                p.tiles->SetTile(c, height - 1 - r, &engine::SpriteLibrary::Get(std::string(TILES) + "#" + std::string(tile)));
        }

    // One static box per run of ground in a row, on the layer characters stand on.
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    const int groundLayer = engine::Layers::Index(GROUND_LAYER);
    for (const GroundRun& run : GroundRuns(rows)) {
        engine::SceneObject& ground = scene.CreateObject("Ground", p.level);
        ground.SetLayer(groundLayer);
        ground.SetLocalPosition({run.x + run.length / 2.f, run.y + 0.5f, 0});
        ground.AddComponent<engine::BoxCollider2D>().size = {static_cast<float>(run.length), 1};
    }

    p.player = &Character(scene, "Player", "player", {SPAWN_X, FLOOR_TOP, 0}, 10);
    auto& walker = p.player->AddComponent<PlaceholderWalker>();
    walker.minX = 2.5f;
    walker.maxX = width - 2.5f;
    const char* bots[] = {"bot1", "bot2", "bot3"};
    for (int i = 0; i < 3; ++i)
        p.bots.push_back(&Character(scene, (std::string("Bot") + std::to_string(i + 1)).c_str(), bots[i],
                                    {SPAWN_X - BOT_SPACING * (i + 1), FLOOR_TOP, 0}, 9 - i));

    p.camera = &scene.CreateObject("Main Camera");
    auto& camera = p.camera->AddComponent<engine::Camera>();
    camera.backgroundColor = MEADOW_SKY;
    camera.worldHeight = WORLD_HEIGHT;
    auto& follow = p.camera->AddComponent<FollowCamera>();
    follow.target = p.player;
    follow.levelMin = {0, 0};
    follow.levelMax = {static_cast<float>(width), static_cast<float>(height)};
    follow.SnapToTarget();
    return p;
}

}  // namespace tagalong
