// The dust at a character's feet and the squash and stretch of its sprite, on the shipped character
// templates in a drawn scene: what a player sees, and that it never touches the body.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "../support/AllocationCount.h"
#include "GameContentScene.h"
#include "characters/DustPuffs.h"
#include "characters/PlayerController.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/platform/OffscreenDisplay.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace tagalong;

namespace {

constexpr engine::Color BACKGROUND{20, 30, 40, 255};

// A camera over a long floor whose top is at y = 0, drawn every frame at 20 pixels a unit.
struct LooksScene : tagalong::testing::GameContentScene {
    engine::OffscreenDisplay display{{320, 180}};
    engine::FrameLoop drawn{scene, true};

    LooksScene() {
        scene.AddSystem<engine::RenderSystem>(scene, display);
        engine::SceneObject& eye = scene.CreateObject("Camera");
        eye.SetPosition({0, 1, -10});
        auto& camera = eye.AddComponent<engine::Camera>();
        camera.worldHeight = 9;
        camera.backgroundColor = BACKGROUND;
        Block({0, -0.5f}, {200, 1});
    }
    PlayerController& Player(const char* templateFile, float y) { return Spawn<PlayerController>(templateFile, {0, y}); }
    void Frame(float axis = 0, bool jump = false) {
        engine::Input::Of(scene).OpenFrame();
        engine::Input::Of(scene).FeedAxis(engine::Input::HORIZONTAL, axis);
        engine::Input::Of(scene).FeedButton(engine::Input::JUMP, jump);
        drawn.RunFrame();
    }
    void RunSeconds(double seconds) {
        for (const double end = clock.Now() + seconds; clock.Now() < end;) Frame();
    }
    int Pixels(engine::Color color) const {
        int n = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320; ++x) n += display.PixelAt(x, y) == color;
        return n;
    }
};

DustPuffs& DustOf(const Character& character) { return *character.Owner().FindChild("Sprite")->GetComponent<DustPuffs>(); }

}  // namespace

TEST(CharacterLooks, ALandingRaisesAPuffInTheCharactersPaletteThatIsGoneAfterItsTime) {
    struct Case {
        const char* look;
        const char* player;
        engine::Color dust;   // the light dust of the theme's palette
    };
    for (const Case& c : {Case{"meadow", "templates/characters/player.json", {0xfb, 0xf3, 0xdc, 255}},
                          Case{"night", "templates/characters/first/player.json", {0xd2, 0xce, 0xf8, 255}}}) {
        SCOPED_TRACE(c.look);
        LooksScene s;
        PlayerController& player = s.Player(c.player, 2.5f);
        const DustPuffs& dust = DustOf(player);
        int framesInTheAir = 0;
        for (; framesInTheAir < 120; ++framesInTheAir) {
            s.Frame();
            if (dust.PuffsShowing() > 0) break;
            EXPECT_EQ(s.Pixels(c.dust), 0) << "no dust before the landing";
        }
        EXPECT_GT(framesInTheAir, 10);
        ASSERT_EQ(dust.PuffsShowing(), 1) << "the landing raised dust";
        EXPECT_TRUE(player.IsGrounded());
        EXPECT_GT(s.Pixels(c.dust), 10) << "drawn at full strength as it starts, in the character's palette";

        const float lifetime = static_cast<float>(dust.LandFrames.size()) * dust.FrameSeconds;
        s.RunSeconds(lifetime + 0.05);
        s.Frame();
        EXPECT_EQ(dust.PuffsShowing(), 0);
        EXPECT_EQ(s.Pixels(c.dust), 0) << "gone after its time";
    }
}

