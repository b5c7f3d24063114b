#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameScreenEvents.h"
#include "core/RegisterCore.h"
#include "engine/scene/EngineContext.h"
#include "engine/events/Channel.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"
#include "game/GameManager.h"
#include "game/LevelDef.h"
#include "game/LevelsManager.h"
#include "game/RegisterGame.h"
#include "../support/PrefsFile.h"

namespace tagalong::testing {

// Every raise of a channel that has subscribers, in order, as "Channel payload". It subscribes
// do-nothing handlers to the game manager's answers so that those are seen too.
class ChannelLog {
public:
    ChannelLog() {
        // The handler keeps a pointer to this log, which is why the destructor clears it and
        // copying is disabled. A log records nothing raised before it was made.
        engine::ChannelObserver::Set([this](const char*, const char* channel, const nlohmann::json& payload) {
            lines.push_back(std::string(channel) + " " + payload.dump());
        });
        _answers[0] = GameScreenEvents::StartedGameEvent.Subscribe([](const StartGameData&) {});
        _answers[1] = GameScreenEvents::AllKeysClaimedEvent.Subscribe([](auto&) {});
        _answers[2] = GameScreenEvents::RestartedGameEvent.Subscribe([](auto&) {});
        _answers[3] = GameScreenEvents::FinishedGameEvent.Subscribe([](auto&) {});
    }
    ~ChannelLog() { engine::ChannelObserver::Set(nullptr); }
    ChannelLog(const ChannelLog&) = delete;
    ChannelLog& operator=(const ChannelLog&) = delete;

    int Count(const std::string& channel) const {
        int n = 0;
        // Searching backwards from position 0 can match just the start of the entry. The added
        // space keeps a name from matching a longer one that begins with it.
        for (const auto& line : lines) n += line.rfind(channel + " ", 0) == 0;
        return n;
    }

    std::vector<std::string> lines;

private:
    engine::Subscription _answers[4];
};

// A scene with the game's types registered, a fresh preference file and level templates made in
// memory: each level a LevelDef root with a "SpawnPoint", its keys and a door.
class GameTestScene : public ::testing::Test {
protected:
    GameTestScene() {
        RegisterCoreComponents();
        RegisterGameComponents();
    }

    static nlohmann::json LevelJson(const std::string& name, int keys) {
        // nlohmann reads a brace list made wholly of pairs that begin with a string as an object,
        // and other lists as arrays. The outermost extra braces here therefore make arrays of one
        // object.
        nlohmann::json level = {{"name", name},
                                {"components", {{{"type", "LevelDef"}}}},
                                {"children", {{{"name", "SpawnPoint"}, {"position", {1, 1}}}}}};
        for (int k = 0; k < keys; ++k)
            level["children"].push_back({{"name", "Key" + std::to_string(k + 1)},
                                         {"position", {2 + k, 1}},
                                         {"components", {{{"type", "ClaimKeyCommand"}}}}});
        // The door stays the last child, and a test that switches it off finds it with back().
        // With two keys, they stand at x 2 and 3 and the door at 9.
        level["children"].push_back(
            {{"name", "Door"}, {"position", {9, 1}}, {"components", {{{"type", "DoorController"}}}}});
        return level;
    }

    const engine::ObjectTemplate& AddLevelTemplate(nlohmann::json json) {
        const std::string file = "levels/" + json.value("name", std::string("Level")) + ".json";
        _templates.push_back(std::make_unique<engine::ObjectTemplate>(std::move(json), file, scene.Context()));
        return *_templates.back();
    }

    // A catalogue of `count` levels; level i has i + 1 keys.
    LevelsManager& AddLevelsManager(int count) {
        std::vector<LevelDef*> levels;
        for (int i = 0; i < count; ++i)
            levels.push_back(
                AddLevelTemplate(LevelJson("Level" + std::to_string(i), i + 1)).Root().GetComponent<LevelDef>());
        return AddLevelsManager(levels);
    }
    LevelsManager& AddLevelsManager(std::vector<LevelDef*> levels) {
        auto manager = std::make_unique<LevelsManager>();
        // The catalogue is filled before the component joins the scene, so it is complete by the
        // time the component is set up.
        manager->Levels = std::move(levels);
        return static_cast<LevelsManager&>(scene.CreateObject("LevelsManager").AddComponent(std::move(manager)));
    }
    GameManager& AddGameManager() { return scene.CreateObject("GameManager").AddComponent<GameManager>(); }

    void RunFor(double seconds) { loop.RunUntil(clock.Now() + seconds); }
    void EndFrame() { scene.RunEndOfFrame(); }

    engine::EngineContext context;   // the scene's, its store on a fresh file for the test
    PrefsFile prefs{context.Prefs()};

private:
    std::vector<std::unique_ptr<engine::ObjectTemplate>> _templates;   // outlive the scene

protected:
    engine::VirtualClock clock;
    engine::Scene scene{clock, context};
    engine::FrameLoop loop{scene, false};
};

}  // namespace tagalong::testing
