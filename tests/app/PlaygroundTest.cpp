#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "app/Playground.h"
#include "app/PlaygroundLevel.h"
#include "app/RegisterTypes.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/OffscreenDisplay.h"
#include "engine/platform/WindowDisplay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileMap.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

using namespace engine;
using tagalong::Playground;
using tagalong::PlatformTileFor;

namespace {
struct PlaygroundScene {
    explicit PlaygroundScene(SizeI size = {640, 360}) : display(size), scene(clock), loop(scene, true) {
        previousRoot = Content::Root();
        Content::SetRoot(TAGALONG_CONTENT_DIR);
        tagalong::RegisterTypes();
        scene.AddSystem<EventPump>(Input::Of(scene), nullptr, false);
        render = &scene.AddSystem<RenderSystem>(scene, display);
        playground = Playground::Build(scene);
    }
    ~PlaygroundScene() {
        Content::SetRoot(previousRoot);
    }
    std::filesystem::path previousRoot;
    VirtualClock clock;
    OffscreenDisplay display;
    Scene scene;
    FrameLoop loop;
    RenderSystem* render;
    Playground playground;
};

// Goes through SDL's queue, so the press takes the pump's path into Input. The key stays down
// until the matching release is pushed.
void PushKey(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    SDL_PushEvent(&e);
}
}  // namespace

TEST(PlaygroundLevel, TilesFollowTheOpenSides) {
    // '#' is solid and '.' is open; cells are given as column, then row, with row 0 at the top.
    const std::vector<std::string> rows = {
        "#######",
        "#.....#",
        "#.###.#",
        "#.....#",
        "#..#..#",
        "#######",
    };
    struct Case {
        int column, row;
        std::string_view tile;
    };
    // Cell 1,0 is open only below and gets GroundDownTile, while 0,0 meets open space only
    // diagonally and gets a corner. Open cells can carry a tile too: 3,3 lies under the platform
    // and gets its lower edge, but 1,3 has open space above it and gets an empty name.
    for (const Case& c : {Case{0, 0, "RightDotDownCorner"}, Case{1, 0, "GroundDownTile"},
                          Case{0, 1, "GroundRightTile"}, Case{6, 1, "GroundLeftTile"},
                          Case{2, 2, "SmallTopLeftTile"}, Case{3, 2, "SmallTopCenterTile"}, Case{4, 2, "SmallTopRightTile"},
                          Case{3, 3, "SmallDownCenterTile"}, Case{2, 3, "SmallDownLeftTile"}, Case{1, 3, ""},
                          Case{3, 4, "PillarTopTile"}, Case{3, 5, "PillarDotTopCorner"}, Case{1, 5, "GroundTopTile"},
                          Case{0, 5, "RightDotTopCorner"}}) {
        EXPECT_EQ(PlatformTileFor(rows, c.column, c.row), c.tile) << c.column << "," << c.row;
    }
}

TEST(Playground, KeyboardSteersThePlayerAndTheCameraFollows) {
    PlaygroundScene s;
    // Half a second to settle before the starting positions are taken.
    s.loop.RunUntil(0.5);
    const float startX = s.playground.player->Position().x;
    const float cameraX = s.playground.camera->Position().x;
    PushKey(SDL_SCANCODE_RIGHT, true);
    s.loop.RunUntil(1.5);
    PushKey(SDL_SCANCODE_RIGHT, false);
    // The key was held for one second; this further second lets the followers and the camera catch
    // up.
    s.loop.RunUntil(2.5);
    const float movedX = s.playground.player->Position().x;
    EXPECT_GT(movedX, startX + 2);
    EXPECT_FALSE(s.playground.player->GetComponentInChildren<SpriteRenderer>()->flipX);
    EXPECT_GT(s.playground.camera->Position().x, cameraX + 1);
    // The bots queue up behind: each has followed the one in front of it to the right.
    float ahead = movedX;
    for (SceneObject* bot : s.playground.bots) {
        EXPECT_GT(bot->Position().x, startX - 1) << bot->Name();
        // Compared with the one in front, not with the player, so the order of the whole line is
        // checked.
        EXPECT_LT(bot->Position().x, ahead) << bot->Name();
        ahead = bot->Position().x;
    }

    // A is a second way to steer left, and the flipped sprite shows that the player has turned.
    PushKey(SDL_SCANCODE_A, true);
    s.loop.RunUntil(3.0);
    PushKey(SDL_SCANCODE_A, false);
    s.loop.RunUntil(3.1);
    EXPECT_LT(s.playground.player->Position().x, movedX);
    EXPECT_TRUE(s.playground.player->GetComponentInChildren<SpriteRenderer>()->flipX);
}

