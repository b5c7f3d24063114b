#include "themes/TilemapThemeSetter.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/TileMap.h"
#include "themes/PlatformThemeDef.h"
#include "themes/SetterComponent.h"
#include "themes/ThemeDef.h"

namespace tagalong {

void TilemapThemeSetter::ReadFields(engine::Fields& fields) {
    fields.Read("CurrentPlatformThemeDef", CurrentPlatformThemeDef);
    if (!CurrentPlatformThemeDef)
        fields.Fail("CurrentPlatformThemeDef", "expected the platform table the tile map is painted with");
}

void TilemapThemeSetter::OnCreate() {
    ThemeSetter::OnCreate();
    _tilemap = engine::Ref<engine::TileMap>(SetterComponent<engine::TileMap>(*this, "TilemapThemeSetter", "TileMap"));
    if (CurrentPlatformThemeDef) CurrentPlatformThemeDef->Initialize();
}

void TilemapThemeSetter::OnThemeSwitched(const ThemeDef* themeDef) {
    const PlatformThemeDef* next = themeDef->PlatformThemeDef;
    engine::TileMap* tilemap = _tilemap.Get();
    if (!next || !CurrentPlatformThemeDef || !tilemap) return;
    if (!next->IsInitialized()) next->Initialize();

    // One mapping from the tiles the map holds to the theme's, applied once to each cell: a cell
    // just given a new tile is never taken for an old one. Where one old tile serves several
    // identifiers, the lowest identifier's new tile wins. An empty old slot matches no cell.
    _swaps.clear();
    for (const auto& [id, entry] : CurrentPlatformThemeDef->Platforms()) {
        const engine::Sprite* from = entry.AsSprite();
        const engine::Sprite* to = next->GetObject(id).AsSprite();
        if (!from || from == to) continue;
        bool mapped = std::any_of(_swaps.begin(), _swaps.end(), [from](const auto& swap) { return swap.first == from; });
        if (!mapped) _swaps.emplace_back(from, to);
    }
    if (!_swaps.empty())
        for (int y = 0; y < tilemap->Height(); ++y)
            for (int x = 0; x < tilemap->Width(); ++x) {
                const engine::Sprite* tile = tilemap->GetTile(x, y);
                auto swap = std::find_if(_swaps.begin(), _swaps.end(), [tile](const auto& s) { return s.first == tile; });
                if (swap != _swaps.end()) tilemap->SetTile(x, y, swap->second);
            }
    CurrentPlatformThemeDef = next;
}

}  // namespace tagalong
