#pragma once
#include "characters/Character.h"

namespace tagalong {

// The character the user steers. On-screen controls arrive on the game screen's control
// channels; the keyboard and controllers through the axis "Horizontal" and the button "Jump".
// While an on-screen move control is held, the axis does not set the direction.
// Its jumps forgive: a press a moment before landing or after walking off a ledge still jumps,
// and letting go early makes a lower jump.
class PlayerController : public Character {
protected:
    void OnStart() override;
    void OnFrame() override;
    void ComputeVelocity() override;

private:
    void OnMoveRightStart();
    void OnMoveRightStop();
    void OnMoveLeftStart();
    void OnMoveLeftStop();
    void OnJumpStart();
    void OnJumpStop();
    void PressJump();
    bool JumpHeld() const { return _jumpButton || _inJumping; }
    float CutSpeed() const;
    void CutIfLetGo();

    // Single flags, not counters: one release clears them even if another control is held.
    bool _inMoving = false;
    bool _inJumping = false;
    bool _jumpButton = false;   // the button "Jump" at the latest frame
    // Counted in physics steps, never in frame time, so that a replay takes the same jumps.
    int _bufferSteps = 0;       // a press still waiting for ground
    int _coyoteSteps = 0;       // steps in the air after walking off in which a jump is still taken
    bool _freshPress = false;   // a press not yet answered by a jump
    // How fast the jump that answered the latest press would rise by now, leaving out the jumps
    // taken since; letting go cuts only while this is above the cut.
    float _pressRise = 0;
};

}  // namespace tagalong