TEST(Playground, DrawsTheRoomAndEveryCharacter) {
    PlaygroundScene s;
    const char* shot = std::getenv("TAGALONG_PLAYGROUND_SHOT");   // a picture to look at, on request
    if (shot) s.render->RequestScreenshot(shot, 0.5);
    s.loop.RunUntil(1.0);
    EXPECT_GT(s.playground.tiles->CountTile(nullptr), 0);
    EXPECT_EQ(s.playground.bots.size(), 3u);
    // Standing on the floor: the ground's collider is right under every character's feet.
    std::vector<Collider*> below;
    // The box lies just below y = 3, under the player's feet. The mask ~0u takes in every layer,
    // so exactly one hit also means that no character's collider reaches down there.
    PhysicsWorld::Of(*s.playground.tiles)->OverlapBox({s.playground.player->Position().x, 2.9f}, {0.2f, 0.1f}, 0,
                                                     ~0u, below);
    EXPECT_EQ(below.size(), 1u);
    for (SceneObject* c : {s.playground.player, s.playground.bots[0], s.playground.bots[1], s.playground.bots[2]})
        EXPECT_NEAR(c->Position().y, 3.5f, 0.05f) << c->Name();
    for (SceneObject* c : {s.playground.player, s.playground.bots[0], s.playground.bots[1], s.playground.bots[2]}) {
        ASSERT_NE(c->GetComponentInChildren<SpriteRenderer>()->sprite, nullptr) << c->Name();
        // The player is in the list too, and the margin of 0.01 lets it pass against itself.
        EXPECT_LT(c->Position().x, s.playground.player->Position().x + 0.01f);
    }
    // The floor fills the bottom of the picture with tiles, the sky the top.
    const View& view = s.render->LastView();
    // World height grows upward: 1.5 lies in the floor and 8.5 above the characters. Only the
    // background color is fixed, so the tile art may change without breaking this.
    const Vec2 floor = view.ToScreen(Vec2{s.playground.player->Position().x, 1.5f});
    EXPECT_NE(s.display.PixelAt(static_cast<int>(floor.x), static_cast<int>(floor.y)), Color::Rgb(0x9CDBF2));
    const Vec2 sky = view.ToScreen(Vec2{s.playground.player->Position().x, 8.5f});
    EXPECT_EQ(s.display.PixelAt(static_cast<int>(sky.x), static_cast<int>(sky.y)), Color::Rgb(0x9CDBF2));
}

// The same in a real window: under the offscreen video driver in the test run, and under X11 with
// xvfb-run -a -s "-screen 0 1280x720x24" env SDL_VIDEODRIVER=x11 tagalong_tests --gtest_filter='*Window*'
TEST(Playground, KeyboardSteersThePlayerInAWindow) {
    const std::filesystem::path previousRoot = Content::Root();
    Content::SetRoot(TAGALONG_CONTENT_DIR);
    tagalong::RegisterTypes();
    WindowDisplay window(WindowSettings{"Tagalong playground", {1280, 720}, false, false, true});
    VirtualClock clock;
    {
        Scene scene(clock);
        EventPump& pump = scene.AddSystem<EventPump>(Input::Of(scene), &window, false);
        scene.AddSystem<RenderSystem>(scene, window);
        Playground playground = Playground::Build(scene);
        FrameLoop loop(scene, true);
        loop.RunUntil(0.2);
        const float startX = playground.player->Position().x;
        PushKey(SDL_SCANCODE_RIGHT, true);
        loop.RunUntil(1.2);
        PushKey(SDL_SCANCODE_RIGHT, false);
        loop.RunUntil(1.4);
        EXPECT_GT(playground.player->Position().x, startX + 3);
        EXPECT_EQ(window.PixelSize(), (SizeI{1280, 720}));

        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        loop.RunUntil(10, &pump.QuitRequested());
        EXPECT_TRUE(pump.QuitRequested());
        EXPECT_LT(clock.Now(), 2.0);
        scene.Quit();
    }
    Content::SetRoot(previousRoot);
}
