#pragma once
#include "core/ToSingleton.h"
#include "engine/math/Vec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"

namespace tagalong {

class KinematicPlatformController;

// Moves the game camera after the player on every physics step (SmoothFollow's rule). The roster
// places it and gives it its target at every spawn; with blockY its height is held at y. It aims a
// little ahead of the run, and at the height the target stands at: in the air the aim stays put
// until the target leaves the dead zone, so a hop does not bob the view.
class SmoothCamera : public ToSingleton<SmoothCamera> {
public:
    // Slower sideways drifts (a nudge, landing) keep the look-ahead where it is.
    static constexpr float RUNNING_SPEED = 2;

    float interpVelocity = 0;    // distance x sens on the last step
    float minDistance = 0;       // authored, read by nothing
    float followDistance = 0;    // authored, read by nothing
    engine::Ref<engine::SceneObject> target;   // none: the camera stands still
    engine::Vec3 offset;         // added to the follow point on every step
    int sens = 0;                // from distance to speed
    static inline engine::Vec3 targetPos;   // this step's follow point; scratch
    bool blockY = false;         // hold the follow point's height at y
    float y = 0;
    float deadZoneUp = 0;        // in the air the target may rise this far above the aim before it follows
    float deadZoneDown = 0;      // and drop this far below it
    float lookAhead = 0;         // the aim leads the target by this much in the direction it runs
    float lookAheadSpeed = 0;    // units a second the lead moves at, so a turn swings the view over

    void SetTarget(engine::SceneObject* newTarget);
    void SetTarget(engine::SceneObject* newTarget, bool newBlockY) {
        blockY = newBlockY;
        SetTarget(newTarget);
    }
    // The camera's picture stays inside these (a level's map); empty: anywhere.
    void SetBounds(const engine::WorldRect& bounds);

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnPhysicsStep() override;

private:
    engine::Vec3 Aim(engine::Vec3 followed, float dt);

    engine::Ref<KinematicPlatformController> _feet;   // none: the target counts as standing
    float _lastX = 0;            // the target's x on the last step, for its speed
    float _leadGoal = 0;
    float _lead = 0;
    float _aimY = 0;
};

}  // namespace tagalong
