/*
 * Builds colliders once, at creation, from the cells painted at that moment; without a tile map on
 * the same object it adds none.
 */
#include "game/TileGround.h"

#include "engine/physics/SolidGrid.h"
#include "engine/physics/TileColliders.h"
#include "engine/render/TileMap.h"
#include "engine/scene/SceneObject.h"

namespace tagalong {

void TileGround::OnCreate() {
    const auto* tiles = GetComponent<engine::TileMap>();
    if (!tiles) return;
    // The grid takes the tile map's own x and y, so no row is flipped here.
    engine::SolidGrid cells(tiles->Width(), tiles->Height());
    for (int y = 0; y < tiles->Height(); ++y)
        for (int x = 0; x < tiles->Width(); ++x)
            if (tiles->GetTile(x, y)) cells.SetSolid(x, y);
    engine::AddTileColliders(Owner(), cells, tiles->cellSize);
}

}  // namespace tagalong
