#pragma once
// A plain Box2D program for comparison: the same bodies, shapes, sensors and layer matrix as a
// game scene at one moment, stepped with the three overlap queries per character that a
// hand-written platformer needs (ground below, the way ahead, trigger areas it stands in) and a
// walk set straight on each body's velocity. Characters fall with the game's gravity and stand on
// level ground or on another character's head, so they stack as the game's do. No scene, no
// components, no adapter.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vec.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {
class Scene;
}

namespace bench {

struct ShapeCopy {
    bool circle = false;
    engine::Vec2 center;      // relative to the body
    engine::Vec2 halfSize;    // x is the radius of a circle
    bool sensor = false;
    int layer = 0;
    float friction = 0.2f;
};

struct BodyCopy {
    int type = 0;             // 0 static, 1 kinematic, 2 dynamic, as Box2D numbers them
    bool fixedRotation = false;
    float gravityScale = 1;
    engine::Vec2 position, velocity;
    bool character = false;
    float fall = 0;           // a character's own downward acceleration (its body ignores the world's)
    uint32_t groundMask = 0;  // a character's ground layers
    std::vector<ShapeCopy> shapes;
};

// What the bare program is given: a copy of every body and shape in the scene's physics world.
struct WorldCopy {
    std::vector<BodyCopy> bodies;
    uint32_t collides[32] = {};   // the layer matrix: bit j of row i when layers i and j collide
    engine::Vec2 gravity{0, -9.81f};
    int Characters() const;
    int Shapes() const;
    static WorldCopy Of(const engine::Scene& scene);
};

class BareWorld {
public:
    explicit BareWorld(const WorldCopy& copy);
    ~BareWorld();
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void Step();   // 0.02 s: queries and walking for every character, then the Box2D step
    long QueriesMade() const { return _queries; }
    long Hits() const { return _hits; }

private:
    struct Walker {
        b2Body* body = nullptr;
        engine::Vec2 half;    // half size of its area
        uint32_t groundMask = ~0u;
        float fall = 0;
        float direction = 1;
    };
    // `headsCount`: another character's trigger area is ground too.
    int Query(const b2Body* self, engine::Vec2 center, engine::Vec2 half, uint32_t mask, bool* solid,
              bool headsCount = false);

    std::unique_ptr<b2World> _world;
    std::unique_ptr<class BareContactFilter> _filter;
    std::vector<Walker> _walkers;
    std::vector<b2Fixture*> _found;   // reused by every query
    long _queries = 0, _hits = 0;
};

}  // namespace bench
