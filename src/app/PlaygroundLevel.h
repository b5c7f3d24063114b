#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tagalong {

// The playground's walls, floor and platforms, top row first: '#' is ground, '.' open air.
const std::vector<std::string>& PlaygroundRows();

// Ground cells as rows of solid runs, for colliders: the bottom left corner of the run in cells
// (x to the right, y upwards from the bottom row) and its length.
struct GroundRun {
    int x, y, length;
};
std::vector<GroundRun> GroundRuns(const std::vector<std::string>& rows);

// The platform tile that paints a cell, named as the tile files name them, chosen by which of the
// cell's neighbours are open; "" for open air that takes no tile. Outside the map counts as ground.
// Air right under a one-high ledge takes the ledge's hanging underside.
std::string_view PlatformTileFor(const std::vector<std::string>& rows, int column, int row);

}  // namespace tagalong
