#pragma once
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "themes/ThemeSetter.h"

namespace engine {
class TileMap;
struct Sprite;
}  // namespace engine

namespace tagalong {

class PlatformThemeDef;

// Repaints the tile map on its object from the platform tiles it was painted with to the theme's.
class TilemapThemeSetter : public ThemeSetter {
public:
    // The tiles the map holds now: authored as those it was painted with, then each applied theme's.
    const PlatformThemeDef* CurrentPlatformThemeDef = nullptr;

    void ReadFields(engine::Fields& fields) override;

protected:
    void OnCreate() override;
    void OnThemeSwitched(const ThemeDef* themeDef) override;

private:
    engine::Ref<engine::TileMap> _tilemap;
    std::vector<std::pair<const engine::Sprite*, const engine::Sprite*>> _swaps;   // old tile, new tile
};

}  // namespace tagalong
