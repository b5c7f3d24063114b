// Trigger enter / stay / exit. Overlaps are found after the Box2D step from the exact shapes, so
// they do not depend on body types, sleeping or the order Box2D reports contacts in, and the
// handlers run outside the step: they may create, move, deactivate and destroy objects.
#include <algorithm>

#include <box2d/box2d.h>

#include "engine/physics/ExactOverlap.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

enum class TriggerEvent { Enter, Stay, Exit };

// `farewell`: the exit of a collider leaving play. Its own object may be inactive or being
// destroyed; its components still hear of it, as long as they have not been torn down.
bool Receives(const Component& c, bool farewell) {
    if (!c.HearsTriggers()) return false;
    if (farewell) return !c.IsDestroyed() || c.Owner().IsDestroyed();
    return c.Enabled() && !c.IsDestroyed();
}

void Deliver(TriggerEvent event, Collider& self, Collider& other, bool farewell) {
    const auto& components = self.Owner().Components();
    // By index: a handler may add components to this object.
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!Receives(c, farewell)) continue;
        auto& listener = static_cast<TriggerListener&>(c);   // only a TriggerListener hears triggers
        switch (event) {
            case TriggerEvent::Enter: TriggerCallbacks::Enter(listener, other); break;
            case TriggerEvent::Stay: TriggerCallbacks::Stay(listener, other); break;
            case TriggerEvent::Exit: TriggerCallbacks::Exit(listener, other); break;
        }
    }
}

void DeliverToBoth(TriggerEvent event, const TouchingPair& pair, bool farewell = false) {
    Deliver(event, *pair.first, *pair.second, farewell);
    Deliver(event, *pair.second, *pair.first, farewell);
}

bool ObjectHearsTriggers(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (c->HearsTriggers()) return true;
    return false;
}

}  // namespace

// Every pair of which one is a trigger is found from a side whose object listens: the areas of
// objects nobody listens to are never walked for each other.
void PhysicsWorld::Impl::FindTouchingPairs() {
    found.clear();
    for (Collider* c : colliders) c->_heard = ObjectHearsTriggers(c->Owner());
    for (Collider* self : colliders) {
        if (!self->_heard) continue;
        const b2Fixture* f = FixtureOf(*self);
        const b2Body* body = f->GetBody();
        const b2Transform& xf = body->GetTransform();
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, xf, 0);
        const OverlapTester area(*f->GetShape(), xf);
        QueryFixtures(*world, box, [&](b2Fixture& g) {
            const b2Body* otherBody = g.GetBody();
            if (otherBody == body) return true;   // one body's shapes never touch each other
            if (body->GetType() == b2_staticBody && otherBody->GetType() == b2_staticBody) return true;
            Collider* other = ColliderOf(g);
            if (!self->_placed.trigger && !other->_placed.trigger) return true;
            // Two listening objects find the pair twice; the earlier collider keeps it.
            if (other->_heard && other->Serial() < self->Serial()) return true;
            if (!layers.Collide(self->_placed.layer, other->_placed.layer)) return true;
            // The overlap is tested from the trigger's side, the earlier one's of two triggers.
            const bool fromSelf = self->_placed.trigger && (!other->_placed.trigger || self->Serial() < other->Serial());
            const bool overlaps = fromSelf ? area.Overlaps(*g.GetShape(), otherBody->GetTransform())
                                           : OverlapTester(*g.GetShape(), otherBody->GetTransform()).Overlaps(*f->GetShape(), xf);
            if (!overlaps) return true;
            found.push_back(self->Serial() < other->Serial() ? TouchingPair{self, other} : TouchingPair{other, self});
            return true;
        });
    }
    std::sort(found.begin(), found.end());
}

void PhysicsWorld::Impl::DispatchTriggers() {
    exits.clear();
    enters.clear();
    stays.clear();
    auto was = touching.begin();
    auto now = found.begin();
    while (was != touching.end() || now != found.end()) {
        if (now == found.end() || (was != touching.end() && *was < *now)) exits.push_back(*was++);
        else if (was == touching.end() || *now < *was) enters.push_back(now++ - found.begin());
        else {
            now->entered = was->entered;
            stays.push_back(now++ - found.begin());
            ++was;
        }
    }
    touching.swap(found);

    // A handler may take a collider out of play; its pairs then leave `touching` with a farewell
    // exit (if they had entered), and whatever this step still had queued for them is dropped.
    struct Dispatching {
        Impl& w;
        explicit Dispatching(Impl& impl) : w(impl) { w.dispatching = true; }
        ~Dispatching() {
            w.dispatching = false;
            std::erase_if(w.touching, [](const TouchingPair& p) { return p.first == nullptr; });
        }
    } dispatching(*this);
    for (const TouchingPair& p : exits)
        if (p.entered) DeliverToBoth(TriggerEvent::Exit, p);
    auto deliverWhileTouching = [&](TriggerEvent event, size_t place) {
        if (!touching[place].first) return;
        touching[place].entered = true;
        const TouchingPair p = touching[place];
        Deliver(event, *p.first, *p.second, false);
        if (touching[place].first) Deliver(event, *p.second, *p.first, false);
    };
    for (size_t place : enters) deliverWhileTouching(TriggerEvent::Enter, place);
    for (size_t place : stays) deliverWhileTouching(TriggerEvent::Stay, place);
}

void PhysicsWorld::Impl::RemovePairsOf(Collider& c, std::vector<TouchingPair>& removed) {
    auto involves = [&c](const TouchingPair& p) { return p.first == &c || p.second == &c; };
    for (const TouchingPair& p : touching)
        if (involves(p) && p.entered) removed.push_back(p);
    if (!dispatching) {
        std::erase_if(touching, involves);
        return;
    }
    for (TouchingPair& p : touching)
        if (involves(p)) p = {};   // a gap until the dispatch ends
}

void PhysicsWorld::Impl::DeliverExitsOfDetached(const std::vector<TouchingPair>& removed) {
    for (const TouchingPair& p : removed) DeliverToBoth(TriggerEvent::Exit, p, true);
}

}  // namespace engine
