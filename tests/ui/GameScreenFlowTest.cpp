#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "core/LevelProgress.h"
#include "engine/scene/EngineContext.h"
#include "engine/render/Sprite.h"
#include "game/GameManager.h"
#include "game/LevelDef.h"
#include "game/LoadedLevel.h"

using namespace tagalong;
using Lines = std::vector<std::string>;
using Ids = std::vector<ScreenId>;

namespace {

// The whole game from the boot scene, with the real catalogue and a fresh save.
class GameFlow : public tagalong::testing::UiScene {
protected:
    void SetUp() override {
        LoadBoot();
        RunFor(2.1);   // past the start screen
        ASSERT_EQ(Ui().CurrentScreenId(), ScreenId::Menu);
    }

    struct Panels {
        bool preLevel, game, finish, pause;
        bool operator==(const Panels&) const = default;
    };
    Panels Shown() {
        GameScreen& g = Game();
        return {g.PreLevelLayout->Owner().ActiveSelf(), g.GameLayout->Owner().ActiveSelf(),
                g.FinishLayout->Owner().ActiveSelf(), g.PauseLayout->Owner().ActiveSelf()};
    }
    const std::string& Title() { return Game().PreLevelText->text; }
    // Finishes the level as the skip button's reward does: through the game manager.
    void FinishLevel() {
        GameScreenEvents::FinishGameEvent.Raise();
        Frames(1);
    }
    int LevelIndex() {
        const LoadedLevel* level = LevelsManager::Instance(&scene)->GetCurrentLevel();
        return level ? level->index : -1;
    }
};

}  // namespace

TEST_F(GameFlow, EachPhaseShowsItsPanels) {
    struct Phase {
        const char* name;
        std::function<void()> reach;
        Panels shown;
        bool finishTextOpaque;
    };
    const std::vector<Phase> phases = {
        {"pre-level after entering", [&] { Tap("PlaySingleButton"); RunFor(0.5); }, {true, false, false, false}, true},
        {"playing", [&] { RunFor(1.2); }, {false, true, false, false}, true},
        {"paused", [&] { Tap("PauseButton"); }, {false, false, false, true}, true},
        {"playing again", [&] { Tap("ResumeButton"); }, {false, true, false, false}, true},
        {"restarted from the pause panel", [&] { Tap("PauseButton"); Tap("RestartButton"); }, {false, true, false, false}, true},
        {"finish", [&] { FinishLevel(); RunFor(1.5); }, {false, false, true, false}, true},
        {"pre-level after a finish", [&] { RunFor(2); }, {true, false, true, false}, false},
        {"next level", [&] { RunFor(1.5); }, {false, true, false, false}, true},
    };
    for (const Phase& phase : phases) {
        phase.reach();
        EXPECT_EQ(Shown(), phase.shown) << phase.name;
        EXPECT_EQ(scene.WorldPaused(), phase.shown.pause) << phase.name;
        EXPECT_EQ(Game().FinishTextTransform->GetComponent<engine::TextLabel>()->color.a == 255, phase.finishTextOpaque)
            << phase.name;
    }
}

TEST_F(GameFlow, EnteringThePreLevelPanelStartsTheSavedGame1500MsLater) {
    LogChannels();
    Tap("PlaySingleButton");
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Game});
    EXPECT_EQ(Ui().PreviousScreenId(), ScreenId::Menu);
    RunFor(1.4);
    EXPECT_EQ(Raised("StartGameEvent"), 0);
    RunFor(0.2);
    EXPECT_EQ(Raised("StartGameEvent"), 1);
    EXPECT_EQ(LevelIndex(), 0);
}

