#include "game/RegisterGame.h"

#include "engine/scene/Asset.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/AutoPlayer.h"
#include "game/CharactersManager.h"
#include "game/ClaimKeyCommand.h"
#include "game/DestroyObjectCommand.h"
#include "game/DoorController.h"
#include "game/DoorLook.h"
#include "game/GameManager.h"
#include "game/GhostManager.h"
#include "game/KeySparkle.h"
#include "game/LevelDef.h"
#include "game/LevelSky.h"
#include "game/LevelsManager.h"
#include "game/LevelsSettingsDef.h"
#include "game/TiledLevel.h"
#include "game/SmoothCamera.h"
#include "game/SmoothFollower.h"
#include "game/TileGround.h"
#include "game/Waypoint.h"

namespace tagalong {

void RegisterGameComponents() {
    engine::ComponentRegistry::Register<LevelsManager>("LevelsManager");
    engine::ComponentRegistry::Register<LevelDef>("LevelDef");
    engine::ComponentRegistry::Register<LevelSky>("LevelSky");
    engine::ComponentRegistry::Register<GameManager>("GameManager");
    engine::ComponentRegistry::Register<GhostManager>("GhostManager");
    engine::ComponentRegistry::Register<ClaimKeyCommand>("ClaimKeyCommand");
    engine::ComponentRegistry::Register<DoorController>("DoorController");
    engine::ComponentRegistry::Register<CharactersManager>("CharactersManager");
    engine::ComponentRegistry::Register<DestroyObjectCommand>("DestroyObjectCommand");
    engine::ComponentRegistry::RegisterOperation<DestroyObjectCommand>("Execute", &DestroyObjectCommand::Execute);
    engine::ComponentRegistry::Register<SmoothCamera>("SmoothCamera");
    engine::ComponentRegistry::Register<SmoothFollower>("SmoothFollower");
    engine::ComponentRegistry::RegisterOperation<SmoothFollower>("SetTarget", &SmoothFollower::SetTarget);
    engine::ComponentRegistry::Register<TileGround>("TileGround");
    engine::ComponentRegistry::Register<Waypoint>("Waypoint");
    engine::ComponentRegistry::Register<AutoPlayer>("AutoPlayer");
    engine::ComponentRegistry::Register<KeySparkle>("KeySparkle");
    engine::ComponentRegistry::Register<DoorLook>("DoorLook");
    engine::AssetLibrary::Register<LevelsSettingsDef>("LevelsSettingsDef");
    TiledLevel::RegisterReader();
}

}  // namespace tagalong
