#include "game/LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/TileMap.h"
#include "engine/scene/SceneObject.h"
#include "game/ClaimKeyCommand.h"
#include "game/DoorController.h"

namespace tagalong {
namespace {

// The cells the level's tile maps cover, in whole units from the origin.
struct PictureArea {
    int left = 0, bottom = 0, width = 0, height = 0;
};

PictureArea MapCells(const std::vector<engine::TileMap*>& maps) {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any = false;
    for (const engine::TileMap* map : maps) {
        const engine::Vec3 at = map->Owner().Position();
        const float r = at.x + map->Width() * map->cellSize.x, t = at.y + map->Height() * map->cellSize.y;
        if (map->Width() == 0 || map->Height() == 0) continue;
        left = any ? std::min(left, at.x) : at.x;
        bottom = any ? std::min(bottom, at.y) : at.y;
        right = any ? std::max(right, r) : r;
        top = any ? std::max(top, t) : t;
        any = true;
    }
    if (!any) return {0, 0, 1, 1};
    const int l = static_cast<int>(std::floor(left)), b = static_cast<int>(std::floor(bottom));
    return {l, b, std::max(1, static_cast<int>(std::ceil(right)) - l), std::max(1, static_cast<int>(std::ceil(top)) - b)};
}

class CellPainter {
public:
    CellPainter(const PictureArea& area, std::vector<uint32_t>& pixels) : _area(area), _pixels(pixels) {}

    // The cell holding a world point; one on a cell's top edge is drawn in the cell under it, the
    // way Tiled counts rows from the top.
    void Cell(float x, float y, engine::Color color) { Cells(x, y - 0.02f, x, y - 0.02f, color); }
    // Every cell a world box covers more than a hair of; a point, or a box thinner than a cell,
    // paints the cell it lies in.
    void Cells(float left, float bottom, float right, float top, engine::Color color) {
        constexpr float HAIR = 0.01f;
        const int x0 = static_cast<int>(std::floor(left + HAIR)), y0 = static_cast<int>(std::floor(bottom + HAIR));
        const int x1 = std::max(x0, static_cast<int>(std::ceil(right - HAIR)) - 1);
        const int y1 = std::max(y0, static_cast<int>(std::ceil(top - HAIR)) - 1);
        for (int y = std::max(y0, _area.bottom); y <= std::min(y1, _area.bottom + _area.height - 1); ++y)
            for (int x = std::max(x0, _area.left); x <= std::min(x1, _area.left + _area.width - 1); ++x)
                Put(x - _area.left, y - _area.bottom, color);
    }

private:
    void Put(int x, int y, engine::Color color) {
        // Texture rows run from the top; the world's y grows upwards.
        _pixels[static_cast<size_t>(_area.height - 1 - y) * _area.width + x] = color.Packed();
    }

    PictureArea _area;
    std::vector<uint32_t>& _pixels;
};

}  // namespace

LevelPicture::LevelPicture(const engine::SceneObject& levelRoot) {
    std::vector<engine::TileMap*> maps;
    levelRoot.GetComponentsInChildren(maps, true);
    const PictureArea area = MapCells(maps);
    std::vector<uint32_t> pixels(static_cast<size_t>(area.width) * area.height, SKY.Packed());
    CellPainter canvas(area, pixels);
    // The ground is what the tile maps stand on: their own solid boxes, merged as the level's colliders are.
    for (const engine::TileMap* map : maps) {
        std::vector<engine::BoxCollider2D*> boxes;
        map->Owner().GetComponents(boxes);
        const engine::Vec3 at = map->Owner().Position();
        for (const engine::BoxCollider2D* box : boxes) {
            if (box->isTrigger) continue;
            const float x = at.x + box->offset.x, y = at.y + box->offset.y;
            canvas.Cells(x - box->size.x / 2, y - box->size.y / 2, x + box->size.x / 2, y + box->size.y / 2, GROUND);
        }
    }
    std::vector<ClaimKeyCommand*> keys;
    levelRoot.GetComponentsInChildren(keys);
    for (const ClaimKeyCommand* key : keys) {
        const engine::Vec3 at = key->Owner().Position();
        canvas.Cell(at.x, at.y, KEY);
    }
    std::vector<DoorController*> doors;
    levelRoot.GetComponentsInChildren(doors);
    for (const DoorController* door : doors) {
        // Its root stands on the floor under the middle of a door one cell wide and two high.
        const engine::Vec3 at = door->Owner().Position();
        canvas.Cells(at.x - 0.5f, at.y, at.x + 0.5f, at.y + 2, DOOR);
    }
    _texture = std::make_unique<engine::Texture>(area.width, area.height, std::move(pixels));
    _sprite.texture = _texture.get();
    _sprite.rect = {0, 0, area.width, area.height};
    _sprite.opaque = true;
    _sprite.reference = "picture of " + levelRoot.Name();
}

}  // namespace tagalong
