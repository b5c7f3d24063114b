/*
 * Ties the type names found in templates and asset files to C++ classes, and adds the Tiled map
 * reader; a name has to be registered before content that uses it is loaded.
 */
#include "game/RegisterGame.h"

#include "engine/scene/Asset.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/CharactersManager.h"
#include "game/ClaimKeyCommand.h"
#include "game/DestroyObjectCommand.h"
#include "game/DoorController.h"
#include "game/GameManager.h"
#include "game/LevelDef.h"
#include "game/LevelsManager.h"
#include "game/LevelsSettingsDef.h"
#include "game/TiledLevel.h"
#include "game/SmoothCamera.h"
#include "game/SmoothFollower.h"
#include "game/TileGround.h"

namespace tagalong {

void RegisterGameComponents() {
    engine::ComponentRegistry::Register<LevelsManager>("LevelsManager");
    // TiledLevel::Build writes this exact text as the "type" of a level's root component, so the
    // two strings must change together.
    engine::ComponentRegistry::Register<LevelDef>("LevelDef");
    engine::ComponentRegistry::Register<GameManager>("GameManager");
    engine::ComponentRegistry::Register<ClaimKeyCommand>("ClaimKeyCommand");
    engine::ComponentRegistry::Register<DoorController>("DoorController");
    engine::ComponentRegistry::Register<CharactersManager>("CharactersManager");
    engine::ComponentRegistry::Register<DestroyObjectCommand>("DestroyObjectCommand");
    // Binds the text "Execute" to the member function; content goes by the text, so renaming the
    // method alone leaves content working.
    engine::ComponentRegistry::RegisterOperation<DestroyObjectCommand>("Execute", &DestroyObjectCommand::Execute);
    engine::ComponentRegistry::Register<SmoothCamera>("SmoothCamera");
    engine::ComponentRegistry::Register<SmoothFollower>("SmoothFollower");
    engine::ComponentRegistry::Register<TileGround>("TileGround");
    engine::AssetLibrary::Register<LevelsSettingsDef>("LevelsSettingsDef");
    // Unlike the lines above, this adds a file format: template paths ending in .tmj are then read
    // through TiledLevel::Read.
    TiledLevel::RegisterReader();
}

}  // namespace tagalong
