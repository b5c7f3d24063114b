/*
 * Collects the frame's pointer events in one shared list and keeps each pointer's latest position
 * in another, which outlives the frame so that Position also answers when nothing moved.
 */
#include "engine/input/Pointers.h"

#include <algorithm>

namespace engine {

std::vector<PointerEvent>& Pointers::FrameEvents() {
    static std::vector<PointerEvent> events;
    return events;
}

std::vector<Pointers::Tracked>& Pointers::TrackedPointers() {
    static std::vector<Tracked> tracked;
    return tracked;
}

const std::vector<PointerEvent>& Pointers::Events() { return FrameEvents(); }

void Pointers::Push(const PointerEvent& event) {
    FrameEvents().push_back(event);
    auto& tracked = TrackedPointers();
    auto it = std::find_if(tracked.begin(), tracked.end(), [&](const Tracked& t) { return t.id == event.id; });
    // A lifted touch is forgotten, so Position then returns false for it; the mouse, id 0, stays
    // tracked after its button goes up.
    if (event.kind == PointerEvent::Kind::Up && event.id != 0) {
        if (it != tracked.end()) tracked.erase(it);
    } else if (it != tracked.end()) {
        it->position = event.position;
    } else {
        tracked.push_back({event.id, event.position});
    }
}

void Pointers::BeginFrame() { FrameEvents().clear(); }

// Leaves out unchanged when the id is not tracked.
bool Pointers::Position(int id, Vec2& out) {
    for (const Tracked& t : TrackedPointers())
        if (t.id == id) {
            out = t.position;
            return true;
        }
    return false;
}

void Pointers::Reset() {
    FrameEvents().clear();
    TrackedPointers().clear();
}

}  // namespace engine
