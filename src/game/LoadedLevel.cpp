#include "game/LoadedLevel.h"

#include <algorithm>
#include <vector>

#include "engine/render/TileMap.h"
#include "game/ClaimKeyCommand.h"
#include "game/DoorController.h"

namespace tagalong {
namespace {

// An inactive or destroyed object ends the walk there, so keys on its children go uncounted as
// well. An active root with one key and two active children holding one each gives 3.
int CountActiveKeys(const engine::SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return 0;
    int count = 0;
    for (const auto& component : object.Components())
        if (!component->IsDestroyed() && dynamic_cast<const ClaimKeyCommand*>(component.get())) ++count;
    for (const engine::SceneObject* child : object.Children()) count += CountActiveKeys(*child);
    return count;
}

engine::WorldRect TileMapsArea(const engine::SceneObject& root) {
    std::vector<engine::TileMap*> maps;
    root.GetComponentsInChildren(maps);
    engine::WorldRect area;
    for (const engine::TileMap* map : maps) {
        const engine::Vec2 at = map->Owner().Position().xy();
        const engine::WorldRect cells{at, {at.x + map->Width() * map->cellSize.x, at.y + map->Height() * map->cellSize.y}};
        if (cells.IsEmpty()) continue;
        area = area.IsEmpty() ? cells
                              : engine::WorldRect{{std::min(area.min.x, cells.min.x), std::min(area.min.y, cells.min.y)},
                                                  {std::max(area.max.x, cells.max.x), std::max(area.max.y, cells.max.y)}};
    }
    return area;
}

}  // namespace

void LoadedLevel::Initialize() {
    StartKeyCount = GetKeyCount();
    const engine::SceneObject* root = levelObject.Get();
    bounds = root ? TileMapsArea(*root) : engine::WorldRect{};
}

int LoadedLevel::GetKeyCount() const {
    const engine::SceneObject* root = levelObject.Get();
    return root ? CountActiveKeys(*root) : 0;
}

engine::Vec2 LoadedLevel::GetDoorPosition() const {
    const engine::SceneObject* root = levelObject.Get();
    const DoorController* door = root ? root->GetComponentInChildren<DoorController>() : nullptr;
    return door ? door->Owner().Position().xy() : engine::Vec2{};
}

// An absent level becomes JSON null, not an object with default values.
nlohmann::json ToTracePayload(const std::shared_ptr<const LoadedLevel>& level) {
    if (!level) return nullptr;
    return {{"index", level->index}, {"StartKeyCount", level->StartKeyCount}};
}

}  // namespace tagalong
