#include "sdk/ads/AdLayer.h"

#include <cmath>

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/TextLabel.h"
#include "engine/scene/Scene.h"
#include "sdk/ads/AdSdk.h"

namespace sdk::ads {
namespace {

// Sizes in units of a canvas 1080 high. The banner is narrow enough to sit between the game's
// move controls at the bottom left and its jump control at the bottom right, down to 4:3 screens
// (1440 units wide at 1024 x 768: the right move control ends near 492, the safe area's 48 pixels
// included).
constexpr float BANNER_WIDTH = 432, BANNER_HEIGHT = 96;
constexpr float MREC_WIDTH = 600, MREC_HEIGHT = 500;
constexpr float EDGE = 24;

constexpr uint32_t INK = 0x1E2433, PAPER = 0xF6EEDC, SKY = 0x7EC8E3, GRASS = 0x6DBE5A, SUN = 0xF5C542,
                   BERRY = 0xD9455F, WHITE = 0xFFFFFF, DIM = 0x8A93A6;

}  // namespace

// Touches the object only when its state differs, so showing the same view every frame causes no
// repeated activation; an empty reference is passed over.
void AdLayer::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// Pins a widget to one point of its parent: with both anchors equal, sizeDelta is the plain size
// and x, y lead from that point to the widget's centre. The close button, at anchor 1, 1 with
// offset -90, -90 and size 120, ends 30 units from the top and right edges.
engine::SceneObject& AdLayer::Widget(const char* name, engine::SceneObject& parent, float anchorX, float anchorY,
                                     float x, float y, float width, float height) {
    engine::SceneObject& object = _scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {anchorX, anchorY};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {x, y};
    rect.sizeDelta = {width, height};
    return object;
}

// A full-screen ad's backdrop: the whole screen, safe area or not, in one colour, taking every
// pointer from the game below.
engine::SceneObject& AdLayer::Cover(const char* name, engine::SceneObject& parent, uint32_t rgb) {
    engine::SceneObject& object = Widget(name, parent, 0.5f, 0.5f, 0, 0, 0, 0);
    auto* rect = object.GetComponent<engine::RectTransform>();
    // Anchors at opposite corners make the zero sizeDelta given above mean exactly the parent's
    // size, whatever the screen.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->ignoreSafeArea = true;
    object.AddComponent<engine::Image>().color = engine::Color::Rgb(rgb);
    return object;
}

engine::Image& AdLayer::Block(const char* name, engine::SceneObject& parent, float x, float y, float width,
                              float height, uint32_t rgb) {
    engine::Image& image = Widget(name, parent, 0.5f, 0.5f, x, y, width, height).AddComponent<engine::Image>();
    image.color = engine::Color::Rgb(rgb);
    // The picture's parts let pointers through, so a tap on them reaches the button on the card or
    // frame behind.
    image.raycastTarget = false;
    return image;
}

engine::TextLabel& AdLayer::Label(const char* name, engine::SceneObject& parent, float x, float y, float width,
                                  float height, const std::string& text, float size, uint32_t rgb) {
    auto& label = Widget(name, parent, 0.5f, 0.5f, x, y, width, height).AddComponent<engine::TextLabel>();
    label.text = text;
    label.fontSize = size;
    label.color = engine::Color::Rgb(rgb);
    return label;
}

// Puts the pivot on the same side as the anchor, so the widget's own edge is what gets aligned:
// the medium rectangle's right edge lies EDGE, 24 units, inside the screen's, however wide it is.
// Any position other than BottomCenter is laid out at the centre right.
void AdLayer::Place(engine::SceneObject& object, AdPosition position, float width, float height) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (position == AdPosition::BottomCenter) {
        rect->anchorMin = rect->anchorMax = {0.5f, 0};
        rect->pivot = {0.5f, 0};
        rect->anchoredPosition = {0, 0};
    } else {
        rect->anchorMin = rect->anchorMax = {1, 0.5f};
        rect->pivot = {1, 0.5f};
        rect->anchoredPosition = {-EDGE, 0};
    }
    rect->sizeDelta = {width, height};
}

