#include "game/RegisterGame.h"

#include "engine/scene/Asset.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ClaimKeyCommand.h"
#include "game/DoorController.h"
#include "game/GameManager.h"
#include "game/LevelDef.h"
#include "game/LevelsManager.h"
#include "game/LevelsSettingsDef.h"
#include "game/TiledLevel.h"

namespace tagalong {

void RegisterGameComponents() {
    engine::ComponentRegistry::Register<LevelsManager>("LevelsManager");
    engine::ComponentRegistry::Register<LevelDef>("LevelDef");
    engine::ComponentRegistry::Register<GameManager>("GameManager");
    engine::ComponentRegistry::Register<ClaimKeyCommand>("ClaimKeyCommand");
    engine::ComponentRegistry::Register<DoorController>("DoorController");
    engine::AssetLibrary::Register<LevelsSettingsDef>("LevelsSettingsDef");
    TiledLevel::RegisterReader();
}

}  // namespace tagalong
