// The burst of a claimed key and the opening door's frames and glow, on the shipped object templates
// in a drawn scene, in each theme.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/EngineContext.h"
#include "engine/platform/OffscreenDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ClaimKeyCommand.h"
#include "game/DoorLook.h"
#include "game/KeySparkle.h"
#include "game/LevelsSettingsDef.h"
#include "themes/RegisterThemes.h"
#include "themes/ThemeManager.h"
#include "RosterScene.h"

using namespace tagalong;

namespace {

constexpr engine::Color BACKGROUND{20, 30, 40, 255};

struct Look {
    const char* name;
    ThemeId theme;
    const char* palette;      // the suffix of the theme's sprites: "" or ":first"
    engine::Color sparkle;    // a colour of the key's burst that nothing else in the scene has
};
const Look LOOKS[] = {{"meadow", ThemeId::Default, "", {0xf4, 0xb4, 0x1b, 255}},
                      {"night", ThemeId::First, ":first", {0x3f, 0xf2, 0xee, 255}}};

// The game's theme manager on the look's theme, a floor whose top is at y = 0, and a camera
// drawing every frame at 40 pixels a unit (2.5 to an art pixel), the origin at (160, 130).
struct LooksScene : tagalong::testing::RosterScene {
    engine::OffscreenDisplay display{{320, 180}};
    engine::FrameLoop drawn{scene, true};

    explicit LooksScene(ThemeId theme) {
        RegisterThemeComponents();
        ThemeManager::ChooseStartTheme(theme);
        scene.Instantiate(scene.Context().Templates().Load("templates/managers/ThemeManager.json"));
        levels->LevelsSettingsDef = &scene.Context().Assets().Load<LevelsSettingsDef>("settings/LevelsSettingsDef.json");
        Block({0, -1}, {60, 2});
        scene.AddSystem<engine::RenderSystem>(scene, display);
        engine::SceneObject& eye = scene.CreateObject("Eye");
        eye.SetPosition({0, 1, -10});
        auto& view = eye.AddComponent<engine::Camera>();
        view.worldHeight = 4.5f;
        view.backgroundColor = BACKGROUND;
    }
    ~LooksScene() {
        ThemeManager::ChooseStartTheme(std::nullopt);
    }
    engine::SceneObject& Place(const char* object, engine::Vec2 at) {
        return scene.Instantiate(scene.Context().Templates().Load(std::string("templates/objects/") + object + ".json"),
                                 {at.x, at.y, 0}, 0);
    }
    void Frames(double seconds) {
        for (const double end = clock.Now() + seconds; clock.Now() < end;) drawn.RunFrame();
    }
    int Pixels(engine::Color color) const {
        int n = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) n += display.PixelAt(x, y) == color;
        return n;
    }
};

const engine::Sprite* Sprite(engine::Scene& scene, const std::string& name, const Look& look) {
    return &engine::SpriteLibrary::Get(scene.Context(), "art/objects.json#" + name + look.palette);
}

}  // namespace

TEST(KeyAndDoorLooks, AClaimedKeyBurstsOnceInItsThemesPalette) {
    for (const Look& look : LOOKS) {
        SCOPED_TRACE(look.name);
        LooksScene s(look.theme);
        engine::SceneObject& key = s.Place("Key", {2, 0.5f});
        const KeySparkle& sparkle = *key.GetComponent<KeySparkle>();
        s.Frames(0.5);
        EXPECT_FALSE(sparkle.IsSparkling());
        EXPECT_EQ(s.Pixels(look.sparkle), 0) << "a key nobody has claimed stays plain";

        s.Spawn<Character>("templates/characters/moss.json", {2, 0.5f});
        s.Frames(0.1);
        EXPECT_TRUE(key.GetComponent<ClaimKeyCommand>()->IsClaimed());
        EXPECT_TRUE(sparkle.IsSparkling());
        EXPECT_GT(s.Pixels(look.sparkle), 20) << "stars in the colours the key is drawn in";

        s.Frames(static_cast<double>(sparkle.Frames.size()) * sparkle.FrameSeconds);
        EXPECT_FALSE(sparkle.IsSparkling());
        EXPECT_EQ(s.Pixels(look.sparkle), 0);
        s.Frames(1);
        EXPECT_EQ(s.Pixels(look.sparkle), 0) << "once: the claimed key does not burst again";
    }
}

TEST(KeyAndDoorLooks, AnOpeningDoorPlaysItsFramesThenShowsTheOpenDoorAndGlowsUntilEveryoneIsIn) {
    for (const Look& look : LOOKS) {
        SCOPED_TRACE(look.name);
        LooksScene s(look.theme);
        engine::SceneObject& door = s.Place("Door", {0, 0});
        const engine::SpriteRenderer& renderer = *door.GetComponent<engine::SpriteRenderer>();
        const DoorLook& doorLook = *door.GetComponent<DoorLook>();
        // Three art pixels left of the door's left side, halfway up: only the glow is drawn there.
        const auto besideTheDoor = [&] { return s.display.PixelAt(160 - 30 - 8, 130 - 40); };
        s.Frames(0.5);
        EXPECT_EQ(renderer.sprite, Sprite(s.scene, "door_closed", look));
        EXPECT_EQ(besideTheDoor(), BACKGROUND);

        GameScreenEvents::AllKeysClaimedEvent.Raise();
        std::vector<const engine::Sprite*> shown;
        for (int i = 0; i < 60; ++i) {
            s.Frames(1.0 / 60);
            if (shown.empty() || shown.back() != renderer.sprite) shown.push_back(renderer.sprite);
        }
        const std::vector<const engine::Sprite*> expected = {Sprite(s.scene, "door_opening_0", look), Sprite(s.scene, "door_opening_1", look),
                                                             Sprite(s.scene, "door_opening_2", look), Sprite(s.scene, "door_open", look)};
        EXPECT_EQ(shown, expected);
        EXPECT_FALSE(doorLook.IsOpening());
        EXPECT_EQ(doorLook.GlowStrength(), 1);
        EXPECT_NE(besideTheDoor(), BACKGROUND) << "the open door glows";

        GameScreenEvents::AllCharactersEnteredDoor.Raise();
        s.Frames(doorLook.GlowSeconds + 0.1);
        EXPECT_EQ(renderer.sprite, Sprite(s.scene, "door_finished", look));
        EXPECT_EQ(doorLook.GlowStrength(), 0);
        EXPECT_EQ(besideTheDoor(), BACKGROUND) << "closed again, the glow is gone";
    }
}

TEST(KeyAndDoorLooks, EveryoneInWhileTheDoorOpensStopsItsFrames) {
    LooksScene s(ThemeId::Default);
    engine::SceneObject& door = s.Place("Door", {0, 0});
    s.Frames(0.1);
    GameScreenEvents::AllKeysClaimedEvent.Raise();
    s.Frames(0.1);
    ASSERT_TRUE(door.GetComponent<DoorLook>()->IsOpening());
    GameScreenEvents::AllCharactersEnteredDoor.Raise();
    s.Frames(1);
    EXPECT_EQ(door.GetComponent<engine::SpriteRenderer>()->sprite, &engine::SpriteLibrary::Get(s.scene.Context(), "art/objects.json#door_finished"));
}
