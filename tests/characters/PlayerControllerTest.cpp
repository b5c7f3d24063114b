/*
 * Tests how the player turns on-screen controls, the keyboard axis and the jump button into
 * movement and state. A rig puts a player on a floor and lets it settle, then each InputFrame
 * raises its control events, feeds the input values and runs one whole frame. Table tests build a
 * new rig per case, and the fixture tests share the same rig through inheritance. The control
 * channels are static, so events are raised on them directly, without going through the rig.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CharacterTestWorld.h"
#include "characters/PlayerController.h"
#include "core/GameScreenEvents.h"
#include "engine/input/Input.h"

using namespace tagalong;
using tagalong::testing::CharacterTestWorld;

namespace {

using Events = GameScreenEvents;
using State = Character::State;

// One frame of input: on-screen control events raised before it, and the keyboard axis.
struct InputFrame {
    // Raised in list order, so a stop followed by a start can share one frame.
    std::vector<engine::Channel<>*> controls;
    float axis = 0;
    bool jumpButton = false;
};

// A grounded player on a long floor.
struct PlayerRig {
    CharacterTestWorld world;
    PlayerController* player = nullptr;

    // The floor reaches 100 units to each side, so a running player stays on it. The ten frames
    // run the player's start and let it land before a test begins.
    PlayerRig() {
        world.AddBlock({0, -0.5f}, {200, 1});
        player = &world.AddCharacter<PlayerController>("Player", {0, 0.5f});
        world.Frames(10);
    }
    void Play(const InputFrame& frame) {
        for (auto* control : frame.controls) control->Raise();
        // The axis and button are fed after the new input frame begins and before the scene runs,
        // so the player reads them in that same frame.
        engine::Input::BeginFrame();
        engine::Input::FeedAxis(engine::Input::HORIZONTAL, frame.axis);
        engine::Input::FeedButton(engine::Input::JUMP, frame.jumpButton);
        world.Frames(1);
    }
};

// The rig is built and settled before SetUp runs. The check sits in SetUp because a failed ASSERT
// there skips the test body, which a constructor cannot do.
struct GroundedPlayer : ::testing::Test, PlayerRig {
    void SetUp() override { ASSERT_TRUE(player->IsGrounded()); }
};

TEST(PlayerController, OnScreenControlsAndKeyboardAxisMerge) {
    struct Case {
        const char* name;
        std::vector<InputFrame> frames;
        float direction;
        State state;
    };
    // A held on-screen control outranks the axis, and the axis counts again in a frame that starts
    // with none held. Releasing one of two held controls stops the player instead of falling back
    // to the other: left and right down, then left up, gives 0, and the empty frame after it shows
    // that it stays 0. In the sliding case the stop comes before the new start, so the direction
    // goes from -1 through 0 to 1.
    const std::vector<Case> cases = {
        {"on-screen right beats the axis at -1", {{{&Events::MoveRightStartControlEvent}, -1}}, 1, State::Run},
        {"keyboard only follows the axis", {{{}, -0.4f}}, -0.4f, State::Run},
        {"no input stands", {{{}, 0}}, 0, State::Idle},
        {"holding left and right, releasing one stops",
         {{{&Events::MoveLeftStartControlEvent, &Events::MoveRightStartControlEvent}, 0},
          {{&Events::MoveLeftStopControlEvent}, 0},
          {{}, 0}},
         0,
         State::Idle},
        {"sliding from left onto right turns and keeps moving",
         {{{&Events::MoveLeftStartControlEvent}, 0},
          {{&Events::MoveLeftStopControlEvent, &Events::MoveRightStartControlEvent}, 0}},
         1,
         State::Run},
        {"after a release the axis applies again", {{{&Events::MoveRightStartControlEvent}, -1},
                                                    {{&Events::MoveRightStopControlEvent}, -1}},
         -1,
         State::Run},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        ASSERT_TRUE(rig.player->IsGrounded());
        for (const InputFrame& frame : c.frames) rig.Play(frame);
        // Exact comparison is intended: an axis of -0.4 must come through unscaled and unrounded.
        EXPECT_EQ(rig.player->GetMoveDirection().x, c.direction);
        EXPECT_EQ(rig.player->GetCurrentState(), c.state);
    }
}

TEST_F(GroundedPlayer, ReleasingAnOnScreenMoveControlStopsAtOnce) {
    Play({{&Events::MoveRightStartControlEvent}, -1});
    // No frame runs after this event, so the direction has to be cleared by the event itself. It
    // must read 0 although the axis was last fed -1.
    Events::MoveRightStopControlEvent.Raise();
    EXPECT_EQ(player->GetMoveDirection().x, 0);
}

TEST_F(GroundedPlayer, StateIsJumpWhileAirborne) {
    Events::JumpStartControlEvent.Raise();
    Events::JumpStopControlEvent.Raise();
    // Six frames give a physics step time to use the request and the state time to follow, well
    // within a flight of about 0.85 s.
    for (int frame = 0; frame < 6; ++frame) Play({});
    EXPECT_FALSE(player->IsGrounded());
    EXPECT_EQ(player->GetCurrentState(), State::Jump);
}

TEST(PlayerController, HoldingJumpJumpsAgainOnEveryLanding) {
    struct Case {
        const char* name;
        bool onScreen;
    };
    for (const Case& c : {Case{"jump button", false}, Case{"on-screen jump control", true}}) {
        SCOPED_TRACE(c.name);
        PlayerRig rig;
        // The on-screen control is raised once and stays held until its stop event, while the
        // button has to be fed again in every frame.
        if (c.onScreen) Events::JumpStartControlEvent.Raise();
        int takeOffs = 0;
        bool wasGrounded = true;
        // At 60 frames a second this lasts 4 s. With about 0.85 s for each jump, there is room for
        // the three take-offs required below.
        for (int frame = 0; frame < 4 * 60; ++frame) {
            rig.Play({{}, 0, !c.onScreen});
            // Counts the change from grounded to airborne, so one flight adds one however many
            // frames it lasts.
            if (wasGrounded && !rig.player->IsGrounded()) ++takeOffs;
            wasGrounded = rig.player->IsGrounded();
        }
        EXPECT_GE(takeOffs, 3);
        if (c.onScreen) Events::JumpStopControlEvent.Raise();
    }
}

TEST_F(GroundedPlayer, DestroyedPlayerNoLongerListensToTheControls) {
    // Taken relative to the count before, because the channel is shared and may have other
    // subscribers.
    const size_t before = Events::MoveRightStartControlEvent.SubscriberCount();
    player->Destroy();
    // Runs a frame first, so that a destruction put off until the frame's end is complete before
    // counting.
    world.Frames(1);
    EXPECT_EQ(Events::MoveRightStartControlEvent.SubscriberCount(), before - 1);
}

}  // namespace
