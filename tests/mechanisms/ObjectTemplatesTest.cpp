#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../characters/GameContentScene.h"
#include "app/RegisterTypes.h"
#include "characters/PlayerController.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "mechanisms/ButtonLook.h"

using namespace tagalong;
using tagalong::testing::GameContentScene;

namespace {

const char* const OBJECTS = "templates/objects";

void Frames(GameContentScene& world, int count) {
    for (int i = 0; i < count; ++i) world.loop.RunFrame();
}

// The order of a directory listing is unspecified, so callers must not depend on the order of
// these names.
std::vector<std::string> ObjectTemplateFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TAGALONG_CONTENT_DIR) / OBJECTS))
        if (entry.path().extension() == ".json") files.push_back(entry.path().stem().string());
    return files;
}

// Compares registered names, the ones content files use, so the table can list components without
// their C++ types.
bool HasComponent(const engine::SceneObject& object, const std::string& type) {
    for (const auto& c : object.Components())
        if (engine::ComponentRegistry::NameOf(*c) == type) return true;
    return false;
}

// Every object template loads and runs. A level's map object of type X is an instance of
// templates/objects/X.json whose authored fields are those of the root's component.
TEST(ObjectTemplates, LoadAndCarryTheAuthoredComponentOnTheRoot) {
    const std::vector<std::pair<std::string, std::string>> roots = {
        {"DoubleMover", "DoubleMover"}, {"DownMover", "DownMover"}, {"LoopMover", "LoopMover"},
        {"MoveToAndRotate", "MoveToAndRotate"}, {"MoveY", "MoveY"}, {"TriggerEnterAction", "TriggerEnterAction"},
        {"TriggerExitAction", "TriggerExitAction"}, {"TriggerStayAction", "TriggerStayAction"},
        {"Barrier", "RemovableBarrier"}, {"Button", "TriggerEnterAction"}, {"Block", "BoxCollider2D"}};
    const std::vector<std::string> names = ObjectTemplateFiles();
    for (const auto& [name, component] : roots)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        GameContentScene world;
        RegisterTypes();
        engine::SceneObject& object =
            world.scene.Instantiate(world.scene.Context().Templates().Load(std::string(OBJECTS) + "/" + name + ".json"), {3, 2, 0}, 0);
        Frames(world, 2);
        for (const auto& [file, component] : roots)
            if (file == name) {
                EXPECT_TRUE(HasComponent(object, component)) << component;
            }
    }
}

TEST(ObjectTemplates, AButtonLooksPressedWhileACharacterStandsOnIt) {
    GameContentScene world;
    RegisterTypes();
    world.Block({0, -0.5f}, {20, 1});
    engine::SceneObject& button =
        world.scene.Instantiate(world.scene.Context().Templates().Load("templates/objects/Button.json"), {4, 0.5f, 0}, 0);
    const engine::SpriteRenderer& face = *button.FindChild("Sprite")->GetComponent<engine::SpriteRenderer>();
    const engine::Sprite* raised = &engine::SpriteLibrary::Get(world.scene.Context(), "art/objects.json#button_up");
    const engine::Sprite* pressed = &engine::SpriteLibrary::Get(world.scene.Context(), "art/objects.json#button_down");
    auto& first = world.Spawn<PlayerController>("templates/characters/player.json", {0, 0.5f});
    auto& second = world.Spawn<PlayerController>("templates/characters/player.json", {-2, 0.5f});
    auto moveTo = [](engine::Component& c, float x) { c.Owner().SetPosition({x, 0.5f, 0}); };
    struct Move {
        engine::Component* who;
        float x;
        const engine::Sprite* look;
    };
    // The second one stepping off while the first stays keeps it down.
    for (const Move& m : {Move{nullptr, 0, raised}, Move{&first, 4, pressed}, Move{&second, 4.2f, pressed},
                          Move{&second, -2, pressed}, Move{&first, 0, raised}, Move{&second, 3.9f, pressed}}) {
        if (m.who) moveTo(*m.who, m.x);
        Frames(world, 4);
        EXPECT_EQ(face.sprite, m.look) << "after a move to " << m.x;
    }
    // Taken out of the level while on it: the button comes back up.
    world.scene.Destroy(second.Owner());
    Frames(world, 4);
    EXPECT_EQ(face.sprite, raised);
}

}  // namespace
