/*
 * Keeps the cells row by row in one flat array, so cell (2, 1) of a grid 5 wide is at index 7;
 * negative sizes count as 0.
 */
#include "engine/physics/SolidGrid.h"

#include <algorithm>

namespace engine {

SolidGrid::SolidGrid(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _cells(static_cast<size_t>(_width) * _height, 0) {}

bool SolidGrid::IsSolid(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return false;
    return _cells[static_cast<size_t>(y) * _width + x] != 0;
}

void SolidGrid::SetSolid(int x, int y, bool solid) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _cells[static_cast<size_t>(y) * _width + x] = solid ? 1 : 0;
}

}  // namespace engine
