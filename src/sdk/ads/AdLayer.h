#pragma once
#include <string>
#include <vector>

#include "engine/events/Subscription.h"
#include "engine/scene/Ref.h"
#include "sdk/ads/AdTypes.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace sdk::ads {

class AdSdk;

// What the ads look like: the SDK's own canvas, above every canvas of the game, with the banner
// strip, the medium rectangle and the full-screen ad. It builds its widgets the first time anything
// is shown and afterwards only switches them on and off and writes their texts and bars.
class AdLayer {
public:
    static constexpr int SORTING_ORDER = 1000;   // above every canvas of the game

    struct View {
        bool banner = false;
        AdPosition bannerPosition = AdPosition::BottomCenter;
        bool mrec = false;
        AdPosition mrecPosition = AdPosition::CenterRight;
        enum class FullScreen { None, Interstitial, Rewarded } fullScreen = FullScreen::None;
        double secondsLeft = 0;   // until the close button (interstitial) or the reward (video)
        float progress = 0;       // of the video, 0 to 1
        bool closeShown = false;
        bool rewardEarned = false;
    };

    AdLayer(engine::Scene& scene, AdSdk& sdk) : _scene(scene), _sdk(sdk) {}
    void Show(const View& view);

private:
    void Build();
    engine::SceneObject& Widget(const char* name, engine::SceneObject& parent, float anchorX, float anchorY,
                                float x, float y, float width, float height);
    engine::SceneObject& Cover(const char* name, engine::SceneObject& parent, uint32_t rgb);
    engine::Image& Block(const char* name, engine::SceneObject& parent, float x, float y, float width, float height,
                         uint32_t rgb);
    engine::TextLabel& Label(const char* name, engine::SceneObject& parent, float x, float y, float width,
                             float height, const std::string& text, float size, uint32_t rgb);
    void Place(engine::SceneObject& object, AdPosition position, float width, float height);
    static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);

    engine::Scene& _scene;
    AdSdk& _sdk;
    bool _built = false;
    engine::Ref<engine::SceneObject> _root, _banner, _mrec, _interstitial, _video, _close;
    engine::Ref<engine::TextLabel> _countdown, _videoTime;
    engine::Ref<engine::Image> _progress;
    std::vector<engine::Subscription> _listeners;
};

}  // namespace sdk::ads
