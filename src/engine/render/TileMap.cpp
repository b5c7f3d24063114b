#include "engine/render/TileMap.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/Limits.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledCopies.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void TileMap::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    std::vector<const Sprite*> cells(static_cast<size_t>(width) * height, nullptr);
    std::vector<uint8_t> flips(cells.size(), None);
    for (int y = 0; y < std::min(height, _height); ++y)
        for (int x = 0; x < std::min(width, _width); ++x) {
            cells[static_cast<size_t>(y) * width + x] = _cells[static_cast<size_t>(y) * _width + x];
            flips[static_cast<size_t>(y) * width + x] = _flips[static_cast<size_t>(y) * _width + x];
        }
    _cells = std::move(cells);
    _flips = std::move(flips);
    _width = width;
    _height = height;
    ++_changes;
}

const Sprite* TileMap::GetTile(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return nullptr;
    return _cells[static_cast<size_t>(y) * _width + x];
}

uint8_t TileMap::GetFlip(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return None;
    return _flips[static_cast<size_t>(y) * _width + x];
}

void TileMap::SetTile(int x, int y, const Sprite* tile, uint8_t flip) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    _cells[static_cast<size_t>(y) * _width + x] = tile;
    _flips[static_cast<size_t>(y) * _width + x] = tile ? flip & (FlipX | FlipY) : None;
    ++_changes;
}

int TileMap::SwapTile(const Sprite* from, const Sprite* to) {
    if (from == to) return 0;
    int changed = 0;
    for (size_t i = 0; i < _cells.size(); ++i)
        if (_cells[i] == from) {
            _cells[i] = to;
            if (!to) _flips[i] = None;
            ++changed;
        }
    if (changed) ++_changes;
    return changed;
}

// A null tile counts the empty cells.
int TileMap::CountTile(const Sprite* tile) const {
    return static_cast<int>(std::count(_cells.begin(), _cells.end(), tile));
}

void TileMap::ReadFields(Fields& fields) {
    Renderable::ReadFields(fields);
    fields.Read("cellSize", cellSize, limits::SIZE);
    fields.Read("color", color);
    parallax.Read(fields);
    if (!(cellSize.x > 0 && cellSize.y > 0)) fields.Fail("cellSize", "must be above 0 on both axes");
    struct Tile {
        const Sprite* sprite = nullptr;
        uint8_t flip = None;
    };
    std::map<char, Tile> tiles;
    if (const nlohmann::json* json = fields.Raw("tiles")) {
        if (!json->is_object()) fields.Fail("tiles", "expected {\"key\": \"file#sprite\"}");
        for (auto& [key, value] : json->items()) {
            const std::string field = "tiles." + key;
            if (key.size() != 1 || key == "." || key == " ") fields.Fail(field, "a tile key is one character other than '.' or ' '");
            Tile tile;
            if (value.is_object()) {
                for (auto& [name, flag] : value.items()) {
                    if (name == "sprite") continue;
                    if (name != "flipX" && name != "flipY") fields.Fail(field + "." + name, "a tile has only sprite, flipX and flipY");
                    if (!flag.is_boolean()) fields.Fail(field + "." + name, "expected true or false");
                    if (flag.get<bool>()) tile.flip |= name == "flipX" ? FlipX : FlipY;
                }
                if (!value.contains("sprite")) fields.Fail(field, "a turned tile needs its \"sprite\"");
                FieldCodec<const Sprite*>::Read(fields, value["sprite"], tile.sprite, field + ".sprite");
            } else {
                FieldCodec<const Sprite*>::Read(fields, value, tile.sprite, field);
            }
            tiles[key[0]] = tile;
        }
    }
    const nlohmann::json* rows = fields.Raw("rows");
    if (!rows) return;
    if (!rows->is_array()) fields.Fail("rows", "expected a list of strings, the top row first");
    int width = 0;
    for (const auto& row : *rows) {
        if (!row.is_string()) fields.Fail("rows", "expected a list of strings, the top row first");
        width = std::max(width, static_cast<int>(row.get<std::string>().size()));
    }
    const int height = static_cast<int>(rows->size());
    _width = 0;
    _height = 0;
    _cells.clear();
    _flips.clear();
    Resize(width, height);
    for (int r = 0; r < height; ++r) {
        const std::string row = (*rows)[r].get<std::string>();
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char key = row[x];
            if (key == '.' || key == ' ') continue;
            auto it = tiles.find(key);
            if (it == tiles.end())
                fields.Fail("rows", "row " + std::to_string(r + 1) + " uses tile key '" + std::string(1, key) +
                                        "' that \"tiles\" does not define");
            SetTile(x, height - 1 - r, it->second.sprite, it->second.flip);
        }
    }
}

