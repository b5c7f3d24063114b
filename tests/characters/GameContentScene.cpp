#include "GameContentScene.h"

#include "characters/RegisterCharacters.h"
#include "engine/scene/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/physics/TileColliders.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/ObjectTemplate.h"

namespace tagalong::testing {

void UseGameContent() {
    engine::RegisterPhysicsComponents();
    RegisterCharacterComponents();
    // Until the renderer registers its own components in this build.
    if (!engine::ComponentRegistry::IsRegistered("SpriteRenderer"))
        engine::ComponentRegistry::Register<engine::SpriteRenderer>("SpriteRenderer");
    if (!engine::ComponentRegistry::IsRegistered("Animator"))
        engine::ComponentRegistry::Register<engine::Animator>("Animator");
    engine::Content::SetRoot(TAGALONG_CONTENT_DIR);
}

GameContentScene::GameContentScene() : physics(scene.AddSystem<engine::PhysicsWorld>()) {
    UseGameContent();
    engine::PhysicsSettings::Load().ApplyTo(physics);
}

GameContentScene::~GameContentScene() {
}

// Placed by its centre, unlike Tiles, which is placed by a bottom left corner: centre (0, -0.5)
// with size (20, 1) puts the top at height 0.
void GameContentScene::Block(engine::Vec2 center, engine::Vec2 size) {
    engine::SceneObject& block = scene.CreateObject("Block");
    block.SetLayer(engine::Layers::Find("Ground"));
    block.SetPosition({center.x, center.y, 0});
    block.AddComponent<engine::BoxCollider2D>().size = size;
}

void GameContentScene::Tiles(engine::Vec2 origin, const engine::SolidGrid& cells) {
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.SetLayer(engine::Layers::Find("Ground"));
    ground.SetPosition({origin.x, origin.y, 0});
    engine::AddTileColliders(ground, cells);
}

engine::SceneObject& GameContentScene::SpawnObject(std::string_view templateFile, engine::Vec2 position) {
    return scene.Instantiate(scene.Context().Templates().Load(templateFile), {position.x, position.y, 0}, 0);
}

}  // namespace tagalong::testing
