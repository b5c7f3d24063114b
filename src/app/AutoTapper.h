#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class GuiSystem;
}

namespace tagalong {

class LoadedLevel;

// The automated player's finger for the screens: whenever one of its buttons is shown and can be
// pressed, it taps it as a person would, once per showing, after a short look. In the game it is
// the menu's single-play button and the close button of a full-screen ad (which shows only once the
// ad may be closed); when told, also the skip button on one level of the run. The level itself is
// steered by the AutoPlayer.
class AutoTapper : public engine::Component {
public:
    static constexpr double LOOK_SECONDS = 0.5;   // a person sees a button before tapping it

    // In order of preference: a shown ad is closed before anything under it.
    std::vector<std::string> buttons{"AdCloseButton", "PlaySingleButton"};
    // The level of the run (1 the first loaded, restarts counted) on which the skip button is
    // tapped once it can be; 0 never.
    int skipLevel = 0;
    static constexpr const char* SKIP_BUTTON = "SkipButton";

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void OnLevelLoaded(const std::shared_ptr<const LoadedLevel>& level);
    bool Pressable(const std::string& name) const;

    engine::GuiSystem* _gui = nullptr;
    std::string _seen;          // the button shown, waiting to be tapped
    double _seenSince = 0;
    std::string _tapped;        // tapped, not tapped again until it has gone
    int _levelsLoaded = 0;
    bool _skipped = false;      // the skip button was tapped on its level
};

}  // namespace tagalong
