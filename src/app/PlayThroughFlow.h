#pragma once
#include <optional>

#include "engine/scene/Component.h"

namespace tagalong {

// Plays the catalogue in order until the game's screens take over: starts the game at its start,
// and after each finished level waits as the finish animation and the pre-level panel will, resets
// and starts the next level (the game manager wraps after the last). With a start level chosen, the
// saved level to play is set to it first.
class PlayThroughFlow : public engine::Component {
public:
    static constexpr double FINISH_ANIMATION_SECONDS = 3;
    static constexpr double PRE_LEVEL_SECONDS = 1.5;

    std::optional<int> startLevelIndex;   // 0-based; none: the saved level

protected:
    void OnStart() override;

private:
    void OnFinishedGame();
};

}  // namespace tagalong
