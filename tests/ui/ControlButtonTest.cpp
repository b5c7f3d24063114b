#include <gtest/gtest.h>

#include <algorithm>

#include "../characters/GameContentScene.h"
#include "characters/PlayerController.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/RegisterGui.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/ObjectTemplate.h"
#include "ui/ControlButton.h"
#include "ui/RegisterUi.h"

using namespace tagalong;
using engine::Vec2;

namespace {

constexpr const char* CONTROLS = "templates/ui/playground-controls.json";

// The player standing on a long floor under the playground's controls, on a 2340 x 1080 phone.
class OnScreenControls : public ::testing::Test {
protected:
    // Must stay above gui: members are initialized in the order they are declared, and gui is a
    // system added to this scene.
    tagalong::testing::GameContentScene world;
    engine::GuiSystem& gui = world.scene.AddSystem<engine::GuiSystem>(world.scene);
    PlayerController* player = nullptr;
    engine::SceneObject* controls = nullptr;

    void SetUp() override {
        engine::RegisterRenderComponents();
        engine::RegisterGuiComponents();
        RegisterUiComponents();
        gui.SetScreenSize({2340, 1080});
        world.Block({0, -0.5f}, {400, 1});
        player = &world.Spawn<PlayerController>("templates/characters/player.json", {0, 0.5f});
        controls = &world.scene.Instantiate(world.scene.Context().Templates().Load(CONTROLS));
        Frames(10);
        ASSERT_TRUE(player->IsGrounded());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.loop.RunFrame();
    }
    // A missing widget is reported by name and yields {-1, -1}, a point off the screen; the null
    // object is never passed on. The center is looked up at each call, so it follows changes of
    // screen size.
    Vec2 CenterOf(const char* widget) {
        Vec2 at{-1, -1};
        engine::SceneObject* object = gui.FindWidget(widget);
        EXPECT_TRUE(object && engine::GuiSystem::ScreenCenterOf(*object, at)) << widget;
        return at;
    }
    Vec2 PlayerPosition() const {
        const engine::Vec3 p = player->Owner().Position();
        return {p.x, p.y};
    }
};

}  // namespace

TEST_F(OnScreenControls, HoldingRightWithOneFingerAndTappingJumpWithAnotherRunsAndJumps) {
    const Vec2 start = PlayerPosition();
    gui.PointerDown(0, CenterOf("RightControl"));
    // The pointer ids keep the fingers apart: finger 0 stays on the right control while finger 1
    // presses and lifts.
    gui.PointerDown(1, CenterOf("JumpControl"));
    Frames(2);
    gui.PointerUp(1, CenterOf("JumpControl"));
    // The peak is tracked frame by frame because the player may be on the way down, or landed, by
    // the last frame.
    float highest = start.y;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        highest = std::max(highest, PlayerPosition().y);
    }
    EXPECT_GT(PlayerPosition().x, start.x + 1);
    EXPECT_GT(highest, start.y + 1);
    EXPECT_EQ(player->GetMoveDirection().x, 1);

    gui.PointerUp(0, CenterOf("RightControl"));
    // Leaves time to land and to come to a stop before both are checked.
    Frames(40);
    EXPECT_EQ(player->GetMoveDirection().x, 0);
    EXPECT_TRUE(player->IsGrounded());
}

TEST_F(OnScreenControls, SlidingAFingerFromLeftOntoRightTurnsThePlayer) {
    gui.PointerDown(0, CenterOf("LeftControl"));
    Frames(20);
    // The player starts at x = 0, so a value below -1 proves a real run to the left. The same
    // value is the mark the run back is measured from.
    const float leftmost = PlayerPosition().x;
    EXPECT_LT(leftmost, -1);
    EXPECT_EQ(player->GetMoveDirection().x, -1);

    // The finger is never lifted: the same pointer id moves across, so the left control must let
    // go and the right one take over from a move alone.
    gui.PointerMove(0, CenterOf("RightControl"));
    Frames(30);
    EXPECT_EQ(player->GetMoveDirection().x, 1);
    EXPECT_GT(PlayerPosition().x, leftmost + 1);

    // Sliding off every control stops the run.
    gui.PointerMove(0, {1170, 300});
    // The finger is now at half the width, 2340 / 2 = 1170, and well above the controls, as y
    // grows downwards.
    Frames(2);
    EXPECT_EQ(player->GetMoveDirection().x, 0);
}

