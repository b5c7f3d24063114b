#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// Which cells of a tile grid are solid ground: column x to the right, row y upwards from the
// bottom row. Cells outside the grid are open.
class SolidGrid {
public:
    SolidGrid(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsSolid(int x, int y) const;
    void SetSolid(int x, int y, bool solid = true);   // ignored outside the grid

private:
    int _width, _height;
    std::vector<uint8_t> _cells;
};

}  // namespace engine
