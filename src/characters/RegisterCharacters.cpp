#include "characters/RegisterCharacters.h"

#include "characters/BotController.h"
#include "characters/BotSettingsDef.h"
#include "characters/CharacterController2D.h"
#include "characters/CharacterNoJump.h"
#include "characters/CharacterSettingsDef.h"
#include "characters/DustPuffs.h"
#include "characters/KinematicPlatformController.h"
#include "characters/PlatformController.h"
#include "characters/PlatformControllerNoJump.h"
#include "characters/PlatformControllerSettings.h"
#include "characters/PlayerController.h"
#include "characters/SquashStretch.h"
#include "engine/scene/Asset.h"
#include "engine/scene/ComponentRegistry.h"

namespace tagalong {

void RegisterCharacterComponents() {
    using engine::AssetLibrary;
    using engine::ComponentRegistry;
    ComponentRegistry::Register<KinematicPlatformController>("KinematicPlatformController");
    ComponentRegistry::Register<PlayerController>("PlayerController");
    ComponentRegistry::Register<BotController>("BotController");
    ComponentRegistry::Register<PlatformController>("PlatformController");
    ComponentRegistry::Register<PlatformControllerNoJump>("PlatformControllerNoJump");
    ComponentRegistry::Register<CharacterNoJump>("CharacterNoJump");
    ComponentRegistry::Register<CharacterController2D>("CharacterController2D");
    ComponentRegistry::Register<DustPuffs>("DustPuffs");
    ComponentRegistry::Register<SquashStretch>("SquashStretch");

    AssetLibrary::Register<PlatformControllerSettings>("PlatformControllerSettings");
    AssetLibrary::Register<CharacterSettingsDef>("CharacterSettingsDef");
    AssetLibrary::Register<BotSettingsDef>("BotSettingsDef");
}

}  // namespace tagalong
