#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class GuiSystem;
}

namespace tagalong {

// The automated player's finger for the screens: whenever one of its buttons is shown and can be
// pressed, it taps it as a person would, once per showing, after a short look. In the game it is
// the menu's single-play button; the level itself is steered by the AutoPlayer.
class AutoTapper : public engine::Component {
public:
    static constexpr double LOOK_SECONDS = 0.5;   // a person sees a button before tapping it

    std::vector<std::string> buttons{"PlaySingleButton"};

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::GuiSystem* _gui = nullptr;
    static constexpr int NONE = -1;
    int _seen = NONE;           // the button shown, waiting to be tapped (an index of `buttons`)
    double _seenSince = 0;
    int _tapped = NONE;         // tapped, not tapped again until it has gone
};

}  // namespace tagalong
