#pragma once
#include "core/ToSingleton.h"
#include "engine/math/Vec.h"
#include "engine/scene/Ref.h"

namespace tagalong {

// Moves the game camera after the player on every physics step (SmoothFollow's rule). The roster
// places it and gives it its target at every spawn; with blockY its height is held at y.
class SmoothCamera : public ToSingleton<SmoothCamera> {
public:
    float interpVelocity = 0;    // distance x sens on the last step
    float minDistance = 0;       // authored, read by nothing
    float followDistance = 0;    // authored, read by nothing
    engine::Ref<engine::SceneObject> target;   // none: the camera stands still
    engine::Vec3 offset;         // added to the follow point on every step
    int sens = 0;                // from distance to speed
    static inline engine::Vec3 targetPos;   // this step's follow point; scratch
    bool blockY = false;         // hold the follow point's height at y
    float y = 0;

    void SetTarget(engine::SceneObject* newTarget) { target = newTarget; }
    void SetTarget(engine::SceneObject* newTarget, bool newBlockY) {
        blockY = newBlockY;
        target = newTarget;
    }

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnPhysicsStep() override;
};

}  // namespace tagalong
