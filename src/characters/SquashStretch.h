#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace tagalong {

class KinematicPlatformController;

// Stretches a character's sprite as it leaves the ground and squashes it as it lands, springing
// back within Seconds. Placed on the sprite object, whose scale alone it changes: the body and its
// colliders keep their size. Sizes are whole pixels of the sprite, so the art stays crisp.
class SquashStretch : public engine::Component {
public:
    float Stretch = 0.15f;   // taller and narrower by this share on a jump
    float Squash = 0.2f;     // lower and wider by this share on a landing
    float Seconds = 0.2f;
    float LandingSpeed = 3;  // slower touchdowns do not squash

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void Show();

    engine::Ref<const KinematicPlatformController> _movement;
    engine::Ref<engine::SpriteRenderer> _sprite;
    engine::Vec3 _restScale{1, 1, 1};
    bool _wasGrounded = true;
    float _fallSpeed = 0;
    float _amount = 0;   // positive stretches, negative squashes
    float _age = 0;
};

}  // namespace tagalong
