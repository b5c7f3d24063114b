/*
 * Holds the playground's map as text and derives from it both the solid cells for the colliders
 * and the name of the tile that paints each cell. Tiles are picked from the open or solid state of
 * the neighbours, so editing the text changes looks and collisions together. Rows count from the
 * top here, while the solid grid counts from the bottom.
 */
#include "app/PlaygroundLevel.h"

#include <algorithm>

namespace tagalong {
namespace {

// The bounds are tested before indexing, so callers may ask about neighbours beyond the edge.
// Counting those as ground keeps the outer walls from getting an edge tile on their far side.
bool Ground(const std::vector<std::string>& rows, int column, int row) {
    if (row < 0 || row >= static_cast<int>(rows.size())) return true;
    const std::string& r = rows[row];
    if (column < 0 || column >= static_cast<int>(r.size())) return true;
    return r[column] == '#';
}

std::string_view GroundTile(const std::vector<std::string>& rows, int c, int r) {
    auto open = [&](int dc, int dr) { return !Ground(rows, c + dc, r + dr); };
    const bool top = open(0, -1), bottom = open(0, 1), left = open(-1, 0), right = open(1, 0);
    // The order of the tests matters: one-wide cells first, then one-high, then single edges. The
    // playground's one-wide column gets PillarTopTile at its head and PillarBodyTile below, down
    // to the floor.
    if (left && right) return top ? "PillarTopTile" : bottom ? "PillarDownTile" : "PillarBodyTile";
    // Left and right cannot both be open here, so a ledge of four cells becomes left, center,
    // center, right.
    if (top && bottom) return left ? "SmallTopLeftTile" : right ? "SmallTopRightTile" : "SmallTopCenterTile";
    if (top) return left ? "CornerTopLeftTile" : right ? "CornerTopRightTile" : "GroundTopTile";
    if (bottom) return left ? "CornerDownLeftTile" : right ? "CornerDownRightTile" : "GroundDownTile";
    if (left) return "GroundLeftTile";
    if (right) return "GroundRightTile";
    // All four sides are ground from here on, so only the diagonals can be open. The floor cell
    // under the one-wide column has air at both upper corners and gets PillarDotTopCorner.
    const bool upLeft = open(-1, -1), upRight = open(1, -1), downLeft = open(-1, 1), downRight = open(1, 1);
    if (upLeft && upRight) return "PillarDotTopCorner";
    if (downLeft && downRight) return "PillarDotDownCorner";
    if (upLeft) return "LeftDotTopCorner";
    if (upRight) return "RightDotTopCorner";
    if (downLeft) return "LeftDotDownCorner";
    if (downRight) return "RightDotDownCorner";
    // Looks two cells out. Under open floor, the second ground row still finds air two rows up and
    // gets BackgroundTile; the third finds none and gets the dark one.
    for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc)
            if (open(dc, dr)) return "BackgroundTile";
    return "DarkBackgroundTile";   // deep inside the rock
}

}  // namespace

// Keep the rows equally long: Playground::Build takes the map's width from the first row alone.
const std::vector<std::string>& PlaygroundRows() {
    static const std::vector<std::string> rows = {
        "############################################",
        "##........................................##",
        "##........................................##",
        "##........................................##",
        "##.............................######.....##",
        "##........................................##",
        "##....................####................##",
        "##...................................#....##",
        "##...........######..................#....##",
        "##...................................#....##",
        "##...................................#....##",
        "##.......................###.........#....##",
        "##.......................###.........#....##",
        "############################################",
        "############################################",
        "############################################",
    };
    return rows;
}

engine::SolidGrid GroundCells(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    int width = 0;
    for (const std::string& row : rows) width = std::max(width, static_cast<int>(row.size()));
    engine::SolidGrid cells(width, height);
    // Row r lands at height - 1 - r, so with 16 rows the last becomes 0 and the first 15.
    // Playground::Build flips its tiles the same way, which keeps colliders and picture aligned.
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            if (rows[r][c] == '#') cells.SetSolid(c, height - 1 - r);
    return cells;
}

std::string_view PlatformTileFor(const std::vector<std::string>& rows, int column, int row) {
    if (Ground(rows, column, row)) return GroundTile(rows, column, row);
    // The row test keeps the ground assumed above the map from being taken for a ledge. Only air
    // below a one-high ledge gets an underside; below a thicker block or a pillar the result is
    // "".
    if (row > 0 && Ground(rows, column, row - 1)) {
        const std::string_view above = GroundTile(rows, column, row - 1);
        if (above == "SmallTopLeftTile") return "SmallDownLeftTile";
        if (above == "SmallTopCenterTile") return "SmallDownCenterTile";
        if (above == "SmallTopRightTile") return "SmallDownRightTile";
    }
    return "";
}

}  // namespace tagalong
