#include "ui/HighlightPush.h"

namespace tagalong {
namespace {

int PushOf(float axis) {
    if (axis >= HighlightPush::AXIS_PUSHED) return 1;
    if (axis <= -HighlightPush::AXIS_PUSHED) return -1;
    return 0;
}

}  // namespace

void HighlightPush::Hold(float horizontal, float vertical, double now) {
    _held = {PushOf(horizontal), PushOf(vertical)};
    _repeatAt = now + REPEAT_DELAY_SECONDS;
}

HighlightPush::Move HighlightPush::Due(float horizontal, float vertical, double now) {
    const Move pushed{PushOf(horizontal), PushOf(vertical)};
    const bool fresh = pushed.horizontal != _held.horizontal || pushed.vertical != _held.vertical;
    _held = pushed;
    if ((pushed.horizontal == 0 && pushed.vertical == 0) || (!fresh && now < _repeatAt)) return {};
    _repeatAt = now + (fresh ? REPEAT_DELAY_SECONDS : REPEAT_SECONDS);
    return pushed;
}

}  // namespace tagalong
