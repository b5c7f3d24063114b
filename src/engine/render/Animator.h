#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// The animation state machine of a character: it receives named triggers ("IdleEvent",
// "RunEvent", "JumpEvent") and moves between states of frame clips.
class Animator : public Component {
public:
    void SetTrigger(std::string_view trigger);
    const std::string& LastTrigger() const { return _lastTrigger; }
    int TriggerCount(std::string_view trigger) const;

    void ReadFields(Fields& fields) override;

private:
    std::string _lastTrigger;
    std::vector<std::pair<std::string, int>> _counts;   // per trigger, for tests and the trace
};

}  // namespace engine
