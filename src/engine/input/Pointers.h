#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int id;                            // 0 is the mouse; touches count up from 1 while held
    Vec2 position;                     // drawing-area pixels: (0, 0) top left, y downwards
};

// The mouse and touches of this frame, in order, for the user interface. The platform pushes them
// in input; the widget toolkit reads them during the frame.
class Pointers {
public:
    static const std::vector<PointerEvent>& Events();    // this frame's, in order
    static void Push(const PointerEvent& event);
    static void BeginFrame();                             // forgets the last frame's events
    // The position of a held pointer, or of the mouse whether held or not.
    static bool Position(int id, Vec2& out);
    static void Reset();

private:
    struct Tracked {
        int id;
        Vec2 position;
    };
    static std::vector<PointerEvent>& FrameEvents();
    static std::vector<Tracked>& TrackedPointers();
};

}  // namespace engine
