#pragma once
#include <vector>

#include "engine/math/Vec.h"
#include "engine/physics/SolidGrid.h"

namespace engine {

class BoxCollider2D;
class SceneObject;

// A box of solid cells: its bottom left cell and its size, in cells.
struct CellBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const CellBox&) const = default;
};

// The solid cells as few boxes that leave no seam for a character to catch on where it walks,
// bumps its head or climbs a wall: each row's runs of solid cells, merged upwards with the same
// run in the rows above. Every floor and ceiling is one edge of one box, and so is a wall's face
// wherever the rows beside it end at the same columns. Bottom row first, left to right.
std::vector<CellBox> MergeSolidCells(const SolidGrid& grid);

// Solid ground for the grid on `object`: one BoxCollider2D per merged box, on the object's layer,
// with cell (0, 0)'s bottom left corner at the object's position and cells `cellSize` large.
// Queries and casts see it like any box; returns the colliders added.
std::vector<BoxCollider2D*> AddTileColliders(SceneObject& object, const SolidGrid& grid, Vec2 cellSize = {1, 1});

}  // namespace engine
