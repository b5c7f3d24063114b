#include <gtest/gtest.h>

#include "../themes/ThemeTestScene.h"
#include "core/RegisterCore.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "mechanisms/ButtonLook.h"
#include "mechanisms/RegisterMechanisms.h"

using namespace tagalong;

namespace {

class NightLook : public tagalong::testing::ThemeTestScene {
protected:
    NightLook() {
        RegisterCoreComponents();
        RegisterMechanismsComponents();
    }
};

std::string Shown(engine::SceneObject& object) {
    const auto* renderer = object.GetComponentInChildren<engine::SpriteRenderer>();
    return renderer && renderer->sprite ? renderer->sprite->reference : "none";
}

}  // namespace

// The barrier, the block and the floor button, raised and pressed, wear the theme they are placed in.
TEST_F(NightLook, LevelObjectsTakeTheThemesLook) {
    ThemeManager::ChooseStartTheme(ThemeId::First);
    scene.Instantiate(scene.Context().Templates().Load("templates/managers/ThemeManager.json"));
    scene.RunStarts();
    struct Case {
        const char* templateFile;
        const char* sprite;
    };
    for (const Case c : {Case{"templates/objects/Barrier.json", "art/objects.json#barrier:first"},
                         Case{"templates/objects/Block.json", "art/objects.json#white_block:first"},
                         Case{"templates/objects/Button.json", "art/objects.json#button_up:first"}}) {
        SCOPED_TRACE(c.templateFile);
        engine::SceneObject& object = scene.Instantiate(scene.Context().Templates().Load(c.templateFile));
        scene.RunStarts();
        EXPECT_EQ(Shown(object), c.sprite);
        if (auto* button = object.GetComponent<ButtonLook>()) {
            ASSERT_NE(button->PressedSprite, nullptr);
            EXPECT_EQ(button->PressedSprite->reference, "art/objects.json#button_down:first");
        }
    }
}
