#include <gtest/gtest.h>

#include "RosterScene.h"

using namespace tagalong;
using tagalong::testing::RosterScene;
using Direction = CharactersManager::BotDirection;

namespace {

class CharactersManagerTest : public ::testing::Test, public RosterScene {
protected:
    // The player at the origin, the bots at the given places, in roster order.
    void Place(engine::Vec2 player, std::vector<engine::Vec2> bots) {
        // Needs an announced level and no more places than there are bots. Bots without a place
        // stay where they are.
        roster->GetPlayer()->Owner().SetPosition({player.x, player.y, 0});
        for (size_t i = 0; i < bots.size(); ++i) Bots()[i]->Owner().SetPosition({bots[i].x, bots[i].y, 0});
    }
    // Returned as the base type, so the player and a bot can be the two arms of one conditional
    // expression.
    const Character* Player() const { return roster->GetPlayer(); }
};

}  // namespace

TEST_F(CharactersManagerTest, SpawnsThePlayerAtTheSpawnPointAndTheBotsInARowToItsLeftAtDepthZero) {
    AnnounceLevel({10, 2, 5}, false);
    ASSERT_NE(roster->GetPlayer(), nullptr);
    EXPECT_EQ(roster->GetPlayer()->Owner().Position(), (engine::Vec3{10, 2, 5}));
    const std::vector<BotController*> bots = Bots();
    ASSERT_EQ(bots.size(), 3u);
    // Each bot stands 1.5 further left: 10 - 1.5 = 8.5, then 7 and 5.5. The spawn's depth of 5
    // goes to the player alone; the bots get 0.
    const engine::Vec3 expected[] = {{8.5f, 2, 0}, {7, 2, 0}, {5.5f, 2, 0}};
    const char* names[] = {"Ember", "Moss", "Pip"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bots[i]->Owner().Position(), expected[i]) << i;
        EXPECT_EQ(bots[i]->Owner().Name(), names[i]) << "in the templates' order";
    }
    // The camera is placed on the spawn point at its own depth and follows the player, with the
    // level's height lock.
    EXPECT_EQ(camera->Owner().Position(), (engine::Vec3{10, 2, -10}));
    EXPECT_EQ(camera->target.Get(), &roster->GetPlayer()->Owner());
    EXPECT_FALSE(camera->blockY);
    // A second level with the opposite lock shows that the camera takes the flag from each level.
    AnnounceLevel({0, 1, 0}, true);
    EXPECT_TRUE(camera->blockY);
}

