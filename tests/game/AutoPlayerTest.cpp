// The automated player on small levels of tile ground, with the shipped characters, keys and door.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/EngineContext.h"
#include "engine/render/RegisterRender.h"
#include "engine/scene/Asset.h"
#include "engine/scene/ContentError.h"
#include "game/AutoPlayer.h"
#include "game/Waypoint.h"
#include "game/GameManager.h"
#include "game/LevelsSettingsDef.h"
#include "themes/RegisterThemes.h"
#include "themes/ThemeManager.h"
#include "../support/PrefsFile.h"
#include "RosterScene.h"

using namespace tagalong;

namespace {

// One object to put in the level. Leaving components empty keeps the key out of the level's JSON,
// so only objects that set values of their own, such as waypoints, need to give it.
struct Placed {
    const char* type;   // an object template of templates/objects
    engine::Vec2 at;
    nlohmann::json components = nlohmann::json::array();
};

// A level of unit tiles ('g' solid; the last row is y 0 to 1) with the spawn point, keys, a door and
// waypoints, loaded through the catalogue with the roster, the game manager and the automated player.
class AutoPlayerTest : public ::testing::Test, public tagalong::testing::RosterScene {
protected:
    AutoPlayerTest() {
        engine::RegisterRenderComponents();
        RegisterThemeComponents();
        scene.Instantiate(scene.Context().Templates().Load("templates/managers/ThemeManager.json"));
        levels->LevelsSettingsDef = &scene.Context().Assets().Load<LevelsSettingsDef>("settings/LevelsSettingsDef.json");
        scene.CreateObject("GameManager").AddComponent<GameManager>();
        player = &scene.CreateObject("AutoPlayer").AddComponent<AutoPlayer>();
        scene.RunStarts();
        subscriptions.push_back(GameScreenEvents::KeyClaimedEvent.Subscribe([this](auto&) { ++claims; }));
        subscriptions.push_back(
            GameScreenEvents::CharacterEnteredDoorEvent.Subscribe([this](Character* c) { entered.push_back(c->Owner().Name()); }));
        subscriptions.push_back(GameScreenEvents::AllCharactersEnteredDoor.Subscribe([this](auto&) { everyoneIn = true; }));
        for (auto* channel : {&GameScreenEvents::MoveLeftStartControlEvent, &GameScreenEvents::MoveLeftStopControlEvent,
                              &GameScreenEvents::MoveRightStartControlEvent, &GameScreenEvents::MoveRightStopControlEvent,
                              &GameScreenEvents::JumpStartControlEvent, &GameScreenEvents::JumpStopControlEvent})
            subscriptions.push_back(channel->Subscribe([this, channel](auto&) {
                const PlayerController* p = roster->GetPlayer();
                controls.push_back({scene.FrameCount() - startFrame, channel->Name(), p ? p->Owner().Position().x : 0});
            }));
    }

    void Play(const std::vector<std::string>& rows, engine::Vec2 spawn, const std::vector<Placed>& objects) {
        nlohmann::json children = {{{"name", "SpawnPoint"}, {"position", {spawn.x, spawn.y}}}};
        for (const Placed& p : objects) {
            nlohmann::json object = {{"template", std::string("templates/objects/") + p.type + ".json"},
                                     {"position", {p.at.x, p.at.y}}};
            if (!p.components.empty()) object["components"] = p.components;
            children.push_back(object);
        }
        children.push_back({{"name", "Ground"},
                            {"layer", "Ground"},
                            {"components",
                             {{{"type", "TileMap"}, {"tiles", {{"g", "art/tiles_default.json#GroundTopTile"}}}, {"rows", rows}},
                              {{"type", "TileGround"}}}}});
        nlohmann::json json = {{"name", "Level"}, {"components", {{{"type", "LevelDef"}}}}, {"children", children}};
        // Templates outlive every scene that used them.
        static std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
        templates.push_back(std::make_unique<engine::ObjectTemplate>(std::move(json), "levels/autoplay-test.json", scene.Context()));
        levels->Levels = {templates.back()->Root().GetComponent<LevelDef>()};
        // Frames and physics steps line up every 0.1 s: a level started there is stepped alike.
        while (scene.FrameCount() % 6 != 0) loop.RunFrame();
        startFrame = scene.FrameCount();
        levels->LoadLevel(0);
    }
    // Also notes the lowest the player's feet have been.
    void PlayUntilEveryoneIsIn() {
        lowestFeet = 1e9f;
        for (int frame = 0; frame < 60 * 60 && !everyoneIn; ++frame) {
            loop.RunFrame();
            if (const PlayerController* p = roster->GetPlayer()) lowestFeet = std::min(lowestFeet, p->Owner().Position().y - 0.5f);
        }
    }

