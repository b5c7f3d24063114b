#include "app/RegisterTypes.h"

#include "characters/RegisterCharacters.h"
#include "core/RegisterCore.h"
#include "engine/physics/RegisterPhysics.h"
#include "game/RegisterGame.h"

namespace tagalong {

void RegisterTypes() {
    engine::RegisterPhysicsComponents();
    RegisterCoreComponents();
    RegisterGameComponents();
    RegisterCharacterComponents();
}

}  // namespace tagalong
