#pragma once
// Exact-shape tests of the physics adapter, for its .cpp files only (it names Box2D's types).
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_shape.h>

namespace engine {

// The authored outline of a shape. Box2D's polygons are a shrunk core inside a rounded skin;
// queries and casts see the sharp box the designer drew. `buffer` holds the outline's corners.
b2DistanceProxy ExactProxy(const b2Shape& shape, b2Vec2 (&buffer)[b2_maxPolygonVertices]);

// Whether one shape's outline overlaps others', where they are now. The one shape is tested
// against many (a query box against every candidate, a trigger area against what is near it), so
// whether it is an upright box, and its bounds, are worked out once.
class OverlapTester {
public:
    OverlapTester(const b2Shape& shape, const b2Transform& xf);
    bool Overlaps(const b2Shape& other, const b2Transform& otherXf) const;

private:
    const b2Shape& _shape;
    b2Transform _xf;
    bool _upright;
    b2AABB _bounds;                    // when upright
};

}  // namespace engine