    PrefsFile prefs{scene.Context().Prefs()};
    AutoPlayer* player = nullptr;
    int claims = 0;
    std::vector<std::string> entered;
    struct Control {
        long frame;   // since the level was loaded
        std::string channel;
        float playerX;
        bool operator==(const Control&) const = default;
        friend void PrintTo(const Control& c, std::ostream* out) { *out << c.frame << " " << c.channel << " x " << c.playerX; }
    };
    std::vector<Control> controls;
    long startFrame = 0;
    bool everyoneIn = false;
    float lowestFeet = 0;
    std::vector<engine::Subscription> subscriptions;
};

// keys is the number of claims expected and has to match the Key entries in objects.
struct Course {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Placed> objects;
    int keys;
};

// Spawn at x 7.5 just above the ground; the bots start in a row to its left.
const Course COURSES[] = {
    {"two keys on ledges",
     {"g..............................g",
      "g..............................g",
      "g..........gg.....gg...........g",
      "g..........gg.....gg...........g",
      "gggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggg"},
     {{"Key", {12, 4.5f}}, {"Key", {19, 4.5f}}, {"Door", {27.5f, 2}}},
     2},
    {"a wall two tiles high",
     {"g..............................g",
      "g..............................g",
      "g...............g..............g",
      "g...............g..............g",
      "gggggggggggggggggggggggggggggggg",
      "gggggggggggggggggggggggggggggggg"},
     {{"Key", {11.5f, 2.5f}}, {"Door", {25.5f, 2}}},
     1},
    {"a gap two tiles deep",
     {"g..............................g",
      "g..............................g",
      "g..............................g",
      "g..............................g",
      "gggggggggggggg...ggggggggggggggg",
      "gggggggggggggg...ggggggggggggggg",
      "gggggggggggggggggggggggggggggggg"},
     {{"Key", {10.5f, 3.5f}}, {"Door", {25.5f, 3}}},
     1},
};

}  // namespace

TEST_F(AutoPlayerTest, ClaimsEveryKeyAndBringsTheBotsThroughTheDoor) {
    for (const Course& course : COURSES) {
        SCOPED_TRACE(course.name);
        claims = 0;
        entered.clear();
        everyoneIn = false;
        // The ground's top is at the row count less 4, and the player's centre half a unit above
        // it. Six rows give a top of 2 and a spawn at 2.5; the gap course has seven rows, so 3 and
        // 3.5.
        Play(course.rows, {7.5f, static_cast<float>(course.rows.size()) - 3.5f}, course.objects);
        PlayUntilEveryoneIsIn();
        EXPECT_EQ(claims, course.keys);
        // A tenth below the ground's top is allowed: 1.9 for six rows, 2.9 for seven. The floor of
        // the gap is at 1, so a player that drops in fails.
        EXPECT_GT(lowestFeet, static_cast<float>(course.rows.size()) - 4.1f) << "never down a hole";
        EXPECT_TRUE(everyoneIn);
        EXPECT_EQ(entered.size(), 4u) << "the player and the three bots, each once";
        // Calling front on an empty vector is undefined, so the empty case compares "" and fails
        // normally.
        EXPECT_EQ(entered.empty() ? "" : entered.front(), "Player") << "the bots are led in";
        // The next course loads into this same scene, so the level is reset and given half a
        // second first.
        GameScreenEvents::ResetGameEvent.Raise();
        RunSeconds(0.5);
    }
}

TEST_F(AutoPlayerTest, TheSameLevelIsPlayedWithTheSameControlsAtTheSameFrames) {
    const Course& course = COURSES[0];
    std::vector<Control> first;
    for (int run = 0; run < 2; ++run) {
        controls.clear();
        everyoneIn = false;
        Play(course.rows, {7.5f, 2.5f}, course.objects);
        PlayUntilEveryoneIsIn();
        ASSERT_TRUE(everyoneIn);
        GameScreenEvents::ResetGameEvent.Raise();
        RunSeconds(0.5);
        // Copied after the reset, so controls raised while the level ends are compared too.
        if (run == 0) first = controls;
    }
    // Two empty recordings would be equal and prove nothing, so the first must hold something
    // before the comparison counts.
    ASSERT_GT(first.size(), 4u);
    EXPECT_EQ(controls, first);
}

