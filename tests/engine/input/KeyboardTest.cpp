#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"

using namespace engine;

namespace {
// SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
// number on an error, so only 1 will do.
void PushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

struct KeyboardInput : testing::Test {
    void Frame() { pump.BeginFrame(); }
    Input input;
    EventPump pump{input, nullptr, /*controllers=*/false};
};
}  // namespace

TEST_F(KeyboardInput, KeysSteerTheHorizontalAxisAndHoldJump) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float horizontal;
        bool jump;
    };
    const Case cases[] = {
        {{}, 0, false},
        {{SDL_SCANCODE_LEFT}, -1, false},
        {{SDL_SCANCODE_RIGHT}, 1, false},
        {{SDL_SCANCODE_A}, -1, false},
        {{SDL_SCANCODE_D}, 1, false},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, false},
        {{SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, -1, false},
        {{SDL_SCANCODE_SPACE}, 0, true},
        {{SDL_SCANCODE_W}, 0, true},
        {{SDL_SCANCODE_UP}, 0, true},
        {{SDL_SCANCODE_D, SDL_SCANCODE_SPACE}, 1, true},
        {{SDL_SCANCODE_S, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN}, 0, false},
    };
    for (const Case& c : cases) {
        for (SDL_Scancode k : c.held) PushKey(k, true);
        Frame();
        EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), c.horizontal) << "case " << (&c - cases);
        EXPECT_EQ(input.GetButton(Input::JUMP), c.jump) << "case " << (&c - cases);
        for (SDL_Scancode k : c.held) PushKey(k, false);
        Frame();
        EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), 0);
        EXPECT_FALSE(input.GetButton(Input::JUMP));
    }
}

TEST_F(KeyboardInput, EscapeAndThePhonesBackKeyAreTheBackButton) {
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        PushKey(key, true);
        Frame();
        EXPECT_TRUE(input.GetButtonDown(Input::BACK)) << SDL_GetScancodeName(key);
        EXPECT_FALSE(input.GetButton(Input::JUMP));
        PushKey(key, false);
        Frame();
        EXPECT_FALSE(input.GetButton(Input::BACK));
    }
}

TEST_F(KeyboardInput, JumpGoesDownOnceWhileHeld) {
    PushKey(SDL_SCANCODE_SPACE, true);
    Frame();
    EXPECT_TRUE(input.GetButtonDown(Input::JUMP));
    Frame();
    EXPECT_TRUE(input.GetButton(Input::JUMP));
    EXPECT_FALSE(input.GetButtonDown(Input::JUMP));
}

// A press and its release inside one frame still reach the game as one frame held.
TEST_F(KeyboardInput, ATapShorterThanAFrameCounts) {
    struct Case {
        SDL_Scancode key;
        const char* button;
    };
    for (const Case c : {Case{SDL_SCANCODE_SPACE, Input::JUMP}, Case{SDL_SCANCODE_ESCAPE, Input::BACK}}) {
        SCOPED_TRACE(c.button);
        PushKey(c.key, true);
        PushKey(c.key, false);
        Frame();
        EXPECT_TRUE(input.GetButtonDown(c.button));
        Frame();
        EXPECT_FALSE(input.GetButton(c.button));
    }
    PushKey(SDL_SCANCODE_RIGHT, true);
    PushKey(SDL_SCANCODE_RIGHT, false);
    Frame();
    EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), 1);
    Frame();
    EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), 0);
}

TEST_F(KeyboardInput, LosingFocusReleasesEveryKey) {
    PushKey(SDL_SCANCODE_RIGHT, true);
    Frame();
    ASSERT_EQ(input.GetAxis(Input::HORIZONTAL), 1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), 0);
}

TEST_F(KeyboardInput, QuitEventAsksTheGameToQuit) {
    EXPECT_FALSE(pump.QuitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Frame();
    EXPECT_TRUE(pump.QuitRequested());
}

TEST_F(KeyboardInput, BoundKeysSteerAndTheDefaultsExtrasYieldToAnotherActionsKey) {
    // Jump on J, left on W (a default extra of jump), pause on P.
    pump.GetKeyboard().SetBindings({SDL_SCANCODE_W, SDL_SCANCODE_RIGHT, SDL_SCANCODE_J, SDL_SCANCODE_P});
    struct Case {
        SDL_Scancode key;
        float horizontal;
        bool jump, back;
    };
    const Case cases[] = {
        {SDL_SCANCODE_J, 0, true, false},       // bound
        {SDL_SCANCODE_SPACE, 0, true, false},   // the default's extra, bound to nothing else
        {SDL_SCANCODE_W, -1, false, false},     // bound to left now, so no longer a jump
        {SDL_SCANCODE_A, -1, false, false},
        {SDL_SCANCODE_P, 0, false, true},
        {SDL_SCANCODE_ESCAPE, 0, false, true},
    };
    for (const Case& c : cases) {
        PushKey(c.key, true);
        Frame();
        EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), c.horizontal) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(input.GetButton(Input::JUMP), c.jump) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(input.GetButton(Input::BACK), c.back) << SDL_GetScancodeName(c.key);
        PushKey(c.key, false);
        Frame();
    }
}

TEST_F(KeyboardInput, AKeyThatGoesDownIsNamedForOneFrameAndMenusReadVerticalAndSubmit) {
    PushKey(SDL_SCANCODE_P, true);
    Frame();
    EXPECT_EQ(input.KeyPressed(), "P");
    Frame();
    EXPECT_EQ(input.KeyPressed(), "");   // still held, but it went down a frame ago
    PushKey(SDL_SCANCODE_P, false);
    PushKey(SDL_SCANCODE_DOWN, true);
    PushKey(SDL_SCANCODE_RETURN, true);
    Frame();
    EXPECT_EQ(input.GetAxis(Input::VERTICAL), -1);
    EXPECT_TRUE(input.GetButtonDown(Input::SUBMIT));
    EXPECT_EQ(input.KeyPressed(), "Return");
    EXPECT_EQ(Keyboard::ScancodeNamed("Return"), SDL_SCANCODE_RETURN);
    EXPECT_EQ(Keyboard::ScancodeNamed("No Such Key"), -1);
    EXPECT_EQ(Keyboard::KeyName(SDL_SCANCODE_SPACE), "Space");
    PushKey(SDL_SCANCODE_DOWN, false);
    PushKey(SDL_SCANCODE_RETURN, false);
    Frame();
}
