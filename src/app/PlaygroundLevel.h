#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/SolidGrid.h"

namespace tagalong {

// The playground's walls, floor and platforms, top row first: '#' is ground, '.' open air.
const std::vector<std::string>& PlaygroundRows();

// The ground cells, row 0 at the bottom, for the level's colliders.
engine::SolidGrid GroundCells(const std::vector<std::string>& rows);

// The platform tile that paints a cell, named as the tile files name them, chosen by which of the
// cell's neighbours are open; "" for open air that takes no tile. Outside the map counts as ground.
// Air right under a one-high ledge takes the ledge's hanging underside.
std::string_view PlatformTileFor(const std::vector<std::string>& rows, int column, int row);

}  // namespace tagalong