TEST_F(AutoPlayerTest, FollowsTheRouteInOrderJumpingAndStandingWhereItSays) {
    const std::vector<std::string> flat = {"g..............................g", "g..............................g",
                                           "gggggggggggggggggggggggggggggggg"};
    nlohmann::json first = {{{"type", "Waypoint"}, {"Order", 1}, {"Jump", true}}};
    nlohmann::json second = {{{"type", "Waypoint"}, {"Order", 2}, {"Wait", 1.5}}};
    // Written second-first: the order is the route's, not the level's.
    Play(flat, {7.5f, 1.5f}, {{"Waypoint", {16, 1.5f}, second}, {"Waypoint", {4, 1.5f}, first},
                              {"Key", {20.5f, 1.5f}}, {"Door", {25.5f, 1}}});
    PlayUntilEveryoneIsIn();
    EXPECT_TRUE(everyoneIn);
    ASSERT_GE(controls.size(), 5u);
    EXPECT_EQ(controls[0].channel, "MoveLeftStartControlEvent") << "to the first waypoint, left of the spawn";
    // Finds the first entry for the channel at or after from. With no match it returns
    // controls.size(), which the assertions catch before the index is used.
    auto next = [this](size_t from, const char* channel) {
        while (from < controls.size() && controls[from].channel != channel) ++from;
        return from;
    };
    const size_t jump = next(0, "JumpStartControlEvent");
    ASSERT_LT(jump, controls.size());
    EXPECT_NEAR(controls[jump].playerX, 4, Waypoint::REACH + 0.2f);
    // Then right, past the spawn, to stand at the second for its wait.
    const size_t stop = next(jump, "MoveRightStopControlEvent");
    // Covers the entry after the stop as well, since both are read below.
    ASSERT_LT(stop + 1, controls.size());
    EXPECT_NEAR(controls[stop].playerX, 16, Waypoint::REACH + 0.2f);
    // The entry straight after the stop is the next start, so no other control was given during
    // the wait.
    EXPECT_EQ(controls[stop + 1].channel, "MoveRightStartControlEvent");
    EXPECT_GE(controls[stop + 1].frame - controls[stop].frame, 90) << "1.5 s at 60 frames a second";
}

// The bots drop far behind just as the player takes off over a gap: it stands for them once it has
// landed across, not in the air, where letting go of the move control drops it short of the far side.
TEST_F(AutoPlayerTest, BotsFallingBehindInAJumpAreWaitedForOnTheFarSide) {
    const std::vector<std::string> gap = {"g......................................g",
                                          "g......................................g",
                                          "g......................................g",
                                          "g......................................g",
                                          "gggggggggggggggggggggg....gggggggggggggg",
                                          "gggggggggggggggggggggg....gggggggggggggg",
                                          "gggggggggggggggggggggggggggggggggggggggg"};
    bool leftBehind = false;
    subscriptions.push_back(GameScreenEvents::JumpStartControlEvent.Subscribe([&](auto&) {
        const PlayerController* p = roster->GetPlayer();
        if (leftBehind || !p || p->Owner().Position().x < 20) return;
        leftBehind = true;
        for (const auto& bot : roster->GetBots())
            if (BotController* b = bot.Get()) b->Owner().SetPosition({1.5f, 3.5f, 0});
    }));
    Play(gap, {7.5f, 3.5f}, {{"Key", {32.5f, 3.5f}}, {"Door", {36.5f, 3}}});
    float furthest = 0;
    lowestFeet = 1e9f;
    for (int frame = 0; frame < 60 * 5; ++frame) {
        loop.RunFrame();
        if (const PlayerController* p = roster->GetPlayer()) {
            furthest = std::max(furthest, p->Owner().Position().x);
            lowestFeet = std::min(lowestFeet, p->Owner().Position().y - 0.5f);
        }
    }
    ASSERT_TRUE(leftBehind) << "it jumped the gap";
    EXPECT_GT(furthest, 26.5f) << "across the gap";
    EXPECT_GT(lowestFeet, 2.9f) << "never down into it";
}

TEST_F(AutoPlayerTest, AWaypointWithANegativeWaitIsAContentError) {
    engine::EngineContext context;
    const nlohmann::json json = {{"name", "W"}, {"components", {{{"type", "Waypoint"}, {"Wait", -1}}}}};
    try {
        engine::ObjectTemplate bad(json, "levels/bad-route.json", context);
        FAIL() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_STREQ(e.what(), "levels/bad-route.json: object 'W': field 'Wait': -1 is out of range (0 to 3600)");
    }
}
