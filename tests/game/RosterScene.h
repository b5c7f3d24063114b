#pragma once
#include <memory>
#include <string>
#include <vector>

#include "characters/BotController.h"
#include "characters/PlayerController.h"
#include "core/GameScreenEvents.h"
#include "core/RegisterCore.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/CharactersManager.h"
#include "game/LevelDef.h"
#include "game/LevelsManager.h"
#include "game/LoadedLevel.h"
#include "game/RegisterGame.h"
#include "game/SmoothCamera.h"
#include "../characters/GameContentScene.h"

namespace tagalong::testing {

// The game's physics and character templates, a camera and a roster that clones the player and
// the three shipped bots. Levels are announced by hand: a LevelDef root with a spawn point.
class RosterScene : public GameContentScene {
public:
    RosterScene() {
        RegisterCoreComponents();
        RegisterGameComponents();
        camera = &scene.CreateObject("Main Camera").AddComponent<SmoothCamera>();
        camera->sens = 5;
        camera->Owner().SetPosition({0, 0, -10});
        levels = &scene.CreateObject("LevelsManager").AddComponent<LevelsManager>();
        roster = &scene.CreateObject("CharactersManager").AddComponent<CharactersManager>();
        roster->SetTemplates(&scene.Context().Templates().Load("templates/characters/player.json"),
                             {&scene.Context().Templates().Load("templates/characters/ember.json"),
                              &scene.Context().Templates().Load("templates/characters/moss.json"),
                              &scene.Context().Templates().Load("templates/characters/pip.json")});
        scene.RunStarts();
    }
    // Loads, through the catalogue, a level whose spawn point is at `spawn` and whose door (closed:
    // the level has one key) stands 20 to its right.
    void AnnounceLevel(engine::Vec3 spawn, bool blockY = true) {
        nlohmann::json json = {
            {"name", "Level"},
            {"components", {{{"type", "LevelDef"}, {"BlockY", blockY}}}},
            {"children",
             {{{"name", "SpawnPoint"}, {"position", {spawn.x, spawn.y, spawn.z}}},
              {{"name", "Key"}, {"position", {spawn.x, spawn.y + 30}}, {"components", {{{"type", "ClaimKeyCommand"}}}}},
              {{"name", "Door"}, {"position", {spawn.x + 20, spawn.y}}, {"components", {{{"type", "DoorController"}}}}}}}};
        // Templates outlive every scene that used them.
        static std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
        templates.push_back(std::make_unique<engine::ObjectTemplate>(std::move(json), "levels/roster-test.json", scene.Context()));
        GameScreenEvents::ResetGameEvent.Raise();
        levels->Levels = {templates.back()->Root().GetComponent<LevelDef>()};
        levels->LoadLevel(0);
    }
    std::vector<BotController*> Bots() const {
        std::vector<BotController*> bots;
        for (const auto& bot : roster->GetBots()) bots.push_back(bot.Get());
        return bots;
    }

    void RunSeconds(double seconds) { loop.RunUntil(clock.Now() + seconds); }
    void EndFrame() { scene.RunEndOfFrame(); }

    SmoothCamera* camera = nullptr;
    CharactersManager* roster = nullptr;
    LevelsManager* levels = nullptr;
};

}  // namespace tagalong::testing