TEST_F(OnScreenControls, TheMouseMovesThePlayerOnlyWhileItsButtonIsDown) {
    gui.PointerMove(engine::PointerEvent::MOUSE_ID, CenterOf("RightControl"));
    Frames(10);
    EXPECT_EQ(player->GetMoveDirection().x, 0);

    gui.PointerDown(engine::PointerEvent::MOUSE_ID, CenterOf("RightControl"));
    Frames(2);
    EXPECT_EQ(player->GetMoveDirection().x, 1);

    gui.PointerMove(engine::PointerEvent::MOUSE_ID, CenterOf("LeftControl"));   // dragged across
    Frames(2);
    EXPECT_EQ(player->GetMoveDirection().x, -1);

    gui.PointerUp(engine::PointerEvent::MOUSE_ID, CenterOf("LeftControl"));
    // The button is up again, so crossing the right control is mere hovering, even after an
    // earlier press there.
    gui.PointerMove(engine::PointerEvent::MOUSE_ID, CenterOf("RightControl"));
    Frames(2);
    EXPECT_EQ(player->GetMoveDirection().x, 0);
}

TEST_F(OnScreenControls, AHeldControlShowsItsPressedSpriteAndHidingItStopsItsAction) {
    auto* image = gui.FindWidget("RightControl")->GetComponent<engine::Image>();
    EXPECT_EQ(image->ShownSprite(), &engine::SpriteLibrary::Get(world.scene.Context(), "art/ui.json#control_right"));
    gui.PointerDown(3, CenterOf("RightControl"));
    Frames(2);
    EXPECT_EQ(image->ShownSprite(), &engine::SpriteLibrary::Get(world.scene.Context(), "art/ui.json#control_right_pressed"));
    EXPECT_EQ(player->GetMoveDirection().x, 1);

    controls->SetActive(false);
    Frames(2);
    EXPECT_EQ(player->GetMoveDirection().x, 0);
    EXPECT_EQ(image->ShownSprite(), &engine::SpriteLibrary::Get(world.scene.Context(), "art/ui.json#control_right"));
}

TEST_F(OnScreenControls, ControlsSitInsideTheSafeMarginsAtTheScreenCorners) {
    // Left and right at the bottom left, jump at the bottom right, clear of the edges at any width.
    for (float width : {1920.f, 2340.f, 1440.f}) {
        SCOPED_TRACE(width);
        gui.SetScreenSize({width, 1080});
        // No frame runs after the size change, so the layout is brought up to date by hand before
        // any center is read.
        gui.Layout();
        const Vec2 left = CenterOf("LeftControl"), right = CenterOf("RightControl"), jump = CenterOf("JumpControl");
        EXPECT_LT(left.x, right.x);
        EXPECT_LT(right.x, width / 2);
        EXPECT_GT(jump.x, width / 2);
        EXPECT_GT(left.y, 1080 / 2);
        EXPECT_FLOAT_EQ(left.y, jump.y);
        const auto* canvas = controls->GetComponent<engine::Canvas>();
        const auto* rect = gui.FindWidget("LeftControl")->GetComponent<engine::RectTransform>();
        // sizeDelta is in canvas units; the scale factor turns it into screen pixels, the unit of
        // the centers. This half width of the left control also stands in for the jump control and
        // for half the height, so the margins below hold for square controls of one size.
        const float half = rect->sizeDelta.x / 2 * canvas->ScaleFactor();
        EXPECT_GE(left.x - half, 48);
        // At a width of 2340 the right edge of the jump control may reach 2292 at most, and the
        // bottom edge of the left control 1048.
        EXPECT_LE(jump.x + half, width - 48);
        EXPECT_LE(left.y + half, 1080 - 32);
    }
}
