#pragma once
#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A shape on the object's layer. A trigger area reports enter, stay and exit instead of colliding.
// Without a Rigidbody2D on its object or an ancestor, a collider is static.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec2 offset;                       // from the object's position, in the object's space
    float friction = 0.2f;             // against solid shapes: the root of both frictions applies, so 0 slides on anything

    Rigidbody2D* AttachedBody() const;
    // The height of the shape's top where that top is flat (a box turned by a multiple of a
    // quarter turn, as the world last placed it); false for a circle, a box at a slant, or a
    // shape in no world.
    bool FlatTop(float& top) const;
    uint64_t Serial() const { return _serial; }   // creation order: results are sorted by it
    // The component that steers this collider's object (a character's controller), kept here by
    // that component so that a query can ask each collider it meets without searching the
    // object's components. A collider made later on the object takes its siblings'.
    Component* Steering() const { return _steering; }
    void SetSteering(Component* steering) { _steering = steering; }

    void ReadFields(Fields& fields) override;

protected:
    // Which outline the shape has, known without a cast each time it is placed.
    enum class Outline { None, Box, Circle };
    Collider() = default;
    explicit Collider(Outline outline) : _outline(outline) {}

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTeardown() override;

private:
    friend class PhysicsWorld;
    friend class QueryGrid;
    // The shape as last handed to the physics engine, in the body's frame; a change rebuilds it.
    struct Placement {
        Vec2 center;
        Vec2 extent;                   // half size of a box; x is the radius of a circle
        float angle = 0;               // radians, relative to the body
        int layer = -1;
        bool trigger = false;
        float friction = 0;
        bool operator==(const Placement&) const = default;
    };
    PhysicsWorld* _world = nullptr;
    void* _fixture = nullptr;          // the engine's fixture; only the physics adapter knows its type
    void* _ownBody = nullptr;          // static body made for a collider without a Rigidbody2D
    Rigidbody2D* _body = nullptr;      // the body it is attached to, none when static
    Placement _placed;
    uint64_t _serial = 0;
    Component* _steering = nullptr;
    bool _heard = false;               // its object has a TriggerListener, as of the latest step
    Outline _outline = Outline::None;
};

class BoxCollider2D : public Collider {
public:
    BoxCollider2D() : Collider(Outline::Box) {}
    Vec2 size{1, 1};                   // full width and height, before the object's scale
    void ReadFields(Fields& fields) override;
};

class CircleCollider2D : public Collider {
public:
    CircleCollider2D() : Collider(Outline::Circle) {}
    float radius = 0.5f;
    void ReadFields(Fields& fields) override;
};

}  // namespace engine