void AdLayer::Build() {
    _built = true;
    engine::SceneObject& root = _scene.CreateObject("AdLayer");
    root.MarkSurvivesSceneLoad();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.matchWidthOrHeight = 1;
    canvas.sortingOrder = SORTING_ORDER;
    _root = root;

    // The banner: a strip with a little landscape and a line of text.
    engine::SceneObject& banner = Widget("AdBanner", root, 0.5f, 0, 0, 0, BANNER_WIDTH, BANNER_HEIGHT);
    banner.AddComponent<engine::Image>().color = engine::Color::Rgb(INK);
    Block("AdBannerSky", banner, -160, 0, 88, 72, SKY);
    Block("AdBannerHill", banner, -160, -22, 88, 28, GRASS);
    Block("AdBannerSun", banner, -176, 14, 20, 20, SUN);
    Label("AdBannerText", banner, 50, 10, 300, 44, "Test ad: banner", 34, WHITE);
    Label("AdBannerNote", banner, 50, -26, 300, 28, "Tap to learn more", 22, DIM);
    _banner = banner;

    // The medium rectangle: a card with a bigger picture.
    engine::SceneObject& mrec = Widget("AdMrec", root, 1, 0.5f, -EDGE, 0, MREC_WIDTH, MREC_HEIGHT);
    mrec.AddComponent<engine::Image>().color = engine::Color::Rgb(PAPER);
    Block("AdMrecSky", mrec, 0, 60, 540, 300, SKY);
    Block("AdMrecHill", mrec, 0, -50, 540, 80, GRASS);
    Block("AdMrecSun", mrec, 170, 150, 70, 70, SUN);
    Label("AdMrecText", mrec, 0, -170, 560, 60, "Test ad: medium rectangle", 36, INK);
    _mrec = mrec;

    // The interstitial: it covers the whole screen and takes every pointer from the game below.
    engine::SceneObject& interstitial = Cover("AdInterstitial", root, INK);
    engine::SceneObject& card = Widget("AdCard", interstitial, 0.5f, 0.5f, 0, 0, 1100, 640);
    card.AddComponent<engine::Image>().color = engine::Color::Rgb(PAPER);
    _listeners.push_back(card.AddComponent<engine::Button>().onClick.AddListener([this] { _sdk.AdTapped(); }));
    Block("AdCardSky", card, 0, 90, 1000, 360, SKY);
    Block("AdCardHill", card, 0, -40, 1000, 100, GRASS);
    Block("AdCardSun", card, 330, 200, 90, 90, SUN);
    Block("AdCardHouse", card, -250, 20, 160, 120, BERRY);
    Label("AdCardTitle", card, 0, -160, 1000, 90, "Test ad", 72, INK);
    Label("AdCardNote", card, 0, -240, 1000, 50, "A full-screen ad would play here.", 36, INK);
    auto& countdown = Label("AdCountdown", interstitial, 0, 0, 360, 60, "", 36, WHITE);
    auto* countdownRect = countdown.GetComponent<engine::RectTransform>();
    countdownRect->anchorMin = countdownRect->anchorMax = {1, 1};
    countdownRect->anchoredPosition = {-220, -60};
    _countdown = countdown;
    _interstitial = interstitial;

    // The rewarded video: the picture plays while its bar fills; the reward comes at the end.
    engine::SceneObject& video = Cover("AdVideo", root, 0x0B0F1A);
    engine::SceneObject& frame = Widget("AdVideoFrame", video, 0.5f, 0.5f, 0, 60, 1200, 620);
    frame.AddComponent<engine::Image>().color = engine::Color::Rgb(SKY);
    _listeners.push_back(frame.AddComponent<engine::Button>().onClick.AddListener([this] { _sdk.AdTapped(); }));
    Block("AdVideoHill", frame, 0, -230, 1200, 160, GRASS);
    Block("AdVideoSun", frame, 400, 190, 110, 110, SUN);
    Block("AdVideoHero", frame, -200, -110, 90, 90, BERRY);
    Block("AdVideoFriend", frame, -320, -120, 70, 70, 0xE3904A);
    Label("AdVideoTitle", frame, 0, 200, 900, 90, "Test video ad", 64, INK);
    Block("AdVideoBarBack", video, 0, -330, 1200, 28, 0x3A4258);
    engine::Image& bar = Block("AdVideoBar", video, 0, -330, 1200, 28, SUN);
    bar.fillAmount = 0;
    _progress = bar;
    _videoTime = Label("AdVideoTime", video, 0, -400, 1200, 60, "", 36, WHITE);
    _video = video;

    // One close button for both full-screen ads, above them.
    engine::SceneObject& close = Widget(AdSdk::CLOSE_BUTTON, root, 1, 1, -90, -90, 120, 120);
    close.AddComponent<engine::Image>().color = engine::Color::Rgb(WHITE);
    Label("AdCloseCross", close, 0, 0, 120, 120, "X", 72, INK);
    _listeners.push_back(close.AddComponent<engine::Button>().onClick.AddListener([this] { _sdk.CloseTapped(); }));
    _close = close;
}

void AdLayer::Show(const View& view) {
    const bool anything = view.banner || view.mrec || view.fullScreen != View::FullScreen::None;
    // Nothing is created for a game that shows no ad. Once built, the tree is not built again,
    // even if its root is gone.
    if (!_built) {
        if (!anything) return;
        Build();
    }
    if (!_root) return;   // gone with its scene
    SetShown(_banner, view.banner);
    if (view.banner) Place(*_banner, view.bannerPosition, BANNER_WIDTH, BANNER_HEIGHT);
    SetShown(_mrec, view.mrec);
    if (view.mrec) Place(*_mrec, view.mrecPosition, MREC_WIDTH, MREC_HEIGHT);
    const bool interstitial = view.fullScreen == View::FullScreen::Interstitial;
    const bool video = view.fullScreen == View::FullScreen::Rewarded;
    SetShown(_interstitial, interstitial);
    SetShown(_video, video);
    SetShown(_close, view.closeShown);
    // Rounds up, so 2.3 seconds read as 3 and 0 appears only when the time is up. The small
    // subtraction keeps a rounding error from adding a second: 3.0000000001 gives 3, not 4.
    const int left = static_cast<int>(std::ceil(view.secondsLeft - 1e-9));
    if (interstitial && _countdown)
        _countdown->text = view.closeShown ? "" : "Close in " + std::to_string(left);
    // The bar and texts of an ad that is not on screen keep old values; they are rewritten in the
    // call that shows it again.
    if (video && _progress) _progress->fillAmount = view.progress;
    if (video && _videoTime)
        _videoTime->text = view.rewardEarned ? "Reward earned: you may close the video"
                                             : "Reward in " + std::to_string(left) + " s";
}

}  // namespace sdk::ads