void TileMap::DrawWorld(Renderer& renderer, const View& view) {
    if (_cells.empty() || color.a == 0) return;
    GridFor(view, 0, _grid);
    DrawGrid(renderer, _grid, 0, 0);
}

void TileMap::GridFor(const View& view, float marginPixels, Grid& grid) const {
    const Vec2 shift = parallax.Shift(view);
    const Vec3 origin = Owner().Position() + Vec3{shift.x, shift.y, 0};
    // Only the cells the camera sees.
    const float halfW = view.WorldWidth() * 0.5f + marginPixels / view.pixelsPerUnit;
    const float halfH = view.WorldHeight() * 0.5f + marginPixels / view.pixelsPerUnit;
    grid.x0 = std::max(0, static_cast<int>(std::floor((view.center.x - halfW - origin.x) / cellSize.x)));
    grid.x1 = std::min(_width - 1, static_cast<int>(std::floor((view.center.x + halfW - origin.x) / cellSize.x)));
    grid.y0 = std::max(0, static_cast<int>(std::floor((view.center.y - halfH - origin.y) / cellSize.y)));
    grid.y1 = std::min(_height - 1, static_cast<int>(std::floor((view.center.y + halfH - origin.y) / cellSize.y)));
    // Cell edges come from the grid lines, rounded the same way for both neighbours: no seams.
    grid.xs.clear();
    grid.ys.clear();
    for (int i = grid.x0; i <= grid.x1 + 1; ++i)
        grid.xs.push_back(std::round(view.ToScreen(Vec2{origin.x + i * cellSize.x, 0}).x));
    for (int j = grid.y0; j <= grid.y1 + 1; ++j)
        grid.ys.push_back(std::round(view.ToScreen(Vec2{0, origin.y + j * cellSize.y}).y));
}

void TileMap::DrawGrid(Renderer& renderer, const Grid& grid, float dx, float dy) const {
    for (int y = grid.y0; y <= grid.y1; ++y) {
        const Sprite* const* row = _cells.data() + static_cast<size_t>(y) * _width;
        const uint8_t* flips = _flips.data() + static_cast<size_t>(y) * _width;
        const float top = grid.ys[y + 1 - grid.y0] + dy, bottom = grid.ys[y - grid.y0] + dy;
        for (int x = grid.x0; x <= grid.x1; ++x) {
            const Sprite* tile = row[x];
            const float left = grid.xs[x - grid.x0] + dx, right = grid.xs[x + 1 - grid.x0] + dx;
            if (tile && tile->texture)
                renderer.DrawSprite(*tile, RectF{left, top, right - left, bottom - top}, flips[x] & FlipX, color,
                                    flips[x] & FlipY);
        }
    }
}

uint64_t TileMap::PictureStamp() const {
    if (_lookedAt != _changes) {
        // What the cells draw with, looked at again only when a cell changes.
        _lookedAt = _changes;
        _textures.clear();
        _noTurnedTiles = _hardAlphaOnly = true;
        std::vector<const Sprite*> seen;
        for (size_t i = 0; i < _cells.size(); ++i) {
            const Sprite* tile = _cells[i];
            if (!tile || !tile->texture) continue;
            if (_flips[i] & FlipY) _noTurnedTiles = false;
            if (std::find(seen.begin(), seen.end(), tile) != seen.end()) continue;
            seen.push_back(tile);
            if (std::find(_textures.begin(), _textures.end(), tile->texture) == _textures.end()) _textures.push_back(tile->texture);
            // SDL draws a turned tile, and an untinted soft edge, its own way where the screen's edge cuts it.
            if (_hardAlphaOnly && !ScaledCopies::HasOnlyHardAlpha(*tile->texture, tile->rect)) _hardAlphaOnly = false;
        }
    }
    uint64_t stamp = _changes * 1000003u;
    for (const Texture* texture : _textures) stamp = (stamp ^ texture->Id()) * 1099511628211ull + texture->Version();
    return stamp;
}

bool TileMap::KeepsAPicture() const {
    PictureStamp();
    return _noTurnedTiles && (_hardAlphaOnly || !(color == Color::White())) && parallax.factor.x == 1 && parallax.factor.y == 1;
}

}  // namespace engine
