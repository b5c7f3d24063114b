#include <gtest/gtest.h>

#include <limits>

#include "core/GameData.h"
#include "core/LevelProgress.h"
#include "engine/scene/EngineContext.h"
#include "engine/storage/Preferences.h"
#include "game/ClaimKeyCommand.h"
#include "GameTestScene.h"

using namespace tagalong;
using tagalong::testing::ChannelLog;
using tagalong::testing::GameTestScene;

namespace {

class GameManagerTest : public GameTestScene {
protected:
    void SetUp() override {
        // The catalogue holds three levels with 1, 2 and 3 keys, and is in the scene before the
        // game manager is created.
        levels = &AddLevelsManager(3);
        manager = &AddGameManager();
    }
    void StartGame(GameMode mode = GameMode::Single) {
        GameScreenEvents::StartGameEvent.Raise(StartGameData(mode));
    }
    LoadedLevel* Current() const { return levels->GetCurrentLevel(); }

    // Both pointers are borrowed from components attached to scene objects, so they must not be
    // used once the owner is destroyed and the frame has ended.
    LevelsManager* levels = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace

TEST_F(GameManagerTest, StartAnnouncesTheGameWithItsParametersBeforeRequestingTheLevel) {
    GameData::Of(scene).SetLastPlayedLevelIndex(1);
    ChannelLog log;
    StartGame(GameMode::Multiple);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             R"(StartGameEvent {"GameMode":1})",
                             R"(StartedGameEvent {"GameMode":1})",
                             R"(LoadLevelEvent {"value":1})",
                             R"(LevelLoadedEvent {"StartKeyCount":2,"index":1})",
                         }));
}

TEST_F(GameManagerTest, AfterTheLastOfThreeLevelsPlayWrapsToTheFirst) {
    GameData::Of(scene).SetLastPlayedLevelIndex(2);
    StartGame();
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->index, 2);
    GameScreenEvents::FinishGameEvent.Raise();
    EXPECT_EQ(GameData::Of(scene).LastPlayedLevelIndex(), 3) << "kept past the end until the next start";

    GameScreenEvents::ResetGameEvent.Raise();
    EXPECT_EQ(Current(), nullptr);
    ChannelLog log;
    GameScreenEvents::StartNextLevelEvent.Raise();
    EXPECT_EQ(GameData::Of(scene).LastPlayedLevelIndex(), 0);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->index, 0);
    EXPECT_EQ(log.Count("LoadLevelEvent"), 1);
}

// A hand-edited or damaged save can hold any integer; an index below zero must not keep every start
// from loading a level.
TEST_F(GameManagerTest, ASavedIndexOutsideTheCatalogueStartsTheFirstLevel) {
    for (const int saved : {-1, -3, std::numeric_limits<int>::min(), 3, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(saved);
        GameScreenEvents::ResetGameEvent.Raise();
        GameData::Of(scene).SetLastPlayedLevelIndex(saved);
        StartGame();
        EXPECT_EQ(GameData::Of(scene).LastPlayedLevelIndex(), 0);
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->index, 0);
    }
}

TEST_F(GameManagerTest, CompletedLevelsStopAtTheCatalogueSizeWhilePlayedLevelsKeepGrowing) {
    StartGame();
    for (int finish = 1; finish <= 5; ++finish) {
        GameScreenEvents::FinishGameEvent.Raise();
        EXPECT_EQ(GameData::Of(scene).LastCompletedLevelIndex(), std::min(finish, 3));
        EXPECT_EQ(GameData::Of(scene).PlayedLevelCount(), finish);
        EXPECT_EQ(GameData::Of(scene).LastPlayedLevelIndex(), finish);
    }
}

