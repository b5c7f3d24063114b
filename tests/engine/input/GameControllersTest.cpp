#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/GameControllers.h"
#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"

using namespace engine;

namespace {
// A virtual controller SDL treats like a plugged-in gamepad, with the standard layout.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { Unplug(); }
    // Clears the handle after closing it, so the destructor's call does nothing once a test has
    // already unplugged the pad.
    void Unplug() {
        if (!joystick) return;
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        joystick = nullptr;
    }
    void Axis(SDL_GameControllerAxis axis, int16_t value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
    void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down); }
    bool Ok() const { return joystick != nullptr; }

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

struct ControllerInput : testing::Test {
    void Frame() {
        SDL_JoystickUpdate();
        pump.BeginFrame();
    }
    Input input;
    EventPump pump{input, nullptr, /*controllers=*/true};
};
}  // namespace

TEST_F(ControllerInput, PluggedInPadSteersAndJumpsUntilUnplugged) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Ok()) << SDL_GetError();
    Frame();
    ASSERT_EQ(pump.Controllers()->Count(), 1);

    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    Frame();
    EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), 1);

    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);   // resting drift inside the dead zone
    Frame();
    EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), 0);

    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), -1);
    EXPECT_TRUE(input.GetButtonDown(Input::JUMP));

    pad.Unplug();
    Frame();
    EXPECT_EQ(pump.Controllers()->Count(), 0);
    EXPECT_EQ(input.GetAxis(Input::HORIZONTAL), 0);
    EXPECT_FALSE(input.GetButton(Input::JUMP));
}

TEST(GameControllers, StickHasADeadZoneThenGrowsToFullTravel) {
    struct Case {
        int16_t raw;
        float axis;
    };
    // The values fit a dead zone of a quarter with the rest stretched to full range: 0.625 of the
    // travel gives (0.625 - 0.25) / 0.75 = 0.5, while 8000 / 32767 is about 0.244 and still gives
    // 0.
    for (const Case& c : {Case{0, 0}, Case{8000, 0}, Case{-8000, 0}, Case{32767, 1}, Case{-32768, -1},
                          Case{static_cast<int16_t>(32767 * 0.625f), 0.5f}, Case{static_cast<int16_t>(-32767 * 0.625f), -0.5f}})
        EXPECT_NEAR(GameControllers::StickToAxis(c.raw), c.axis, 1e-3) << c.raw;
}
