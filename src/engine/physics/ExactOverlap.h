#pragma once
// Exact-shape tests of the physics adapter, for its .cpp files only. Box2D types are only named
// here; their definitions stay in the .cpp files.
class b2Shape;
struct b2DistanceProxy;
struct b2Transform;
struct b2Vec2;

namespace engine {

// The authored outline of a shape. Box2D's polygons are a shrunk core inside a rounded skin;
// queries and casts see the sharp box the designer drew. `buffer` has room for
// b2_maxPolygonVertices corners and holds the outline's.
b2DistanceProxy ExactProxy(const b2Shape& shape, b2Vec2* buffer);

// Whether one shape's outline overlaps others', where they are now. The one shape is tested
// against many (a query box against every candidate, a trigger area against what is near it), so
// whether it is an upright box, and its bounds, are worked out once. The shape and its transform
// must outlive the tester.
class OverlapTester {
public:
    OverlapTester(const b2Shape& shape, const b2Transform& xf);
    bool Overlaps(const b2Shape& other, const b2Transform& otherXf) const;

private:
    const b2Shape& _shape;
    const b2Transform& _xf;
    bool _upright;
    float _lowerX = 0, _lowerY = 0, _upperX = 0, _upperY = 0;   // its bounds, when upright
};

}  // namespace engine
