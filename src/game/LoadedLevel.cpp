/*
 * Reads a loaded level's state by searching its object tree afresh on each call, so the answers
 * follow keys and doors as they change, and a level whose object is gone gives 0 keys and the
 * origin.
 */
#include "game/LoadedLevel.h"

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

}  // namespace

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
