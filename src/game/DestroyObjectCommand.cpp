/*
 * Has the scene destroy the owner, unless it is already destroyed.
 */
#include "game/DestroyObjectCommand.h"

#include "engine/scene/Scene.h"

namespace tagalong {

void DestroyObjectCommand::Execute() {
    if (engine::Scene* scene = GetScene(); scene && !Owner().IsDestroyed()) scene->Destroy(Owner());
}

}  // namespace tagalong
