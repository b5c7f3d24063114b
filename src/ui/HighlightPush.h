#pragma once

namespace tagalong {

// How a stick or the arrow keys move a screen's highlight: a push moves it once, and held, again
// after a moment and then steadily. A push held as the screen opens moves nothing until let go.
class HighlightPush {
public:
    static constexpr float AXIS_PUSHED = 0.5f;            // a stick pushed this far moves the highlight
    static constexpr double REPEAT_DELAY_SECONDS = 0.4;   // held, it moves on after this
    static constexpr double REPEAT_SECONDS = 0.12;        // and then this often

    struct Move {
        int horizontal = 0, vertical = 0;   // -1, 0 or 1; up is +1
    };

    // What the axes hold as the screen opens.
    void Hold(float horizontal, float vertical, double now);
    // The move due this frame: the axes as pushed, or none.
    Move Due(float horizontal, float vertical, double now);

private:
    Move _held;
    double _repeatAt = 0;
};

}  // namespace tagalong
