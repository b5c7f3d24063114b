#include "engine/physics/ExactOverlap.h"

#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {
namespace {

// A box whose edges run along the world axes: its bounding box is its outline.
bool IsUpright(const b2Shape& shape, const b2Transform& xf) {
    if (shape.GetType() != b2Shape::e_polygon || xf.q.s != 0 || xf.q.c != 1) return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    if (polygon.m_count != 4) return false;
    for (int i = 0; i < 4; ++i)
        if (polygon.m_normals[i].x != 0 && polygon.m_normals[i].y != 0) return false;
    return true;
}

// The bounds ComputeAABB gives an upright box, to the bit, without its rotation: with a rotation
// of exactly (sin 0, cos 1) every corner is its local point plus the position, and adding the same
// position to every corner keeps the same corner least and greatest.
b2AABB UprightBounds(const b2Shape& shape, const b2Transform& xf) {
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    b2Vec2 lower = polygon.m_vertices[0], upper = lower;
    for (int i = 1; i < 4; ++i) {
        lower = b2Min(lower, polygon.m_vertices[i]);
        upper = b2Max(upper, polygon.m_vertices[i]);
    }
    const b2Vec2 r(polygon.m_radius, polygon.m_radius);
    b2AABB box;
    box.lowerBound = (lower + xf.p) - r;
    box.upperBound = (upper + xf.p) + r;
    return box;
}

// Box2D's distance between the two outlines, near enough to zero.
bool OutlinesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
    b2Vec2 bufferA[b2_maxPolygonVertices], bufferB[b2_maxPolygonVertices];
    b2DistanceInput input;
    input.proxyA = ExactProxy(a, bufferA);
    input.proxyB = ExactProxy(b, bufferB);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;   // b2TestOverlap's own threshold
}

}  // namespace

b2DistanceProxy ExactProxy(const b2Shape& shape, b2Vec2* buffer) {
    b2DistanceProxy proxy;
    if (shape.GetType() != b2Shape::e_polygon) {
        proxy.Set(&shape, 0);
        return proxy;
    }
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    const int n = polygon.m_count;
    for (int i = 0; i < n; ++i) {
        // Corner i joins the edges i - 1 and i: push it out along both of their normals.
        const b2Vec2 a = polygon.m_normals[(i + n - 1) % n], b = polygon.m_normals[i];
        buffer[i] = polygon.m_vertices[i] + (polygon.m_radius / (1 + b2Dot(a, b))) * (a + b);
    }
    proxy.Set(buffer, n, 0);
    return proxy;
}

OverlapTester::OverlapTester(const b2Shape& shape, const b2Transform& xf)
    : _shape(shape), _xf(xf), _upright(IsUpright(shape, xf)) {
    if (!_upright) return;
    const b2AABB bounds = UprightBounds(shape, xf);
    _lowerX = bounds.lowerBound.x;
    _lowerY = bounds.lowerBound.y;
    _upperX = bounds.upperBound.x;
    _upperY = bounds.upperBound.y;
}

bool OverlapTester::Overlaps(const b2Shape& other, const b2Transform& otherXf) const {
    if (!_upright || !IsUpright(other, otherXf)) return OutlinesOverlap(_shape, _xf, other, otherXf);
    // The common case of tiles and characters, without GJK.
    b2AABB bounds;
    bounds.lowerBound.Set(_lowerX, _lowerY);
    bounds.upperBound.Set(_upperX, _upperY);
    return b2TestOverlap(bounds, UprightBounds(other, otherXf));
}

}  // namespace engine
