#pragma once
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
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

    void Resize(int width, int height);    // new cells are empty; kept cells keep their tiles
    int Width() const { return _width; }
    int Height() const { return _height; }
    const Sprite* GetTile(int x, int y) const;    // none outside the map
    void SetTile(int x, int y, const Sprite* tile);
    // Every cell holding `from` holds `to` afterwards (none empties them); returns how many changed.
    int SwapTile(const Sprite* from, const Sprite* to);
    int CountTile(const Sprite* tile) const;

    // Authored as {"tiles": {"g": "art/tiles.json#ground"}, "rows": ["g..g", "gggg"]}: the top row
    // first, one character a cell, "." or a space an empty cell.
    void ReadFields(Fields& fields) override;
    void DrawWorld(Renderer& renderer, const View& view) override;

private:
    int _width = 0;
    int _height = 0;
    std::vector<const Sprite*> _cells;    // row by row from the bottom
};

}  // namespace engine
