#include "characters/PlatformControllerNoJump.h"

#include <algorithm>

#include "engine/math/Limits.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace tagalong {

void PlatformControllerNoJump::ReadFields(engine::Fields& fields) {
    fields.Read("minGroundNormalY", minGroundNormalY, {-1, 1});
    fields.Read("gravityModifier", gravityModifier, engine::limits::GRAVITY_SCALE);
}

void PlatformControllerNoJump::OnEnable() {
    rb2d = GetComponent<engine::Rigidbody2D>();
    // Room for a full hit buffer, so filling the list in Movement does not allocate.
    hitBufferList.reserve(hitBuffer.size());
}

void PlatformControllerNoJump::OnStart() {
    contactFilter.useTriggers = false;
    if (const engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*this))
        contactFilter.SetLayerMask(world->CollisionMask(Owner().Layer()));
}

void PlatformControllerNoJump::OnFrame() {
    targetVelocity = {};
    ComputeVelocity();
}

void PlatformControllerNoJump::OnPhysicsStep() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*this);
    if (!world) return;
    const float dt = static_cast<float>(engine::Scene::PHYSICS_STEP);
    velocity += world->Gravity() * (gravityModifier * dt);
    velocity.x = targetVelocity.x;
    _grounded = false;
    // Fixed before both passes, so speed removed by a hit in the first pass does not shorten the
    // second pass of this step.
    const engine::Vec2 delta = velocity * dt;
    // Until a first ground contact sets the normal, the along-ground direction is zero.
    const engine::Vec2 alongGround{groundNormal.y, -groundNormal.x};
    Movement(alongGround * delta.x, false);
    Movement(engine::Vec2{0, 1} * delta.y, true);
}

void PlatformControllerNoJump::Movement(engine::Vec2 move, bool vertical) {
    engine::Rigidbody2D* body = rb2d.Get();
    if (!body) return;
    engine::PhysicsWorld* world = engine::PhysicsWorld::Of(*this);
    float distance = move.Length();
    // A shorter move is still applied below, but it finds no ground and takes no speed away.
    if (distance > minMoveDistance && world) {
        const int count = world->Cast(*body, move, distance + shellRadius, contactFilter, hitBuffer.data(),
                                      static_cast<int>(hitBuffer.size()));
        hitBufferList.assign(hitBuffer.begin(), hitBuffer.begin() + count);
        for (const engine::CastHit& hit : hitBufferList) {
            engine::Vec2 normal = hit.normal;
            if (normal.y > minGroundNormalY) {
                _grounded = true;
                if (vertical) {
                    groundNormal = normal;
                    // Landing on a slope must not change the horizontal speed, so only the
                    // vertical part is cancelled.
                    normal.x = 0;
                }
            }
            const float projection = engine::Dot(velocity, normal);
            // Removes just the speed going into the surface: (2, -5) against normal (0, 1)
            // projects to -5 and becomes (2, 0).
            if (projection < 0) velocity -= normal * projection;
            // A hit at 0.05 allows a move of 0.04. One at 0.004 gives -0.006, which backs the body
            // out to restore the skin.
            distance = std::min(distance, hit.distance - shellRadius);
        }
    }
    const engine::Vec2 position = body->Position() + move.Normalized() * distance;
    Owner().SetPosition({position.x, position.y, Owner().Position().z});
    if (world) world->SyncTransforms();   // the next cast starts from here
}

}  // namespace tagalong