TEST(CharacterLooks, DustRisesForALandingAndForATurnAtARunOnly) {
    struct Run {
        float axis;
        int frames;
    };
    struct Case {
        const char* name;
        float spawnY;
        std::vector<Run> runs;
        int puffs;
    };
    const std::vector<Case> cases = {
        {"a fall onto the floor", 2.5f, {{0, 60}}, 1},
        {"standing where it appeared", 0.5f, {{0, 60}}, 0},
        {"running right, then left at once", 0.5f, {{1, 30}, {-1, 30}}, 1},
        {"right, left and right again", 0.5f, {{1, 30}, {-1, 30}, {1, 30}}, 2},
        {"running, standing a while, then back", 0.5f, {{1, 30}, {0, 30}, {-1, 30}}, 0},
        {"a tap right, then running left", 0.5f, {{1, 2}, {-1, 30}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LooksScene s;
        const DustPuffs& dust = DustOf(s.Player("templates/characters/player.json", c.spawnY));
        int raised = 0;
        for (const Run& run : c.runs)
            for (int i = 0; i < run.frames; ++i) {
                const int before = dust.PuffsShowing();
                s.Frame(run.axis);
                raised += std::max(0, dust.PuffsShowing() - before);
            }
        EXPECT_EQ(raised, c.puffs);
    }
}

TEST(CharacterLooks, AJumpStretchesTheSpriteALandingSquashesItAndBothSpringBackWhileTheBodyKeepsItsSize) {
    LooksScene s;
    PlayerController& player = s.Player("templates/characters/player.json", 0.5f);
    engine::SceneObject& sprite = *player.Owner().FindChild("Sprite");
    const engine::Vec2 body = player.Owner().FindChild("Body")->GetComponent<engine::BoxCollider2D>()->size;
    const engine::Vec3 one{1, 1, 1};
    const auto wholePixels = [&](engine::Vec3 scale) {
        return std::fabs(scale.x * 16 - std::round(scale.x * 16)) < 1e-3f &&
               std::fabs(scale.y * 18 - std::round(scale.y * 18)) < 1e-3f;
    };
    for (int i = 0; i < 10; ++i) s.Frame();
    ASSERT_TRUE(player.IsGrounded());
    ASSERT_EQ(sprite.LocalScale(), one);

    for (int i = 0; i < 10 && (player.IsGrounded() || player.GetVelocity().y <= 0); ++i) s.Frame(0, true);
    ASSERT_FALSE(player.IsGrounded());
    EXPECT_GT(sprite.LocalScale().y, 1) << "taller on the way up";
    EXPECT_LT(sprite.LocalScale().x, 1);
    EXPECT_TRUE(wholePixels(sprite.LocalScale()));
    while (player.GetVelocity().y > 0) s.Frame(0, true);   // a full jump, to its top
    int framesAtRest = 0;
    for (; !player.IsGrounded(); ++framesAtRest) {
        EXPECT_EQ(sprite.LocalScale(), one) << "back to its size for the rest of the flight";
        s.Frame();
    }
    EXPECT_GT(framesAtRest, 10);

    EXPECT_LT(sprite.LocalScale().y, 1) << "lower as it lands";
    EXPECT_GT(sprite.LocalScale().x, 1);
    EXPECT_TRUE(wholePixels(sprite.LocalScale()));
    s.RunSeconds(0.3);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(sprite.LocalScale(), one) << "and back after the landing";
        s.Frame();
    }

    EXPECT_EQ(player.Owner().LocalScale(), one) << "the body is never scaled";
    EXPECT_EQ(player.Owner().FindChild("Body")->GetComponent<engine::BoxCollider2D>()->size, body);
}

TEST(CharacterLooks, LandingsAndTurnsAllocateNothingOnceWarmedUp) {
    if (!test_support::CountsAllocations()) GTEST_SKIP() << "allocations are not counted under the sanitizers";
    LooksScene s;
    const DustPuffs& dust = DustOf(s.Player("templates/characters/player.json", 0.5f));
    // A run to the right, a turn, a jump and its landing.
    const std::vector<std::tuple<float, bool, int>> script = {{1, false, 20}, {-1, false, 20}, {0, true, 1}, {0, false, 80}};
    int raised = 0;
    const auto round = [&] {
        for (const auto& [axis, jump, frames] : script)
            for (int i = 0; i < frames; ++i) {
                const int before = dust.PuffsShowing();
                s.Frame(axis, jump);
                raised += std::max(0, dust.PuffsShowing() - before);
            }
    };
    round();
    const long before = test_support::AllocationCount();
    round();
    const long allocations = test_support::AllocationCount() - before;
    EXPECT_EQ(raised, 4) << "a turn and a landing in each round";
    EXPECT_EQ(allocations, 0);
}
