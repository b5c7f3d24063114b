#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/gui/Canvas.h"
#include "sdk/ads/AdSdk.h"

using namespace tagalong;

namespace {

class BannerRoom : public tagalong::testing::UiScene {};

engine::RectF OnScreen(engine::Scene& scene, const char* name) {
    engine::SceneObject* object = scene.FindObject(name);
    if (!object) return {};
    const auto* rect = object->GetComponent<engine::RectTransform>();
    return rect->GetCanvas()->ToScreen(rect->Rect());
}

bool Overlap(const engine::RectF& a, const engine::RectF& b) {
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

}  // namespace

// The banner sits between the move controls and the jump control on every screen the game is
// drawn whole on, 4:3 to 20:9, so no tap meant for a control lands on the ad.
TEST_F(BannerRoom, TheBannerLeavesEveryControlFree) {
    scene.AddSystem<sdk::ads::AdSdk>(scene, sdk::ads::AdSettings{}, 1);
    LoadBoot();
    RunFor(2.1);
    StartPlaying();
    for (const engine::Vec2 size : {engine::Vec2{1024, 768}, engine::Vec2{1920, 1080}, engine::Vec2{2340, 1080}}) {
        SCOPED_TRACE(::testing::Message() << size.x << "x" << size.y);
        gui.SetScreenSize(size);
        Frames(1);
        const engine::RectF banner = OnScreen(scene, "AdBanner");
        ASSERT_GT(banner.w, 0) << "no banner shown";
        for (const char* control : {"LeftControl", "RightControl", "JumpControl"}) {
            const engine::RectF c = OnScreen(scene, control);
            ASSERT_GT(c.w, 0) << control;
            EXPECT_FALSE(Overlap(banner, c)) << control << " at " << c.x << ".." << c.Right() << ", banner at " << banner.x
                                             << ".." << banner.Right();
        }
    }
}
