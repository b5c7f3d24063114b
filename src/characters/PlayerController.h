#pragma once
#include "characters/Character.h"

namespace tagalong {

// The character the user steers. On-screen controls arrive on the game screen's control
// channels; the keyboard and controllers through the axis "Horizontal" and the button "Jump".
// While an on-screen move control is held, the axis does not set the direction.
class PlayerController : public Character {
protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void OnMoveRightStart();
    void OnMoveRightStop();
    void OnMoveLeftStart();
    void OnMoveLeftStop();
    void OnJumpStart();
    void OnJumpStop();

    // Single flags, not counters: one release clears them even if another control is held.
    bool _inMoving = false;
    bool _inJumping = false;
};

}  // namespace tagalong
