/*
 * Checks how a grid of solid cells becomes a short list of boxes, and how those boxes act as
 * ground in a physics scene. Text drawings are turned into grids; the first test compares the
 * merged boxes directly, the second attaches them to an object and probes them with overlaps and a
 * cast.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "engine/physics/TileColliders.h"

using namespace engine;
using physics_test::PhysicsTestScene;

namespace {

// Rows drawn top first, '#' solid.
SolidGrid Grid(const std::vector<std::string>& rows) {
    SolidGrid grid(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    // Drawn rows run downwards while cell y runs upwards, so of three rows the first lands at y =
    // 2 and the last at y = 0.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#') grid.SetSolid(static_cast<int>(c), static_cast<int>(rows.size() - 1 - r));
    return grid;
}

TEST(TileColliders, MergeRowsIntoRunsAndRunsIntoColumnsOfTheSameWidth) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<CellBox> boxes;
    };
    // Boxes are x, y, width, height in cells. In the ledge the two upper runs share start and
    // width and become {0, 1, 2, 2}; the wider base run stays apart.
    const Case cases[] = {
        {"a floor and a wall on it", {"..#..", "..#..", "#####"}, {{0, 0, 5, 1}, {2, 1, 1, 2}}},
        {"a room", {"####", "#..#", "####"}, {{0, 0, 4, 1}, {0, 1, 1, 1}, {3, 1, 1, 1}, {0, 2, 4, 1}}},
        {"a ledge over a thicker base", {"##..", "##..", "###."}, {{0, 0, 3, 1}, {0, 1, 2, 2}}},
        {"nothing solid", {"...", "..."}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MergeSolidCells(Grid(c.rows)), c.boxes);
    }
}

TEST(TileColliders, GroundFromCellsIsSeenByQueriesAndCasts) {
    PhysicsTestScene t;
    SceneObject& ground = t.Object("Ground", {10, 20}, 3);
    // Cells are 2 wide and 1 high from (10, 20), so the floor covers x 10 to 20, y 20 to 21, and
    // the wall x 14 to 16, y 21 to 23.
    const std::vector<BoxCollider2D*> added = AddTileColliders(ground, Grid({"..#..", "..#..", "#####"}), {2, 1});
    ASSERT_EQ(added.size(), 2u);
    std::vector<Collider*> hits;
    // A ground box straddling the floor's top (y = 21), and one just above it.
    t.world.OverlapBox({11, 21}, {0.5f, 0.1f}, 0, ~0u, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], added[0]);
    t.world.OverlapBox({11, 21.2f}, {0.5f, 0.1f}, 0, ~0u, hits);
    EXPECT_TRUE(hits.empty());
    // A body swept right along the floor meets the wall's face at x = 14.
    Rigidbody2D& mover = t.BoxBody("Mover", {11, 21.6f}, {1, 1});
    mover.gravityScale = 0;
    CastHit hit;
    ASSERT_EQ(t.world.Cast(mover, {1, 0}, 10, ContactFilter{}, &hit, 1), 1);
    EXPECT_EQ(hit.collider, added[1]);
    EXPECT_NEAR(hit.distance, 14 - 11.5f, 1e-3f);
    EXPECT_EQ(hit.collider->Owner().Layer(), 3);
}

}  // namespace