TEST_F(GameManagerTest, AllKeysClaimedOnTheClaimThatReachesTheCountAndOnEveryFurtherClaim) {
    nlohmann::json json = LevelJson("TwoKeysAndAHiddenOne", 2);
    // The third key sits under an inactive object, so it is not in the count taken at load time,
    // yet it can still be claimed later.
    json["children"].push_back({{"name", "Hidden"},
                                {"active", false},
                                {"children", {{{"name", "LateKey"}, {"components", {{{"type", "ClaimKeyCommand"}}}}}}}});
    // Replaces the fixture's catalogue before the start, so index 0 is the level built here.
    levels->Levels = {AddLevelTemplate(json).Root().GetComponent<LevelDef>()};
    StartGame();
    ASSERT_EQ(Current()->StartKeyCount, 2);
    engine::SceneObject& level = *Current()->levelObject;

    ChannelLog log;
    level.FindChild("Key1")->GetComponent<ClaimKeyCommand>()->Execute();
    EXPECT_EQ(log.Count("AllKeysClaimedEvent"), 0);
    level.FindChild("Key2")->GetComponent<ClaimKeyCommand>()->Execute();
    EXPECT_EQ(log.Count("AllKeysClaimedEvent"), 1);
    level.FindChild("Hidden")->SetActive(true);
    // This is the third claim against a start count of 2, so the event is raised for reaching the
    // count or going beyond it, not just for matching it.
    level.FindChild("Hidden/LateKey")->GetComponent<ClaimKeyCommand>()->Execute();
    EXPECT_EQ(log.Count("AllKeysClaimedEvent"), 2);
}

TEST_F(GameManagerTest, FinishesOnceWhenAllEnteredThreeTimes) {
    StartGame();
    ChannelLog log;
    for (int report = 0; report < 3; ++report) {
        GameScreenEvents::AllCharactersEnteredDoor.Raise();
        RunFor(0.05);
    }
    EXPECT_EQ(log.Count("FinishGameEvent"), 0) << "not before 250 ms";
    RunFor(0.5);
    EXPECT_EQ(log.Count("FinishGameEvent"), 1);
    EXPECT_EQ(log.Count("FinishedGameEvent"), 1);
    EXPECT_EQ(GameData::Of(scene).PlayedLevelCount(), 1);
    EXPECT_EQ(GameData::Of(scene).LastPlayedLevelIndex(), 1);
}

TEST_F(GameManagerTest, FinishesTheFirstOfTwoReportsExactly250MillisecondsLater) {
    StartGame();
    ChannelLog log;
    const double reportedAt = clock.Now();
    GameScreenEvents::AllCharactersEnteredDoor.Raise();
    // Minus one stands for no finish yet, so a finish that never comes cannot give a difference of
    // 0.25.
    double finishedAt = -1;
    auto finished = GameScreenEvents::FinishedGameEvent.Subscribe([&](auto&) { finishedAt = clock.Now(); });
    RunFor(0.1);
    // Comes at 0.1 seconds. If it restarted the delay, the finish would come at 0.35 instead of
    // 0.25.
    GameScreenEvents::AllCharactersEnteredDoor.Raise();
    RunFor(1);
    EXPECT_NEAR(finishedAt - reportedAt, 0.25, 1e-9);
    EXPECT_EQ(log.Count("FinishGameEvent"), 1);
}

TEST_F(GameManagerTest, ARestartWithinTheFinishDelayStillFinishesTheReloadedLevel) {
    GameData::Of(scene).SetLastPlayedLevelIndex(1);
    StartGame();
    ChannelLog log;
    GameScreenEvents::AllCharactersEnteredDoor.Raise();
    RunFor(0.1);
    GameScreenEvents::RestartGameEvent.Raise();
    RunFor(0.5);
    EXPECT_EQ(log.Count("RestartedGameEvent"), 1);
    EXPECT_EQ(log.Count("FinishGameEvent"), 1);
    EXPECT_EQ(log.Count("FinishedGameEvent"), 1);
    EXPECT_EQ(GameData::Of(scene).PlayedLevelCount(), 1);
    EXPECT_EQ(GameData::Of(scene).LastPlayedLevelIndex(), 2);
}

TEST_F(GameManagerTest, RestartAnnouncesBeforeTheLevelIsDestroyedAndReloadsTheSameIndexWithoutStarting) {
    GameData::Of(scene).SetLastPlayedLevelIndex(1);
    StartGame();
    engine::Ref<engine::SceneObject> oldLevel = Current()->levelObject;
    bool levelPresentWhenAnnounced = false;
    auto restarted = GameScreenEvents::RestartedGameEvent.Subscribe([&](auto&) {
        levelPresentWhenAnnounced = Current() && Current()->levelObject == oldLevel && !oldLevel->IsDestroyed();
    });
    ChannelLog log;
    GameScreenEvents::RestartGameEvent.Raise();
    restarted.Reset();

    EXPECT_TRUE(levelPresentWhenAnnounced);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "RestartGameEvent {}",
                             "RestartedGameEvent {}",
                             R"(LoadLevelEvent {"value":1})",
                             R"(LevelLoadedEvent {"StartKeyCount":2,"index":1})",
                         }));
    EndFrame();
    EXPECT_FALSE(oldLevel);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->levelObject);
}

