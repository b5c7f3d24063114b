#include "app/Playground.h"

#include <string>

#include "app/PlaygroundLevel.h"
#include "characters/BotController.h"
#include "characters/Character.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TileColliders.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TileMap.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "game/SmoothCamera.h"

namespace tagalong {
namespace {

constexpr engine::Color MEADOW_SKY = engine::Color::Rgb(0x9CDBF2);
constexpr float FLOOR_TOP = 3;          // the floor's three rows of ground
constexpr float STANDING = FLOOR_TOP + 0.5f;   // a character's position is the centre of its body
constexpr const char* CHARACTERS = "templates/characters/";
constexpr float SPAWN_X = 12;
constexpr float BOT_SPACING = 1.5f;
constexpr const char* GROUND_LAYER = "Ground";
constexpr int CAMERA_SENSITIVITY = 5;
constexpr float CAMERA_RISE = 1.5f;   // the camera rests this far above the player

engine::SceneObject& Spawn(engine::Scene& scene, const char* name, engine::Vec3 at) {
    return scene.Instantiate(scene.Context().Templates().Load(std::string(CHARACTERS) + name + ".json"), at, 0);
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
                p.tiles->SetTile(c, height - 1 - r, &engine::SpriteLibrary::Get(scene.Context(), std::string(TILES) + "#" + std::string(tile)));
        }

    // The ground's colliders, merged so that no seam between tiles catches a character.
    if (!scene.GetSystem<engine::PhysicsWorld>())
        engine::PhysicsSettings::Load().ApplyTo(scene.AddSystem<engine::PhysicsWorld>());
    engine::SceneObject& ground = scene.CreateObject("Ground", p.level);
    ground.SetLayer(engine::Layers::Index(GROUND_LAYER));
    engine::AddTileColliders(ground, GroundCells(rows));

    // The bots queue up behind the player, each following the one in front of it.
    p.player = &Spawn(scene, "player", {SPAWN_X, STANDING, 0});
    engine::SceneObject* ahead = p.player;
    const char* bots[] = {"ember", "moss", "pip"};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& bot = Spawn(scene, bots[i], {SPAWN_X - BOT_SPACING * (i + 1), STANDING, 0});
        if (auto* controller = bot.GetComponent<BotController>()) controller->SetTarget(ahead->GetComponent<Character>());
        p.bots.push_back(&bot);
        ahead = &bot;
    }

    p.camera = &scene.CreateObject("Main Camera");
    auto& camera = p.camera->AddComponent<engine::Camera>();
    camera.backgroundColor = MEADOW_SKY;
    camera.worldHeight = WORLD_HEIGHT;
    auto& follow = p.camera->AddComponent<SmoothCamera>();
    follow.sens = CAMERA_SENSITIVITY;
    // The offset is added on every step: it rests the camera offset / (sens x dt) from the player.
    follow.offset = {0, CAMERA_RISE * CAMERA_SENSITIVITY * static_cast<float>(engine::Scene::PHYSICS_STEP), 0};
    p.camera->SetPosition({SPAWN_X, STANDING + CAMERA_RISE, 0});
    follow.SetTarget(p.player, false);

    p.controls = &scene.Instantiate(scene.Context().Templates().Load(CONTROLS));
    return p;
}

}  // namespace tagalong
