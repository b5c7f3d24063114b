#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace tagalong {

// Moves its object after a target on every physics step, by the camera's rule without the height
// lock. Nothing is authored: with no target it stands still.
class SmoothFollower : public engine::Component {
public:
    void SetTarget(engine::SceneObject* target) { _target = target; }
    void SetTarget(engine::SceneObject* target, engine::Vec3 offset) {
        _target = target;
        _offset = offset;
    }
    void SetTarget(engine::SceneObject* target, engine::Vec3 offset, int sensitivity) {
        SetTarget(target, offset);
        _sensitivity = sensitivity;
    }
    engine::SceneObject* GetTarget() const { return _target.Get(); }

protected:
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::SceneObject> _target;
    engine::Vec3 _offset;
    int _sensitivity = 0;
    engine::Vec3 _targetPos;
    float _interpVelocity = 0;
};

}  // namespace tagalong
