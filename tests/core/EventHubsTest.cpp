#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppStartScreenEvents.h"
#include "core/GameScreenEvents.h"
#include "core/ThemeEvents.h"

using namespace tagalong;

namespace {

// Channels may have different payload types, hence the parameter pack. The braced list expands
// from left to right, so the result keeps the argument order.
template <class... C>
std::vector<std::string> Names(const C&... channels) {
    return {(std::string(channels.Hub()) + "." + channels.Name())...};
}

struct Observed {
    std::vector<std::string> lines;
    // The callback captures this object, so the object must stay in place while the callback is
    // installed.
    Observed() {
        engine::ChannelObserver::Set([this](const char* hub, const char* channel, const nlohmann::json& payload) {
            lines.push_back(std::string(hub) + "." + channel + " " + payload.dump());
        });
    }
    // Removes the global callback before lines is destroyed, so no later event reaches a dead
    // object.
    ~Observed() { engine::ChannelObserver::Set(nullptr); }
};

struct Sink {
    void OnStart(StartGameData) {}
    void OnTheme(ThemeId) {}
};

}  // namespace

// The trace and the tools that read it know the channels by these names.
TEST(EventHubs, ChannelsCarryTheirHubAndNameInOrder) {
    using G = GameScreenEvents;
    const std::vector<std::string> game = Names(
        G::MoveLeftStartControlEvent, G::MoveLeftStopControlEvent, G::MoveRightStartControlEvent,
        G::MoveRightStopControlEvent, G::JumpStartControlEvent, G::JumpStopControlEvent, G::LoadLevelEvent,
        G::DestroyCurrentLevelEvent, G::LevelLoadedEvent, G::KeyClaimedEvent, G::AllKeysClaimedEvent,
        G::CharacterEnteredDoorEvent, G::AllCharactersEnteredDoor, G::StartGameEvent, G::FinishGameEvent,
        G::RestartGameEvent, G::ResetGameEvent, G::StartedGameEvent, G::FinishedGameEvent,
        G::LevelFinishSavedEvent, G::RestartedGameEvent, G::GameExitEvent, G::StartNextLevelEvent);
    std::vector<std::string> expected;
    for (const char* name :
         {"MoveLeftStartControlEvent", "MoveLeftStopControlEvent", "MoveRightStartControlEvent",
          "MoveRightStopControlEvent", "JumpStartControlEvent", "JumpStopControlEvent", "LoadLevelEvent",
          "DestroyCurrentLevelEvent", "LevelLoadedEvent", "KeyClaimedEvent", "AllKeysClaimedEvent",
          "CharacterEnteredDoorEvent", "AllCharactersEnteredDoor", "StartGameEvent", "FinishGameEvent",
          "RestartGameEvent", "ResetGameEvent", "StartedGameEvent", "FinishedGameEvent", "LevelFinishSavedEvent",
          "RestartedGameEvent", "GameExitEvent", "StartNextLevelEvent"})
        expected.push_back(std::string("GameScreenEvents.") + name);
    EXPECT_EQ(game, expected);
    EXPECT_EQ(Names(ThemeEvents::SwitchThemeEvent, ThemeEvents::ThemeSwitchedEvent),
              (std::vector<std::string>{"ThemeEvents.SwitchThemeEvent", "ThemeEvents.ThemeSwitchedEvent"}));
    EXPECT_EQ(Names(AppStartScreenEvents::AppLoadingEndedEvent),
              (std::vector<std::string>{"AppStartScreenEvents.AppLoadingEndedEvent"}));
}

TEST(EventHubs, StartParametersAndThemeIdsAppearInTheTraceAsTheirNumbers) {
    Observed observed;
    Sink sink;
    {
        // The inner block destroys both subscription objects before sink, whose address they were
        // given.
        auto started = GameScreenEvents::StartedGameEvent.Subscribe<&Sink::OnStart>(&sink);
        auto switched = ThemeEvents::SwitchThemeEvent.Subscribe<&Sink::OnTheme>(&sink);
        GameScreenEvents::StartedGameEvent.Raise(StartGameData(GameMode::Multiple));
        ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    }
    // The lines follow the order of the Raise calls. GameMode::Multiple appears as 1 under its
    // member name, and ThemeId::First as 1 under "value".
    EXPECT_EQ(observed.lines, (std::vector<std::string>{"GameScreenEvents.StartedGameEvent {\"GameMode\":1}",
                                                        "ThemeEvents.SwitchThemeEvent {\"value\":1}"}));
}