// The title shows the place in the catalogue of the level about to be played, and its map's name
// under it; a restart keeps the place, and after the last level play goes on at the first.
TEST_F(GameFlow, ThePreLevelTitleShowsTheCataloguePlaceAndNameOfTheLevelAboutToBePlayed) {
    LevelDef& second = *LevelsManager::Instance(&scene)->Levels[1];
    const std::string authored = std::exchange(second.Name, "Two Rooms");
    struct Restore {
        LevelDef& level;
        std::string name;
        ~Restore() { level.Name = name; }
    } restore{second, authored};

    StartPlaying();
    EXPECT_EQ(Title(), "关卡 1-1");
    EXPECT_EQ(Game().PreLevelNameText->text, LevelsManager::Instance(&scene)->LevelName(0));
    FinishLevel();
    RunFor(3.1);
    EXPECT_EQ(Title(), "关卡 1-2");
    EXPECT_EQ(Game().PreLevelNameText->text, "Two Rooms");
    RunFor(1.5);
    EXPECT_EQ(LevelIndex(), 1);

    Tap("PauseButton");
    Tap("RestartButton");
    EXPECT_EQ(LevelIndex(), 1);
    FinishLevel();
    RunFor(3.1);
    EXPECT_EQ(Title(), "关卡 1-3");

    // The last level of the catalogue, after three levels played: its finish leads to level 1.
    const int last = static_cast<int>(LevelsManager::Instance(&scene)->Levels.size()) - 1;
    GameData::Of(scene).SetLastPlayedLevelIndex(last);
    RunFor(1.5);
    ASSERT_EQ(LevelIndex(), last);
    FinishLevel();
    RunFor(3.1);
    EXPECT_EQ(Title(), "关卡 1-1");
    RunFor(1.5);
    EXPECT_EQ(LevelIndex(), 0);
}

TEST_F(GameFlow, PauseStopsTheWorldAndItsTweensAndResumeRestartsThem) {
    StartPlaying();
    engine::SceneObject& lift = scene.CreateObject("Lift");
    engine::Tweens::Of(scene).MoveY(lift, 10, 2);   // on the physics steps, as every tween of the game
    RunFor(0.5);
    struct Case {
        const char* step;
        std::function<void()> act;
        bool paused;
    };
    for (const Case& c : {Case{"pause button", [&] { Tap("PauseButton"); }, true},
                          Case{"resume button", [&] { Tap("ResumeButton"); }, false},
                          Case{"back while playing", [&] { back.Press(); Frames(1); }, true},
                          Case{"back while paused", [&] { back.Press(); Frames(1); }, false}}) {
        c.act();
        EXPECT_EQ(scene.WorldPaused(), c.paused) << c.step;
        EXPECT_EQ(Game().PauseLayout->Owner().ActiveSelf(), c.paused) << c.step;
        const long steps = scene.PhysicsStepCount();
        const float height = lift.LocalPosition().y;
        RunFor(0.2);
        EXPECT_EQ(scene.PhysicsStepCount() == steps, c.paused) << c.step;
        EXPECT_EQ(lift.LocalPosition().y == height, c.paused) << c.step;
    }
}

TEST_F(GameFlow, ExitGoesToTheMenuClosingTheGameScreenTwiceAndPlayingAgainStartsAFreshPreLevel) {
    StartPlaying();
    Tap("PauseButton");
    LogChannels();
    screenLines.clear();
    Tap("ExitButton");
    EXPECT_EQ(screenLines, (Lines{"enter Menu", "exit Game", "exit Game"}));
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu});
    EXPECT_EQ(Raised("GameExitEvent"), 1);
    EXPECT_FALSE(scene.WorldPaused());
    EXPECT_EQ(Shown(), (Panels{false, false, false, true}));   // the pause panel waits for the next entry
    EXPECT_EQ(LevelIndex(), -1);

    Tap("PlaySingleButton");
    EXPECT_EQ(Shown(), (Panels{true, false, false, false}));
    EXPECT_EQ(Title(), "关卡 1-1");
    RunFor(1.6);
    EXPECT_EQ(Raised("StartGameEvent"), 1);
    EXPECT_EQ(LevelIndex(), 0);
    EXPECT_EQ(Shown(), (Panels{false, true, false, false}));
}

// The player can leave in the moment after the last character went in; that finish must not
// start the next level behind the menu.
TEST_F(GameFlow, AFinishWhileTheGameScreenIsClosedStartsNothing) {
    StartPlaying();
    Tap("PauseButton");
    Tap("ExitButton");
    LogChannels();
    FinishLevel();
    RunFor(5);
    EXPECT_EQ(Raised("ResetGameEvent"), 0);
    EXPECT_EQ(Raised("StartNextLevelEvent"), 0);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu});
}

