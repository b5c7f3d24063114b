#include "engine/render/Animator.h"

#include "engine/scene/Fields.h"

namespace engine {

void Animator::SetTrigger(std::string_view trigger) {
    if (_lastTrigger != trigger) _lastTrigger = trigger;
    for (auto& [name, count] : _counts)
        if (name == trigger) {
            ++count;
            return;
        }
    _counts.emplace_back(std::string(trigger), 1);
}

int Animator::TriggerCount(std::string_view trigger) const {
    for (auto& [name, count] : _counts)
        if (name == trigger) return count;
    return 0;
}

void Animator::ReadFields(Fields&) {}

}  // namespace engine
