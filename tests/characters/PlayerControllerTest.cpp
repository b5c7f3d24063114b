#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../engine/audio/AudioTestSupport.h"
#include "CharacterTestWorld.h"
#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "core/GameScreenEvents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/log/Trace.h"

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

    PlayerRig() {
        world.AddBlock({0, -0.5f}, {200, 1});
        player = &world.AddCharacter<PlayerController>("Player", {0, 0.5f});
        world.Frames(10);
    }
    void Play(const InputFrame& frame) {
        for (auto* control : frame.controls) control->Raise();
        engine::Input::Of(world.scene).OpenFrame();
        engine::Input::Of(world.scene).FeedAxis(engine::Input::HORIZONTAL, frame.axis);
        engine::Input::Of(world.scene).FeedButton(engine::Input::JUMP, frame.jumpButton);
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

// A player fed the jump button frame by frame as the keyboard feeds it, counting its jumps (a
// frame rising faster than the frame before, which neither a landing nor gravity gives) and the
// jump sounds the trace hears.
struct JumpRig {
    CharacterTestWorld world;
    PlayerController* player = nullptr;
    int jumps = 0;
    int jumpSounds = 0;
    float highest = -1e9f;

    JumpRig() {
        engine::AudioSystem::Settings quiet;
        quiet.openDevice = false;
        world.scene.AddSystem<engine::AudioSystem>(world.scene, quiet);
        engine::Trace::SetSink([this](std::string_view kind, const nlohmann::ordered_json& fields) {
            if (kind == "sound" && fields.value("name", std::string()) == "jump") ++jumpSounds;
        });
    }
    ~JumpRig() { engine::Trace::SetSink(nullptr); }
    void Spawn(engine::Vec2 at) {
        player = &world.AddCharacter<PlayerController>("Player", at);
        player->JumpSound = &audiotest::ShippedSound(world.scene.Context(), "audio/sfx/jump.wav");
    }
    void Frame(bool jump, float axis = 0) {
        const float before = player->GetVelocity().y;
        engine::Input::Of(world.scene).OpenFrame();
        engine::Input::Of(world.scene).FeedAxis(engine::Input::HORIZONTAL, axis);
        engine::Input::Of(world.scene).FeedButton(engine::Input::JUMP, jump);
        world.Frames(1);
        if (const float now = player->GetVelocity().y; now > 1 && now > before + 1) ++jumps;
        highest = std::max(highest, player->Owner().Position().y);
    }
};

// Dropped from 3 units above a floor; the landing frame is found by a drop with no input.
void Drop(JumpRig& rig) {
    rig.world.AddBlock({0, -0.5f}, {20, 1});
    rig.Spawn({0, 3.5f});
}

TEST(PlayerController, APressShortlyBeforeLandingJumpsOnLanding) {
    const int landing = [] {
        JumpRig dry;
        Drop(dry);
        int frame = 0;
        for (; !dry.player->IsGrounded(); ++frame) dry.Frame(false);
        return frame - 1;
    }();
    struct Case {
        int framesEarly;   // at 60 a second: 7 frames is 0.117 s, inside the 0.12 s buffer
        bool jumps;
    };
    for (const Case& c : {Case{1, true}, Case{3, true}, Case{5, true}, Case{7, true}, Case{9, false}, Case{18, false}}) {
        SCOPED_TRACE(::testing::Message() << c.framesEarly << " frames before landing");
        JumpRig rig;
        Drop(rig);
        for (int frame = 0; frame < landing + 60; ++frame) rig.Frame(frame == landing - c.framesEarly);
        EXPECT_EQ(rig.jumps, c.jumps ? 1 : 0);
        EXPECT_EQ(rig.jumpSounds, rig.jumps);
        EXPECT_TRUE(rig.player->IsGrounded());
    }
}

// A ledge with its top at 0 and its edge at x = 0, and nothing below it.
TEST(PlayerController, APressJustAfterWalkingOffALedgeStillJumpsButNotOnceInTheAirAfterAJump) {
    struct Case {
        const char* name;
        int firstJumpFrames;   // 0: walk off the edge instead
        int framesAfter;       // the press, after the first frame in the air
        bool jumps;
    };
    const Case cases[] = {
        {"walked off, a frame later", 0, 1, true},
        {"walked off, 0.05 s later", 0, 3, true},
        {"walked off, 0.15 s later", 0, 9, false},
        {"walked off, 0.3 s later", 0, 18, false},
        {"tapped a jump, 0.08 s later", 1, 5, false},
        {"held a jump, past its apex", 20, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JumpRig rig;
        rig.world.AddBlock({-10, -0.5f}, {20, 1});
        const bool walk = c.firstJumpFrames == 0;
        const float axis = walk ? 1.f : 0.f;
        rig.Spawn({walk ? -1.f : -10.f, 0.5f});
        for (int frame = 0; frame < 10; ++frame) rig.Frame(false);
        ASSERT_TRUE(rig.player->IsGrounded());
        int frame = 0;
        for (; rig.player->IsGrounded(); ++frame) rig.Frame(frame < c.firstJumpFrames, axis);
        for (int air = 1; air < c.framesAfter; ++air, ++frame) rig.Frame(frame < c.firstJumpFrames, axis);
        ASSERT_FALSE(rig.player->IsGrounded());
        const int jumpsBefore = rig.jumps;
        rig.Frame(true, axis);
        for (int more = 0; more < 30 && !rig.player->IsGrounded(); ++more) rig.Frame(false, axis);
        EXPECT_EQ(rig.jumps - jumpsBefore, c.jumps ? 1 : 0);
        EXPECT_EQ(rig.jumpSounds, rig.jumps);
    }
}

// How far the body rises from a standing start with the button held for so many frames, starting
// at one of six frames in a row (60 frames a second meet 50 physics steps in six ways); with a bot
// standing in the same place, whose head the feet meet on the way up.
float Rise(int holdFrames, int phase, bool forgiving = true, bool onABot = false) {
    JumpRig rig;
    if (!forgiving) {
        rig.world.movement.JumpBufferTime = 0;
        rig.world.movement.CoyoteTime = 0;
        rig.world.movement.JumpCutFactor = 1;
    }
    rig.world.AddBlock({0, -0.5f}, {40, 1});
    if (onABot) rig.world.AddCharacter<BotController>("Bot", {0, 0.5f});
    rig.Spawn({0, 0.5f});
    for (int frame = 0; frame < 10 + phase; ++frame) rig.Frame(false);
    const float start = rig.player->Owner().Position().y;
    rig.highest = start;
    for (int frame = 0; frame < 60; ++frame) rig.Frame(frame < holdFrames);
    // Off a head a few steps after the take-off, the two jumps are heard as one.
    if (!onABot) {
        EXPECT_EQ(rig.jumpSounds, rig.jumps);
    }
    return rig.highest - start;
}

TEST(PlayerController, LettingGoEarlyCutsTheRiseAndAFullHoldKeepsItsHeight) {
    struct Case {
        const char* name;
        int holdFrames;
        float atLeast, atMost;   // shares of the full hold
    };
    const Case cases[] = {
        {"a tap", 1, 0.25f, 0.45f},
        {"two frames", 2, 0.25f, 0.45f},
        {"0.1 s", 6, 0.45f, 0.9f},
        {"0.2 s, as the automated player holds", 12, 1, 1},
        {"until it lands", 60, 1, 1},
    };
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(::testing::Message() << "phase " << phase);
        const float full = Rise(60, phase);
        // The height the levels were built for: what the same hold rose before jumps forgave.
        EXPECT_EQ(full, Rise(60, phase, false));
        EXPECT_NEAR(full, 2.769f, 0.001f);
        float lower = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const float rise = Rise(c.holdFrames, phase);
            EXPECT_GE(rise, c.atLeast * full);
            EXPECT_LE(rise, c.atMost * full);
            EXPECT_GE(rise, lower) << "a longer hold never jumps lower";
            lower = rise;
        }
    }
}

// Only the press's own jump is cut: let go after 0.2 s, a jump taken off a head on the way up rises
// as high as it did before jumps forgave.
TEST(PlayerController, LettingGoDoesNotCutAJumpTakenOffAHeadOnTheWayUp) {
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE(::testing::Message() << "phase " << phase);
        const float rise = Rise(12, phase, true, true);
        EXPECT_GT(rise, Rise(60, phase) + 0.5f) << "it jumped again off the head";
        EXPECT_EQ(rise, Rise(12, phase, false, true));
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