TEST_F(GameManagerTest, RestartDoesNotWrapAnIndexPastTheCatalogue) {
    GameData::Of(scene).SetLastPlayedLevelIndex(3);
    ChannelLog log;
    GameScreenEvents::RestartGameEvent.Raise();
    EXPECT_EQ(log.Count("LoadLevelEvent"), 1);
    EXPECT_EQ(log.Count("LevelLoadedEvent"), 0);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(GameData::Of(scene).LastPlayedLevelIndex(), 3);
}

TEST_F(GameManagerTest, TheNextLevelStartsWithTheSavedStartParameters) {
    GameData::Of(scene).SetCurrentStartGameData(StartGameData(GameMode::Online));
    ChannelLog log;
    GameScreenEvents::StartNextLevelEvent.Raise();
    EXPECT_EQ(log.lines.at(1), R"(StartedGameEvent {"GameMode":2})");
}

TEST_F(GameManagerTest, ResetAndExitTakeTheLevelOutOfTheScene) {
    // Both channels carry no payload and so share a type, which lets one loop cover them. Each
    // round starts a new game because the previous one removed its level.
    for (engine::Channel<>* channel : {&GameScreenEvents::ResetGameEvent, &GameScreenEvents::GameExitEvent}) {
        SCOPED_TRACE(channel->Name());
        StartGame();
        engine::Ref<engine::SceneObject> level = Current()->levelObject;
        channel->Raise();
        EXPECT_EQ(Current(), nullptr);
        EndFrame();
        EXPECT_FALSE(level);
    }
}

TEST_F(GameManagerTest, TeardownRemovesEveryHandlerAndDropsAPendingFinish) {
    StartGame();
    GameScreenEvents::AllCharactersEnteredDoor.Raise();
    scene.Destroy(manager->Owner());
    EndFrame();
    for (const auto* channel : {&GameScreenEvents::KeyClaimedEvent, &GameScreenEvents::AllCharactersEnteredDoor,
                                &GameScreenEvents::RestartGameEvent, &GameScreenEvents::FinishGameEvent,
                                &GameScreenEvents::StartNextLevelEvent, &GameScreenEvents::ResetGameEvent,
                                &GameScreenEvents::GameExitEvent})
        EXPECT_EQ(channel->SubscriberCount(), 0u) << channel->Name();
    EXPECT_EQ(GameScreenEvents::StartGameEvent.SubscriberCount(), 0u);
    EXPECT_EQ(GameScreenEvents::LevelLoadedEvent.SubscriberCount(), 0u);
    RunFor(0.5);
    EXPECT_EQ(GameData::Of(scene).PlayedLevelCount(), 0);
}

// The finish's counts and the level's record reach the file in one save, and the finish is told
// only once it is there: a kill at any moment leaves all of it or none of it.
TEST_F(GameManagerTest, AFinishSavesTheLevelsRecordWithItsCountsInOneSaveAndTellsItAfterwards) {
    StartGame();
    const std::string before = std::filesystem::exists(prefs.File()) ? ReadText(prefs.File()) : "";
    std::vector<std::string> onDiskAtEachWrite;
    const int listener = scene.Context().Prefs().AddListener([&](std::string_view, const nlohmann::json&) {
        onDiskAtEachWrite.push_back(std::filesystem::exists(prefs.File()) ? ReadText(prefs.File()) : "");
    });
    nlohmann::json onDiskWhenTold;
    LevelFinish told;
    engine::Subscription finishes = GameScreenEvents::LevelFinishSavedEvent.Subscribe([&](const LevelFinish& finish) {
        onDiskWhenTold = nlohmann::json::parse(ReadText(prefs.File()));
        told = finish;
    });
    GameScreenEvents::FinishGameEvent.Raise();   // a skip: no time
    scene.Context().Prefs().RemoveListener(listener);

    EXPECT_EQ(onDiskAtEachWrite, std::vector<std::string>(4, before)) << "the record and the three counts, saved at the end";
    EXPECT_EQ(onDiskWhenTold["PlayedLevelCount"], 1);
    EXPECT_EQ(onDiskWhenTold[LevelProgress::KEY], R"({"levels/Level0.json":{"done":true}})");
    EXPECT_EQ(told.index, 0);
    EXPECT_EQ(told.file, "levels/Level0.json");
    EXPECT_EQ(told.seconds, std::nullopt);
    EXPECT_FALSE(told.newBest);
}
