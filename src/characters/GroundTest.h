#pragma once
#include <vector>

#include "characters/PlatformControllerSettings.h"
#include "engine/math/Vec.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

// The ground box of a platform controller: `self` stands when the box at its position plus
// `GroundCheckPosition` meets a solid collider that is not its own, or the collider of another
// controller of type C that stands itself (so a character can stand on a grounded character's
// trigger area) and that `holds` this one there. `isOwn` tells this controller's own colliders
// apart; `controllerOf` finds a collider's controller of type C, none if it has none; `overlaps`
// is what the box meets.
// The first collider that grounds `self` answers: what the others would say changes nothing.
template <class C, class IsOwn, class Holds, class ControllerOf>
bool StandsOn(const C& self, const std::vector<engine::Collider*>& overlaps, IsOwn isOwn, Holds holds,
              ControllerOf controllerOf) {
    for (engine::Collider* collider : overlaps) {
        if (!collider->isTrigger && !isOwn(*collider)) return true;
        const C* below = controllerOf(*collider);
        if (below && below != &self && below->IsGrounded() && holds(*below)) return true;
    }
    return false;
}

// The ground box asked of the world; `overlaps` is reused.
template <class C, class IsOwn, class Holds>
bool TestGround(const C& self, engine::PhysicsWorld& world, const PlatformControllerSettings& settings,
                std::vector<engine::Collider*>& overlaps, IsOwn isOwn, Holds holds) {
    const engine::Vec2 center = self.Owner().Position().xy() + settings.GroundCheckPosition.xy();
    world.OverlapBox(center, settings.GroundedRadius, 0, settings.WhatIsGround, overlaps);
    return StandsOn(self, overlaps, isOwn, holds,
                    [](const engine::Collider& c) { return c.Owner().template GetComponent<C>(); });
}

}  // namespace tagalong
