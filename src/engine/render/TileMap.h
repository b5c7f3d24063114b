#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Parallax.h"
#include "engine/render/Renderable.h"

namespace engine {

struct Sprite;

// A grid of tile sprites painted on a level. Cell (0, 0) is the bottom left one and its bottom left
// corner sits on the object's position; x grows to the right, y upwards; each tile fills its cell.
// The whole map is drawn in one pass; opaque tiles are drawn without blending.
class TileMap : public Renderable {
public:
    Vec2 cellSize{1, 1};
    Color color = Color::White();
    Parallax parallax;   // drawn moved by it; colliders on the object stay where they are

    void Resize(int width, int height);    // new cells are empty; kept cells keep their tiles
    int Width() const { return _width; }
    int Height() const { return _height; }
    // How a cell's tile is turned, as Tiled flips it.
    enum Flip : uint8_t { None = 0, FlipX = 1, FlipY = 2 };

    const Sprite* GetTile(int x, int y) const;    // none outside the map
    uint8_t GetFlip(int x, int y) const;
    void SetTile(int x, int y, const Sprite* tile, uint8_t flip = None);
    // Every cell holding `from` holds `to` afterwards, turned as it was (none empties them); returns
    // how many changed.
    int SwapTile(const Sprite* from, const Sprite* to);
    int CountTile(const Sprite* tile) const;

    // Authored as {"tiles": {"g": "art/tiles.json#ground"}, "rows": ["g..g", "gggg"]}: the top row
    // first, one character a cell, "." or a space an empty cell. A turned tile is
    // {"sprite": "art/tiles.json#ground", "flipX": true, "flipY": false}.
    void ReadFields(Fields& fields) override;
    void DrawWorld(Renderer& renderer, const View& view) override;

private:
    int _width = 0;
    int _height = 0;
    std::vector<const Sprite*> _cells;    // row by row from the bottom
    std::vector<uint8_t> _flips;          // Flip bits, cell by cell as _cells
};

}  // namespace engine