TEST_F(CharactersManagerTest, ABotCountTakesTheTemplatesInTurnAlongTheRow) {
    struct Case {
        size_t count;
        std::vector<const char*> names;
    };
    const Case cases[] = {
        {0, {}},
        {2, {"Ember", "Moss"}},
        {7, {"Ember", "Moss", "Pip", "Ember", "Moss", "Pip", "Ember"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        roster->SetBotCount(c.count);
        GameScreenEvents::RestartedGameEvent.Raise();
        AnnounceLevel({20, 2, 0});
        const std::vector<BotController*> bots = Bots();
        ASSERT_EQ(bots.size(), c.count);
        for (size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(bots[i]->Owner().Name(), c.names[i]) << i;
            EXPECT_EQ(bots[i]->Owner().Position().x, 20 - 1.5f * static_cast<float>(i + 1)) << i;
        }
        EndFrame();
    }
    roster->SetBotCount(std::nullopt);
    GameScreenEvents::RestartedGameEvent.Raise();
    AnnounceLevel({0, 2, 0});
    EXPECT_EQ(Bots().size(), 3u) << "none: one of each template";
}

TEST_F(CharactersManagerTest, ALevelLoadedOverOneStillPlayedTakesItsCharactersAway) {
    AnnounceLevel({0, 0.5f, 0});
    PlayerController* player = roster->GetPlayer();
    const std::vector<BotController*> bots = Bots();
    AnnounceLevel({5, 0.5f, 0});   // no finish, restart or exit in between
    EXPECT_TRUE(player->Owner().IsDestroyed());
    for (BotController* bot : bots) EXPECT_TRUE(bot->Owner().IsDestroyed());
    EXPECT_NE(roster->GetPlayer(), player);
    EXPECT_EQ(Bots().size(), 3u);
    EndFrame();
    std::vector<Character*> standing;
    scene.FindComponents(standing);
    EXPECT_EQ(standing.size(), 4u) << "the new level's player and three bots, no more";
}

TEST_F(CharactersManagerTest, EachSideFollowsItsNearestBotOrThePlayerWhenFarOrHigh) {
    engine::EngineContext context;
    AnnounceLevel({0, 0.5f, 0});
    // A fourth bot, so that both sides have two.
    roster->SetTemplates(&context.Templates().Load("templates/characters/player.json"),
                         {&context.Templates().Load("templates/characters/ember.json"),
                          &context.Templates().Load("templates/characters/moss.json"),
                          &context.Templates().Load("templates/characters/pip.json"),
                          &context.Templates().Load("templates/characters/ember.json")});
    GameScreenEvents::RestartedGameEvent.Raise();
    AnnounceLevel({0, 0.5f, 0});
    struct Case {
        const char* name;
        std::vector<engine::Vec2> bots;
        std::vector<int> followed;   // the bot each follows, -1 the player
    };
    const Case cases[] = {
        {"queued behind the nearest of each side", {{3, 0.5f}, {-1, 0.5f}, {2, 0.5f}, {-4, 0.5f}}, {2, -1, -1, 1}},
        {"beyond the distance: the player", {{3, 0.5f}, {-1, 0.5f}, {2, 0.5f}, {-6, 0.5f}}, {2, -1, -1, -1}},
        {"a high bot heads for the player", {{3, 2.5f}, {-1, 0.5f}, {2, 0.5f}, {-4, 0.5f}}, {-1, -1, -1, 1}},
        {"a high nearest bot sends its side to the player", {{3, 0.5f}, {-1, 1.6f}, {2, 0.5f}, {-4, 0.5f}}, {2, -1, -1, -1}},
        {"the player's x counts as right; the earlier of equals is nearest", {{0, 0.5f}, {0, 0.5f}, {2, 0.5f}, {-4, 0.5f}},
         {-1, 0, 0, -1}},
    };
    for (const Case& c : cases) {
        Place({0, 0.5f}, c.bots);
        for (BotController* bot : Bots()) bot->SetTarget(nullptr);
        roster->MoveNearestBotToPlayer(Direction::Left);
        roster->MoveNearestBotToPlayer(Direction::Right);
        for (size_t i = 0; i < c.followed.size(); ++i) {
            const Character* expected = c.followed[i] < 0 ? Player() : Bots()[c.followed[i]];
            EXPECT_EQ(Bots()[i]->GetTarget(), expected) << c.name << ": bot " << i;
        }
    }
}

TEST_F(CharactersManagerTest, TheBandBoundaryIsHalfThePlayersVerticalScaleAboveIt) {
    AnnounceLevel({0, 1, 0});
    // With a vertical scale of 2 the boundary is 1 + 2 / 2 = 2. The bot at 1.9 is below it, and
    // the one exactly at 2 already counts as above. At a scale of 1 the boundary would be 1.5 and
    // both would be above.
    roster->GetPlayer()->Owner().SetLocalScale({1, 2, 1});
    Place({0, 1}, {{1, 1.9f}, {1, 2}});
    EXPECT_EQ(roster->GetBotTopDirection(*Bots()[0]), Direction::Down);
    EXPECT_EQ(roster->GetBotTopDirection(*Bots()[1]), Direction::Top);
}

TEST_F(CharactersManagerTest, TheDispatchRevisesTargetsEveryHalfSecondOfTheClock) {
    AnnounceLevel({0, 0.5f, 0});
    Place({0, 0.5f}, {{-1.5f, 0.5f}, {-3, 0.5f}, {-4.5f, 0.5f}});
    // The routine's first pass ran at the spawn.
    EXPECT_EQ(Bots()[0]->GetTarget(), Player());
    EXPECT_EQ(Bots()[1]->GetTarget(), Bots()[0]);
    // Only another pass of the routine can set these again. The clock is read at 0.45 s and 0.55
    // s, either side of the half second.
    for (BotController* bot : Bots()) bot->SetTarget(nullptr);
    RunSeconds(0.45);
    EXPECT_EQ(Bots()[0]->GetTarget(), nullptr) << "not before half a second";
    RunSeconds(0.1);
    EXPECT_EQ(Bots()[0]->GetTarget(), Player());
}

TEST_F(CharactersManagerTest, CharactersInTheDoorLeaveAndTheLastOneAnnouncesEveryoneIn) {
    AnnounceLevel({0, 0.5f, 0});
    int announced = 0;
    auto all = GameScreenEvents::AllCharactersEnteredDoor.Subscribe([&](auto&) { ++announced; });
    // Taken before anyone enters, because the roster drops each character that does.
    std::vector<BotController*> bots = Bots();
    GameScreenEvents::CharacterEnteredDoorEvent.Raise(bots[1]);
    EXPECT_TRUE(bots[1]->Owner().IsDestroyed());
    EXPECT_EQ(roster->GetBots().size(), 2u);
    EXPECT_FALSE(roster->IsCharacterEnteredDoor());
    EXPECT_EQ(announced, 0) << "not while the player is in the level";

    GameScreenEvents::CharacterEnteredDoorEvent.Raise(roster->GetPlayer());
    EXPECT_TRUE(roster->IsCharacterEnteredDoor());
    EXPECT_EQ(roster->GetPlayer(), nullptr);
    RunSeconds(0.55);   // the pass that follows the entry, within half a second
    // bots[1] is left out, having gone through the door before the player.
    for (BotController* bot : {bots[0], bots[2]}) EXPECT_TRUE(bot->IsMovingToPosition()) << "sent to the door";

    GameScreenEvents::CharacterEnteredDoorEvent.Raise(bots[0]);
    EXPECT_EQ(announced, 0);
    GameScreenEvents::CharacterEnteredDoorEvent.Raise(bots[2]);
    EXPECT_EQ(announced, 1);
    // No frame has run since this bot entered, so its object can still be reported a second time.
    GameScreenEvents::CharacterEnteredDoorEvent.Raise(bots[2]);
    EXPECT_EQ(announced, 2) << "the door reports the last one again until it is gone";
}

TEST_F(CharactersManagerTest, AFinishRestartOrExitDestroysWhatIsLeft) {
    engine::Channel<>* channels[] = {&GameScreenEvents::FinishedGameEvent, &GameScreenEvents::RestartedGameEvent,
                                     &GameScreenEvents::GameExitEvent};
    auto finishedAnswer = GameScreenEvents::FinishedGameEvent.Subscribe([](auto&) {});
    auto restartedAnswer = GameScreenEvents::RestartedGameEvent.Subscribe([](auto&) {});
    for (engine::Channel<>* channel : channels) {
        AnnounceLevel({0, 0.5f, 0});
        // Both are fetched before the event, since afterwards the roster returns no player and no
        // bots.
        PlayerController* player = roster->GetPlayer();
        std::vector<BotController*> bots = Bots();
        channel->Raise();
        EXPECT_TRUE(player->Owner().IsDestroyed()) << channel->Name();
        for (BotController* bot : bots) EXPECT_TRUE(bot->Owner().IsDestroyed()) << channel->Name();
        EXPECT_TRUE(roster->GetBots().empty());
        EXPECT_EQ(roster->GetPlayer(), nullptr);
        // Ends the frame only after the checks above have read the destroyed objects, and before
        // the next level is announced.
        EndFrame();
    }
}
