#pragma once
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };

// A 2D rigid body. Colliders on its object and on descendants without a body of their own are its
// shapes. The scene object follows the body after every physics step; moving the object directly
// teleports the body.
class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    bool fixedRotation = false;
    float gravityScale = 1;
    float mass = 1;                   // whatever the size of its colliders

    // The body reaches `target` in the coming physics step. What it meets stops it; a move too long
    // for one step of velocity slides along what it meets.
    void MovePosition(Vec2 target);
    // The same, plus however far `carrier` carries what stands on it in that step: a kinematic
    // carrier by its own move or velocity, a dynamic one by what carries it in turn.
    void MovePosition(Vec2 target, Rigidbody2D* carrier);
    Vec2 Position() const;
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    // A force applied continuously during the coming physics step.
    void AddForce(Vec2 force);

    void ReadFields(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTeardown() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* _world = nullptr;
    void* _body = nullptr;            // the engine's body; only the physics adapter knows its type
    Vec2 _moveTarget;
    bool _hasMoveTarget = false;
    Ref<Rigidbody2D> _carrier;        // of the coming move only
    Vec2 _carriedVelocity;            // the carrier's part of the coming move
    Vec2 _velocityBeforeMove;         // restored after the step that carried out a move
    Vec3 _syncedPosition;             // the object's position as the adapter last wrote or read it
    float _syncedRotation = 0;
};

}  // namespace engine
