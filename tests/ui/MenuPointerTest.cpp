// The menu's play button answers a real mouse click and a real touch, as SDL reports them, through
// the pointer source, the router and the button to the screen manager.
#include <gtest/gtest.h>

#include <SDL.h>

#include "UiScene.h"
#include "engine/platform/EventPump.h"

using namespace tagalong;

namespace {

class MenuPointer : public tagalong::testing::UiScene {
protected:
    // Opened after the interface's system, so SDL's events are up when it first looks at them.
    engine::EventPump& pump = scene.AddSystem<engine::EventPump>(engine::Input::Of(scene), nullptr, /*controllers=*/false);

    engine::Vec2 PlayButtonCentre() {
        engine::Vec2 centre;
        engine::SceneObject* play = gui.FindWidget("PlaySingleButton");
        EXPECT_TRUE(play && engine::GuiSystem::ScreenCenterOf(*play, centre));
        return centre;
    }
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
};

void Mouse(Uint32 type, engine::Vec2 at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void Finger(Uint32 type, engine::Vec2 share) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 3;
    e.tfinger.fingerId = 1;
    e.tfinger.x = share.x;
    e.tfinger.y = share.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST_F(MenuPointer, AClickAndATouchOnSinglePlayOpenTheGameScreen) {
    LoadBoot();
    RunFor(2.1);
    for (const char* pointer : {"mouse", "finger"}) {
        SCOPED_TRACE(pointer);
        ASSERT_EQ(Ui().CurrentScreenId(), ScreenId::Menu);
        const engine::Vec2 at = PlayButtonCentre();
        const bool mouse = std::string(pointer) == "mouse";
        if (mouse) Mouse(SDL_MOUSEBUTTONDOWN, at);
        else Finger(SDL_FINGERDOWN, {at.x / 1920, at.y / 1080});
        Frames(1);
        EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::Menu) << "a press alone opens nothing";
        if (mouse) Mouse(SDL_MOUSEBUTTONUP, at);
        else Finger(SDL_FINGERUP, {at.x / 1920, at.y / 1080});
        Frames(1);
        EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::Game);

        // Back to the menu for the next pointer.
        RunFor(GameScreen::PRE_LEVEL_SECONDS + 0.1);
        Tap("PauseButton");
        Tap("ExitButton");
    }
}

TEST_F(MenuPointer, AClickBesideTheButtonOpensNothing) {
    LoadBoot();
    RunFor(2.1);
    const engine::Vec2 beside = PlayButtonCentre() + engine::Vec2{0, 400};
    Mouse(SDL_MOUSEBUTTONDOWN, beside);
    Mouse(SDL_MOUSEBUTTONUP, beside);
    Frames(2);
    EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::Menu);
}
