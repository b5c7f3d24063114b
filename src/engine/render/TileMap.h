#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Parallax.h"
#include "engine/render/Renderable.h"

namespace engine {

struct Sprite;
class Texture;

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

    // The cells a view shows, `marginPixels` around it included, and the screen position of the
    // grid lines about them: xs[i - x0] the left edge of column i (x0 to x1 + 1), ys[j - y0] the
    // bottom edge of row j.
    struct Grid {
        int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
        std::vector<float> xs, ys;
    };
    void GridFor(const View& view, float marginPixels, Grid& grid) const;
    // Draws the grid's cells with every line moved by (dx, dy) pixels.
    void DrawGrid(Renderer& renderer, const Grid& grid, float dx, float dy) const;
    // A picture of the map drawn once shows the same pixels as drawing it again, wherever the
    // screen's edges cut it: no tile turned upside down, no untinted soft edge, no parallax.
    bool KeepsAPicture() const;
    // Changes whenever what the map draws does: a cell, or the pixels of a texture it draws from.
    uint64_t PictureStamp() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<const Sprite*> _cells;    // row by row from the bottom
    std::vector<uint8_t> _flips;          // Flip bits, cell by cell as _cells
    uint64_t _changes = 0;                // cells changed so far
    Grid _grid;                           // reused by every draw
    mutable uint64_t _lookedAt = ~uint64_t(0);   // _changes when the textures were last listed
    mutable std::vector<const Texture*> _textures;
    mutable bool _noTurnedTiles = false, _hardAlphaOnly = false;
};

}  // namespace engine