// The look follows the theme button: by day the button offers the moon and the pre-level badge is
// a meadow drawing; after the switch the menu shows the city and the sun, and the badge the game
// screen picks is drawn in the night palette.
TEST_F(GameFlow, TheThemeButtonTurnsTheMenuAndThePreLevelBadgeToTheNight) {
    auto shown = [this](const char* path) {
        const engine::SceneObject* object = UIManagerAbstract::Instance(&scene)->Owner().FindChild(path);
        const engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->reference : std::string("none");
    };
    EXPECT_EQ(shown("MenuScreen/ThemeButton"), "art/ui.json#button_moon");
    EXPECT_EQ(shown("MenuScreen/Backdrop"), "art/backdrops.json#backdrop_meadow");
    Tap("PlaySingleButton");
    EXPECT_EQ(Game().PreLevelIconImage->sprite->reference.find(':'), std::string::npos);
    RunFor(GameScreen::PRE_LEVEL_SECONDS + 0.1);
    Tap("PauseButton");
    Tap("ExitButton");
    Tap("ThemeButton");
    EXPECT_EQ(shown("MenuScreen/ThemeButton"), "art/ui.json#button_sun:first");
    EXPECT_EQ(shown("MenuScreen/Backdrop"), "art/backdrops.json#backdrop_city:first");
    Tap("PlaySingleButton");
    const std::string badge = Game().PreLevelIconImage->sprite->reference;
    EXPECT_EQ(badge.substr(badge.size() - 6), ":first") << badge;
}

// The banner says how long the level took, from its start to everyone in, paused time left out,
// and marks a new best; a slower run shows its time unmarked, and a skipped level shows none.
TEST_F(GameFlow, TheFinishBannerShowsTheTimeAndMarksANewBest) {
    struct Finish {
        const char* name;
        double playFor;       // game seconds from the level's start to everyone in; negative: skipped
        double pausedFor;     // of them, on the pause panel halfway
        bool timeShown, marked;
        std::string prefix;
    };
    const Finish finishes[] = {
        {"first run", 2.0, 0, true, true, "新纪录! "},
        {"slower", 3.0, 0, true, false, "用时 "},
        {"faster", 1.0, 0, true, true, "新纪录! "},
        {"slower once its pause is left out", 1.5, 2.0, true, false, "用时 "},
        {"skipped", -1, 0, false, false, ""},
    };
    double loadedAt = 0;
    engine::Subscription loads = GameScreenEvents::LevelLoadedEvent.Subscribe([&](auto&) { loadedAt = clock.Now(); });
    StartPlaying();
    for (const Finish& f : finishes) {
        SCOPED_TRACE(f.name);
        ASSERT_EQ(LevelIndex(), 0);
        if (f.playFor < 0) {
            FinishLevel();
        } else {
            if (f.pausedFor > 0) {
                RunFor(loadedAt + f.playFor / 2 - clock.Now());
                Tap("PauseButton");
                RunFor(f.pausedFor);
                Tap("ResumeButton");
            }
            RunFor(loadedAt + f.playFor + f.pausedFor - clock.Now());
            GameScreenEvents::AllCharactersEnteredDoor.Raise();   // as the door reports it
            RunFor(GameManager::FINISH_DELAY_MS / 1000 + 0.05);
        }
        ASSERT_TRUE(Shown().finish);
        EXPECT_EQ(Game().FinishTime->Owner().ActiveSelf(), f.timeShown);
        EXPECT_EQ(Game().FinishBestMark->Owner().ActiveSelf(), f.marked);
        if (f.timeShown) {
            // To a step or a frame; the taps on the pause panel take a frame or two.
            const double within = f.pausedFor > 0 ? 0.1 : 0.04;
            const double best = *LevelProgress(scene.Context().Prefs(), LevelsManager::Instance(&scene)->LevelFiles()).Of("levels/level-01.tmj").best;
            if (f.marked) {
                EXPECT_NEAR(best, f.playFor, within);
            }
            const std::string text = Game().FinishTimeText->text;
            EXPECT_EQ(text.rfind(f.prefix, 0), 0u) << text;
            EXPECT_NE(text.find(" 秒"), std::string::npos) << text;
            EXPECT_NEAR(std::stod(text.substr(f.prefix.size())), f.playFor, within) << text;
        }
        GameData::Of(scene).SetLastPlayedLevelIndex(0);   // the same level again
        RunFor(3.1 + GameScreen::PRE_LEVEL_SECONDS);
    }
}
