// How the camera frames the shipped levels in the real game and interface, at 16:9 and 4:3: the
// view keeps to the map, and no key or door lies under the interface where the camera shows it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AutoTapper.h"
#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "engine/scene/EngineContext.h"
#include "engine/gui/Canvas.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/tween/TweenSystem.h"
#include "game/AutoPlayer.h"
#include "game/ClaimKeyCommand.h"
#include "game/DoorController.h"
#include "game/LevelDef.h"
#include "game/LoadedLevel.h"
#include "sdk/ads/AdSdk.h"
#include "../ui/UiScene.h"

using namespace tagalong;

namespace {

// What lies over the level while it is played (docs/screens.md), and the ad banner under it.
constexpr const char* HUD_WIDGETS[] = {"LeftControl", "RightControl", "JumpControl", "PauseButton",
                                       "SkipButton",  "KeyCounter",   "AdBanner"};

struct HudWidget {
    const char* name;
    engine::RectF rect;   // screen pixels
};

// A screen the game is played on, and where the interface sits on it.
struct PlayedScreen {
    engine::SizeI size;
    std::vector<HudWidget> hud;
};

bool RectsOverlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

engine::RectF PictureOnScreen(const engine::SpriteRenderer& renderer, const engine::View& view) {
    const engine::Vec2 size = renderer.sprite->WorldSize();
    const engine::Vec2 at = renderer.Owner().Position().xy();
    return view.ToScreen(at.x - renderer.sprite->pivot.x * size.x, at.y - renderer.sprite->pivot.y * size.y, size.x, size.y);
}

// The level's unclaimed keys and its doors, as they are drawn.
std::vector<const engine::SpriteRenderer*> KeysAndDoors(const LoadedLevel& level) {
    std::vector<engine::SpriteRenderer*> sprites;
    level.levelObject.Get()->GetComponentsInChildren(sprites);
    std::vector<const engine::SpriteRenderer*> found;
    for (const engine::SpriteRenderer* s : sprites) {
        const auto* key = s->Owner().GetComponent<ClaimKeyCommand>();
        if (s->sprite && ((key && !key->IsClaimed()) || s->Owner().GetComponent<DoorController>())) found.push_back(s);
    }
    return found;
}

std::string Where(const LoadedLevel& level, const PlayedScreen& screen, const engine::View& view) {
    return "level " + std::to_string(level.index + 1) + " at " + std::to_string(screen.size.w) + "x" +
           std::to_string(screen.size.h) + ", view centred on " + std::to_string(view.center.x) + ", " +
           std::to_string(view.center.y);
}

// Every key or door of the level under a widget in this view, as "Key1 under SkipButton".
std::vector<std::string> Covered(const LoadedLevel& level, const PlayedScreen& screen, const engine::View& view) {
    std::vector<std::string> covered;
    for (const engine::SpriteRenderer* s : KeysAndDoors(level))
        for (const HudWidget& widget : screen.hud)
            if (RectsOverlap(PictureOnScreen(*s, view), widget.rect))
                covered.push_back(Where(level, screen, view) + ": " + s->Owner().Name() + " under " + widget.name);
    return covered;
}

// The shipped boot scene and interface on the virtual clock, with the tweens the movers run on and
// the stand-in ads, so that the banner shows as it does in the game.
class LevelFraming : public tagalong::testing::UiScene {
protected:
    LevelFraming() {
        scene.AddSystem<engine::TweenSystem>();
        scene.AddSystem<sdk::ads::AdSdk>(scene, sdk::ads::AdSettings{}, 7);
    }

    // Lays the interface out on each screen once a level is shown with its banner.
    bool MeasureHud() {
        if (!gui.FindWidget("AdBanner") || !gui.FindWidget("KeyCounter")) return false;
        for (PlayedScreen& s : screens) {
            gui.SetScreenSize({float(s.size.w), float(s.size.h)});
            gui.Layout();
            s.hud.clear();
            for (const char* name : HUD_WIDGETS) {
                const auto* rect = gui.FindWidget(name)->GetComponent<engine::RectTransform>();
                s.hud.push_back({name, rect->GetCanvas()->ToScreen(rect->Rect())});
            }
        }
        gui.SetScreenSize({1920, 1080});
        return true;
    }

    const engine::Camera& MainCamera() const { return *scene.FindComponent<engine::Camera>(); }
    LoadedLevel* Level() { return LevelsManager::Instance(&scene)->GetCurrentLevel(); }
    int LevelCount() { return static_cast<int>(LevelsManager::Instance(&scene)->Levels.size()); }

    std::vector<PlayedScreen> screens = {{{1920, 1080}, {}}, {{1440, 1080}, {}}};
};

}  // namespace

