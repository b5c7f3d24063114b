#include "engine/physics/QueryGrid.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/physics/Collider.h"

namespace engine {
namespace {
constexpr float CELL_SIZE = 2;           // about two characters across
constexpr float EDGE_ROOM = 16;          // cells beyond what stands in the world when it is indexed
constexpr size_t MAX_CELLS = 1u << 16;   // a larger world gets larger cells
constexpr size_t CELL_CAPACITY = 8;      // a few characters and the ground, before a cell grows
// Wider than any rounding between Box2D's bounds and the exact tests, and than their tolerance.
constexpr float PADDING = 1e-3f;

QueryGrid::Bounds BoundsOf(const b2Fixture& f, const b2Transform& xf) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, xf, 0);
    return {box.lowerBound.x - PADDING, box.lowerBound.y - PADDING, box.upperBound.x + PADDING,
            box.upperBound.y + PADDING};
}

// The cell a coordinate falls in, those beyond either edge (and a coordinate that is no number)
// in the edge cell.
int CellIndex(float offset, float inverseCellSize, int count) {
    const float cell = offset * inverseCellSize;
    if (!(cell >= 0)) return 0;
    if (cell >= static_cast<float>(count - 1)) return count - 1;
    return static_cast<int>(cell);
}
}  // namespace

int QueryGrid::Column(float x) const { return CellIndex(x - _originX, _inverseCellSize, _width); }
int QueryGrid::Row(float y) const { return CellIndex(y - _originY, _inverseCellSize, _height); }

QueryGrid::Cells QueryGrid::CellsOf(const Bounds& b) const {
    if (_width == 0) return {};
    return {Column(b.lowerX), Row(b.lowerY), Column(b.upperX), Row(b.upperY)};
}

void QueryGrid::Add(uint32_t entry) {
    const Cells& c = _entries[entry].cells;
    for (int y = c.y0; y <= c.y1; ++y)
        for (int x = c.x0; x <= c.x1; ++x) _cells[static_cast<size_t>(y) * _width + x].push_back(entry);
}

void QueryGrid::Remove(uint32_t entry) {
    const Cells& c = _entries[entry].cells;
    for (int y = c.y0; y <= c.y1; ++y)
        for (int x = c.x0; x <= c.x1; ++x) {
            std::vector<uint32_t>& cell = _cells[static_cast<size_t>(y) * _width + x];
            const auto it = std::find(cell.begin(), cell.end(), entry);
            *it = cell.back();   // the order within a cell means nothing
            cell.pop_back();
        }
}

void QueryGrid::Rebuild(const std::vector<Collider*>& colliders) {
    _entries.clear();
    Bounds all{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (Collider* c : colliders) {
        b2Fixture* f = static_cast<b2Fixture*>(c->_fixture);
        if (!f) continue;
        Entry e;
        e.collider = c;
        e.fixture = f;
        const b2Transform& xf = f->GetBody()->GetTransform();
        e.bounds = BoundsOf(*f, xf);
        e.x = xf.p.x, e.y = xf.p.y, e.sine = xf.q.s, e.cosine = xf.q.c;
        _entries.push_back(e);
        // Far-flung shapes (a body fallen out of the level) must not stretch the grid.
        if (std::abs(e.bounds.lowerX) < 1e5f && std::abs(e.bounds.upperX) < 1e5f && std::abs(e.bounds.lowerY) < 1e5f &&
            std::abs(e.bounds.upperY) < 1e5f) {
            all.lowerX = std::min(all.lowerX, e.bounds.lowerX);
            all.lowerY = std::min(all.lowerY, e.bounds.lowerY);
            all.upperX = std::max(all.upperX, e.bounds.upperX);
            all.upperY = std::max(all.upperY, e.bounds.upperY);
        }
    }
    if (!(all.lowerX <= all.upperX)) all = {0, 0, 0, 0};
    float cellSize = CELL_SIZE;
    const auto cellsAcross = [&](float extent) { return static_cast<int>(std::ceil((extent + 2 * EDGE_ROOM) / cellSize)) + 1; };
    while (static_cast<size_t>(cellsAcross(all.upperX - all.lowerX)) * cellsAcross(all.upperY - all.lowerY) > MAX_CELLS)
        cellSize *= 2;
    _width = cellsAcross(all.upperX - all.lowerX);
    _height = cellsAcross(all.upperY - all.lowerY);
    _originX = all.lowerX - EDGE_ROOM;
    _originY = all.lowerY - EDGE_ROOM;
    _inverseCellSize = 1 / cellSize;
    // Cells keep what they have grown to from one indexing to the next.
    _cells.resize(static_cast<size_t>(_width) * _height);
    for (std::vector<uint32_t>& cell : _cells) {
        cell.clear();
        if (cell.capacity() < CELL_CAPACITY) cell.reserve(CELL_CAPACITY);
    }
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        _entries[i].cells = CellsOf(_entries[i].bounds);
        Add(i);
    }
}

void QueryGrid::Refresh(const std::vector<Collider*>& colliders, uint64_t shapesVersion) {
    if (!_rebuild && shapesVersion == _version) return;
    _version = shapesVersion;
    if (_rebuild) {
        _rebuild = false;
        Rebuild(colliders);
        return;
    }
    for (uint32_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        // A fixture's shape is fixed while it lives: its bounds change only with its body's place.
        const b2Transform& xf = e.fixture->GetBody()->GetTransform();
        if (xf.p.x == e.x && xf.p.y == e.y && xf.q.s == e.sine && xf.q.c == e.cosine) continue;
        e.x = xf.p.x, e.y = xf.p.y, e.sine = xf.q.s, e.cosine = xf.q.c;
        e.bounds = BoundsOf(*e.fixture, xf);
        const Cells cells = CellsOf(e.bounds);
        if (cells == e.cells) continue;
        Remove(i);
        e.cells = cells;
        Add(i);
    }
}

}  // namespace engine
