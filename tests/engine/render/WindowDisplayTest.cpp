#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/Letterbox.h"
#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/WindowDisplay.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {
// Queues a full key stroke, press and release. SDL copies the event on each push, so one struct
// serves for both. A shortcut must react to just one of the two, or a stroke would toggle twice
// and change nothing.
void PushKey(SDL_Keycode key, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}
}  // namespace

TEST(WindowDisplay, FullScreenTogglesOnF11AndAltEnter) {
    WindowDisplay window(WindowSettings{"test", {640, 360}, false, false, true});
    Input input;
    EventPump pump(input, &window, false);
    ASSERT_FALSE(window.IsFullscreen());
    PushKey(SDLK_F11, KMOD_NONE);
    pump.Pump();
    EXPECT_TRUE(window.IsFullscreen());
    PushKey(SDLK_RETURN, KMOD_LALT);
    pump.Pump();
    EXPECT_FALSE(window.IsFullscreen());
    PushKey(SDLK_RETURN, KMOD_NONE);   // Enter alone is not a shortcut
    pump.Pump();
    EXPECT_FALSE(window.IsFullscreen());
}

TEST(WindowDisplay, AWindowOpenedFullScreenIsShownFullScreenAndLeavesIt) {
    WindowDisplay window(WindowSettings{"test", {640, 360}, false, true, true});
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window.Native()) & SDL_WINDOW_SHOWN);
    window.SetFullscreen(false);
    EXPECT_FALSE(window.IsFullscreen());
}

TEST(WindowDisplay, ClosingTheWindowAsksTheGameToQuit) {
    WindowDisplay window(WindowSettings{"test", {640, 360}, false, false, true});
    Input input;
    EventPump pump(input, &window, false);
    pump.Pump();
    EXPECT_FALSE(pump.QuitRequested());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    e.window.windowID = SDL_GetWindowID(window.Native());
    SDL_PushEvent(&e);
    pump.Pump();
    EXPECT_TRUE(window.QuitRequested());
    EXPECT_TRUE(pump.QuitRequested());
}

TEST(WindowDisplay, DrawsAtItsPixelSize) {
    WindowDisplay window(WindowSettings{"test", {640, 360}, false, false, true});
    EXPECT_EQ(window.PixelSize(), (SizeI{640, 360}));
    window.BeginDraw();
    EXPECT_EQ(window.GetRenderer().OutputSize(), (SizeI{640, 360}));
    window.GetRenderer().Clear(Color::White());
    window.Present();
}

TEST(WindowDisplay, RejectsASizeTooSmallToPlay) {
    try {
        WindowDisplay window(WindowSettings{"test", {10, 10}, false, false, true});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("10x10"), std::string::npos);
    }
}

TEST(Letterbox, SupportedShapesUseTheWholeOutputOthersGetBars) {
    struct Case {
        SizeI output;
        RectI area;
    };
    // The narrowest shape kept whole is 4:3 and the widest is 20:9. For 3000x1000 the width is cut
    // to 1000 * 20 / 9 = 2222, leaving (3000 - 2222) / 2 = 389 on the left; for 1000x1000 the
    // height becomes 750, with a bar of 125 above. An empty output must give an empty area.
    for (const Case& c : {Case{{1280, 720}, {0, 0, 1280, 720}}, Case{{1024, 768}, {0, 0, 1024, 768}},
                          Case{{2340, 1080}, {0, 0, 2340, 1080}}, Case{{2400, 1080}, {0, 0, 2400, 1080}},
                          Case{{3000, 1000}, {389, 0, 2222, 1000}}, Case{{1000, 1000}, {0, 125, 1000, 750}},
                          Case{{0, 0}, {0, 0, 0, 0}}}) {
        EXPECT_EQ(Letterbox::DrawingArea(c.output), c.area) << c.output.w << "x" << c.output.h;
    }
}
