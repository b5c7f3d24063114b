/*
 * Covers a grid's solid cells with rectangles that don't overlap and gives an object one box
 * collider for each. MergeSolidCells scans from the bottom row up, takes a whole horizontal run
 * and extends it over matching rows above; AddTileColliders scales the results by the cell size.
 */
#include "engine/physics/TileColliders.h"

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace engine {

std::vector<CellBox> MergeSolidCells(const SolidGrid& grid) {
    std::vector<CellBox> boxes;
    std::vector<uint8_t> taken(static_cast<size_t>(grid.Width()) * grid.Height(), 0);
    auto isTaken = [&](int x, int y) { return taken[static_cast<size_t>(y) * grid.Width() + x] != 0; };
    for (int y = 0; y < grid.Height(); ++y) {
        for (int x = 0; x < grid.Width();) {
            if (!grid.IsSolid(x, y) || isTaken(x, y)) {
                ++x;
                continue;
            }
            CellBox box{x, y, 0, 1};
            while (x + box.width < grid.Width() && grid.IsSolid(x + box.width, y)) ++box.width;
            // The same run one row up: solid from end to end, and open (or the grid's edge) on both sides.
            auto sameRun = [&](int row) {
                if (row >= grid.Height()) return false;
                // A wider run above stays whole: columns 1 to 2 below columns 1 to 3 give two
                // boxes. IsSolid is false outside the grid, so x - 1 may be -1.
                if (grid.IsSolid(x - 1, row) || grid.IsSolid(x + box.width, row)) return false;
                for (int c = x; c < x + box.width; ++c)
                    if (!grid.IsSolid(c, row) || isTaken(c, row)) return false;
                return true;
            };
            while (sameRun(y + box.height)) ++box.height;
            for (int r = y; r < y + box.height; ++r)
                for (int c = x; c < x + box.width; ++c) taken[static_cast<size_t>(r) * grid.Width() + c] = 1;
            boxes.push_back(box);
            x += box.width;
        }
    }
    return boxes;
}

std::vector<BoxCollider2D*> AddTileColliders(SceneObject& object, const SolidGrid& grid, Vec2 cellSize) {
    std::vector<BoxCollider2D*> added;
    for (const CellBox& box : MergeSolidCells(grid)) {
        // Shaped before it joins the object, so it enters the physics world as it is.
        auto collider = std::make_unique<BoxCollider2D>();
        collider->size = {box.width * cellSize.x, box.height * cellSize.y};
        // The offset is the box's centre: x 2 and width 3 with cells 1 wide give 3.5, spanning 2
        // to 5.
        collider->offset = {(box.x + box.width * 0.5f) * cellSize.x, (box.y + box.height * 0.5f) * cellSize.y};
        added.push_back(&static_cast<BoxCollider2D&>(object.AddComponent(std::move(collider))));
    }
    return added;
}

}  // namespace engine