// The bounds come from the map's own size, read here from the .tmj file itself.
TEST_F(LevelFraming, EachShippedLevelIsBoundedByItsWholeMap) {
    LoadBoot();
    RunFor(2.1);
    StartPlaying();
    for (int index = 0; index < LevelCount(); ++index) {
        GameData::Of(scene).SetLastPlayedLevelIndex(index);
        GameScreenEvents::RestartGameEvent.Raise();
        Frames(2);
        ASSERT_NE(Level(), nullptr);
        const std::string file = LevelsManager::Instance(&scene)->Levels[index]->Owner().Template()->File();
        SCOPED_TRACE(file);
        const nlohmann::json map = engine::Content::ReadJson(file);
        const engine::WorldRect whole{{0, 0}, {map["width"].get<float>(), map["height"].get<float>()}};
        EXPECT_EQ(Level()->bounds, whole);
        EXPECT_EQ(MainCamera().bounds, whole) << "handed to the camera at the spawn";
    }
}

TEST_F(LevelFraming, TheAutomatedPlayersRunThroughTheCatalogueNeverShowsPastTheMapAndNeverHidesAKeyOrDoor) {
    LoadBoot();
    scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
    scene.CreateObject("AutoTapper").AddComponent<AutoTapper>();
    std::vector<std::string> problems;
    std::vector<bool> played(LevelCount(), false);
    for (int frame = 0; frame < 60 * 40 * LevelCount(); ++frame) {
        Frames(1);
        const LoadedLevel* level = Level();
        if (!level || !level->levelObject.Get() || (screens[0].hud.empty() && !MeasureHud())) continue;
        played[level->index] = true;
        for (const PlayedScreen& s : screens) {
            const engine::View view = MainCamera().ViewFor(s.size);
            const engine::Vec2 low = view.ToWorld({0, float(s.size.h)}), high = view.ToWorld({float(s.size.w), 0});
            const engine::WorldRect& map = level->bounds;
            constexpr float EDGE = 1e-3f;
            if (low.x < map.min.x - EDGE || low.y < map.min.y - EDGE || high.x > map.max.x + EDGE || high.y > map.max.y + EDGE)
                problems.push_back(Where(*level, s, view) + ": shows past the map");
            // A level that scrolls up and down carries what it shows past the corners; see the next test.
            if (!level->level->BlockY) continue;
            for (std::string& covered : Covered(*level, s, view)) problems.push_back(std::move(covered));
        }
        if (problems.size() > 20) break;
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(played, std::vector<bool>(LevelCount(), true)) << "every level was played";
}

// Where the view can be: in a level held at one height, anywhere along it; in a level that scrolls
// up and down, at rest over every floor a character can stand on, however it got there.
TEST_F(LevelFraming, WhereverTheViewRestsNoKeyOrDoorLiesUnderTheInterface) {
    LoadBoot();
    RunFor(2.1);
    StartPlaying();
    ASSERT_TRUE(MeasureHud());
    auto* follow = SmoothCamera::Instance(&scene);
    ASSERT_NE(follow, nullptr);
    engine::SceneObject& probe = scene.CreateObject("Probe");
    const engine::LayerMask ground = engine::Layers::Mask(engine::Layers::Find("Ground"));
    std::vector<engine::Collider*> found;
    std::vector<std::string> problems;
    for (int index = 0; index < LevelCount(); ++index) {
        GameData::Of(scene).SetLastPlayedLevelIndex(index);
        GameScreenEvents::RestartGameEvent.Raise();
        RunFor(3);
        const LoadedLevel& level = *Level();
        const engine::WorldRect map = level.bounds;
        std::vector<engine::Vec3> cameraAt;
        if (level.level->BlockY) {
            const float y = follow->Owner().Position().y;
            for (float x = map.min.x - 1; x <= map.max.x + 1; x += 0.05f) cameraAt.push_back({x, y, 0});
        } else {
            for (int column = static_cast<int>(map.min.x); column < static_cast<int>(map.max.x); ++column)
                for (int top = static_cast<int>(map.min.y) + 1; top < static_cast<int>(map.max.y); ++top) {
                    const engine::Vec2 feet{column + 0.5f, static_cast<float>(top)};
                    physics.OverlapBox(feet - engine::Vec2{0, 0.25f}, {0.5f, 0.4f}, 0, ground, found);
                    if (found.empty()) continue;
                    physics.OverlapBox(feet + engine::Vec2{0, 0.6f}, {0.5f, 1}, 0, ground, found);
                    if (!found.empty()) continue;
                    // Run in from either side at about 7 units a second, or put down there, then stand 6 s.
                    for (const float from : {-4.f, 0.f, 4.f}) {
                        probe.SetPosition({feet.x + from, feet.y + 0.5f, 0});
                        follow->Owner().SetPosition({feet.x, feet.y + 0.5f, follow->Owner().Position().z});
                        follow->SetTarget(&probe);
                        for (int step = 0; step < 330; ++step) {
                            if (step < 28) probe.SetPosition(probe.Position() - engine::Vec3{from / 28, 0, 0});
                            scene.RunPhysicsStep();
                        }
                        cameraAt.push_back(follow->Owner().Position());
                    }
                }
        }
        ASSERT_FALSE(cameraAt.empty()) << "level " << index + 1;
        for (const engine::Vec3 at : cameraAt) {
            follow->Owner().SetPosition({at.x, at.y, follow->Owner().Position().z});
            for (const PlayedScreen& s : screens)
                for (std::string& covered : Covered(level, s, MainCamera().ViewFor(s.size))) problems.push_back(std::move(covered));
        }
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
}
