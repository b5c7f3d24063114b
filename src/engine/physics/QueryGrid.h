#pragma once
// The physics adapter's index of every fixture by its bounds, for the overlap queries. Box2D's own
// tree costs a query more the more shapes the world holds; a grid of fixed cells costs the same
// whatever their number, so a thousand characters asking about their feet cost ten times what a
// hundred do. Box2D types are only named here.
#include <cstdint>
#include <vector>

class b2Fixture;

namespace engine {

class Collider;

class QueryGrid {
public:
    struct Bounds {
        float lowerX = 0, lowerY = 0, upperX = 0, upperY = 0;
    };

    // Fixtures were made or removed: the next refresh indexes `colliders` afresh.
    void CollidersChanged() { _rebuild = true; }
    // Brings every fixture's bounds up to where its body is now; a refresh for the version already
    // indexed does nothing. Shapes moved without a change of version are not seen.
    void Refresh(const std::vector<Collider*>& colliders, uint64_t shapesVersion);

    // Calls `visit(collider, fixture, bounds)` once for every fixture whose bounds meet `box`.
    // The bounds are the fixture's exact box, a little padded, so that every shape an exact test
    // could find overlapping `box` is visited: what Box2D's padded tree would give, and fewer.
    template <class F>
    void ForEachMeeting(const Bounds& box, F&& visit) const;

private:
    struct Cells {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;   // inclusive; empty when x1 < x0
        bool operator==(const Cells&) const = default;
    };
    struct Entry {
        Collider* collider = nullptr;
        b2Fixture* fixture = nullptr;
        Bounds bounds;
        Cells cells;
        float x = 0, y = 0, sine = 0, cosine = 1;   // the body's transform the bounds are of
    };

    void Rebuild(const std::vector<Collider*>& colliders);
    Cells CellsOf(const Bounds& b) const;
    int Column(float x) const;
    int Row(float y) const;
    void Add(uint32_t entry);
    void Remove(uint32_t entry);

    std::vector<Entry> _entries;
    std::vector<std::vector<uint32_t>> _cells;   // row by row, entries whose bounds meet the cell
    float _originX = 0, _originY = 0, _inverseCellSize = 1;
    int _width = 0, _height = 0;   // in cells; what lies beyond the edge is kept in the edge cells
    uint64_t _version = 0;
    bool _rebuild = true;
};

inline bool BoundsMeet(const QueryGrid::Bounds& a, const QueryGrid::Bounds& b) {
    return a.lowerX <= b.upperX && b.lowerX <= a.upperX && a.lowerY <= b.upperY && b.lowerY <= a.upperY;
}

template <class F>
void QueryGrid::ForEachMeeting(const Bounds& box, F&& visit) const {
    const Cells range = CellsOf(box);
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
            for (const uint32_t index : _cells[static_cast<size_t>(y) * _width + x]) {
                const Entry& e = _entries[index];
                // An entry in several of the cells is visited from the first of them both share.
                if (x != (e.cells.x0 > range.x0 ? e.cells.x0 : range.x0) ||
                    y != (e.cells.y0 > range.y0 ? e.cells.y0 : range.y0))
                    continue;
                if (BoundsMeet(e.bounds, box)) visit(*e.collider, *e.fixture, e.bounds);
            }
}

}  // namespace engine
