#include <gtest/gtest.h>

#include "UiScene.h"
#include "core/GameData.h"
#include "core/GameScreenEvents.h"
#include "core/LevelProgress.h"
#include "game/LoadedLevel.h"
#include "ui/LevelsScreen.h"
#include "ui/SecondsText.h"

using namespace tagalong;
using Ids = std::vector<ScreenId>;

namespace {

// A keyboard's arrows and jump key, fed each frame after the fixture's Back button opens the input.
class Keys : public engine::EngineSystem {
public:
    explicit Keys(engine::Input& input) : _input(input) {}
    void Hold(float horizontal) { _horizontal = horizontal; }
    void PressJump() { _jumpFrames = 1; }
    void BeginFrame() override {
        _input.FeedAxis(engine::Input::HORIZONTAL, _horizontal);
        _input.FeedButton(engine::Input::JUMP, _jumpFrames > 0);
        if (_jumpFrames > 0) --_jumpFrames;
    }

private:
    engine::Input& _input;
    float _horizontal = 0;
    int _jumpFrames = 0;
};

// The whole game from the boot scene with the real catalogue, at the menu.
class LevelScreen : public tagalong::testing::UiScene {
protected:
    void SetUp() override {
        LoadBoot();
        RunFor(2.1);
        ASSERT_EQ(Ui().CurrentScreenId(), ScreenId::Menu);
    }

    LevelsScreen& Levels() { return *Ui().GetScreenById<LevelsScreen>(ScreenId::Levels); }
    int LevelIndex() {
        const LoadedLevel* level = LevelsManager::Instance(&scene)->GetCurrentLevel();
        return level ? level->index : -1;
    }
    engine::SceneObject* Shown(const std::string& name) { return gui.FindWidget(name); }
    bool Open(int level) {
        engine::SceneObject* cell = Levels().Grid->Owner().FindChild("Level" + std::to_string(level));
        return cell && cell->GetComponent<engine::Button>()->Interactable();
    }
    std::string Text(int level, const char* part) {
        return Levels().Grid->Owner().FindChild("Level" + std::to_string(level) + "/" + part)->GetComponent<engine::TextLabel>()->text;
    }
    bool PartShown(int level, const char* part) {
        return Levels().Grid->Owner().FindChild("Level" + std::to_string(level) + "/" + part)->ActiveSelf();
    }
    // Levels 1 to `count` finished, as finishes save them.
    void Finished(int count) {
        LevelProgress progress(scene.Context().Prefs(), LevelsManager::Instance(&scene)->LevelFiles());
        for (int i = 0; i < count; ++i) progress.RecordFinish(LevelsManager::Instance(&scene)->LevelFile(i), 10.0 + i);
    }
    // Taps a cell and waits for the level it starts, if any.
    void Pick(int level) {
        Tap(("Level" + std::to_string(level)).c_str());
        RunFor(GameScreen::PRE_LEVEL_SECONDS + 0.1);
    }

    Keys& keys = scene.AddSystem<Keys>(engine::Input::Of(scene));
};

}  // namespace

TEST_F(LevelScreen, AFreshSaveOpensLevelOneOnlyAndALockedLevelStartsNothing) {
    LogChannels();
    Tap("LevelsButton");
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Levels});
    const int count = LevelsManager::Instance(&scene)->LevelCount();
    for (int level = 1; level <= count; ++level) {
        if (level > 1 && (level - 1) % Levels().CellsPerPage() == 0) Tap("LevelsNextButton");
        ASSERT_NE(Shown("Level" + std::to_string(level)), nullptr) << level;
        EXPECT_EQ(Open(level), level == 1) << level;
        EXPECT_EQ(PartShown(level, "Lock"), level != 1) << level;
        EXPECT_FALSE(PartShown(level, "Done")) << level;
        EXPECT_EQ(Text(level, "Number"), std::to_string(level));
    }
    back.Press();
    Frames(2);
    Tap("LevelsButton");
    Pick(2);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Levels});
    EXPECT_EQ(Raised("StartGameEvent"), 0);
    EXPECT_EQ(LevelIndex(), -1);

    Pick(1);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Game});
    EXPECT_EQ(LevelIndex(), 0);
}

// Level 2 opens once level 1 is finished; level 3 stays locked; the cell picked is the level played.
TEST_F(LevelScreen, FinishingLevelOneOpensLevelTwoWhichThenStartsFromItsCell) {
    Tap("PlaySingleButton");
    RunFor(GameScreen::PRE_LEVEL_SECONDS + 0.1);
    GameScreenEvents::FinishGameEvent.Raise();   // as the skip button's reward finishes it
    RunFor(3.1 + GameScreen::PRE_LEVEL_SECONDS);
    Tap("PauseButton");
    Tap("ExitButton");
    GameData::Of(scene).SetLastPlayedLevelIndex(0);   // the menu's play would start level 1 now

    Tap("LevelsButton");
    EXPECT_TRUE(PartShown(1, "Done"));
    EXPECT_EQ(Text(1, "Best"), "") << "a skipped level has no time";
    EXPECT_TRUE(Open(2));
    EXPECT_FALSE(Open(3));
    Pick(3);
    EXPECT_EQ(LevelIndex(), -1);
    Pick(2);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Game});
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_EQ(Game().PreLevelText->text, "关卡 1-2");
    EXPECT_EQ(GameData::Of(scene).LastPlayedLevelIndex(), 1);
}

// Escape (or a phone's back key) and the back button return to the menu, whose play button still
// goes on with the level reached last.
TEST_F(LevelScreen, BackReturnsToTheMenuWhosePlayGoesOnWithTheLevelReachedLast) {
    Finished(4);
    GameData::Of(scene).SetLastPlayedLevelIndex(3);
    struct Way {
        const char* name;
        std::function<void()> back;
    };
    for (const Way& way : {Way{"the back key", [&] { back.Press(); Frames(2); }},
                           Way{"the back button", [&] { Tap("LevelsBackButton"); }}}) {
        SCOPED_TRACE(way.name);
        Tap("LevelsButton");
        ASSERT_EQ(OpenScreens(), Ids{ScreenId::Levels});
        way.back();
        EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu});
    }
    Tap("PlaySingleButton");
    RunFor(GameScreen::PRE_LEVEL_SECONDS + 0.1);
    EXPECT_EQ(LevelIndex(), 3);
}

// With a keyboard or a controller: Horizontal moves the highlight one cell a push (on past the
// page's end), Jump picks the highlighted level, and a locked one picks nothing.
TEST_F(LevelScreen, HorizontalMovesTheHighlightAcrossPagesAndJumpPicksTheLevel) {
    Finished(9);
    Tap("LevelsButton");
    ASSERT_GT(Levels().PageCount(), 1);
    const int perPage = Levels().CellsPerPage();
    EXPECT_EQ(Levels().Selected(), 0) << "the level the menu's play would start";
    EXPECT_TRUE(PartShown(1, "Highlight"));

    keys.Hold(1);
    RunFor(0.3);   // held, but not yet for long enough to move on
    keys.Hold(0);
    Frames(1);
    EXPECT_EQ(Levels().Selected(), 1);
    EXPECT_TRUE(PartShown(2, "Highlight"));
    EXPECT_FALSE(PartShown(1, "Highlight"));

    for (int i = 1; i < perPage; ++i) {
        keys.Hold(1);
        Frames(1);
        keys.Hold(0);
        Frames(1);
    }
    EXPECT_EQ(Levels().Selected(), perPage);
    EXPECT_EQ(Levels().Page(), 1);
    EXPECT_NE(Shown("Level" + std::to_string(perPage + 1)), nullptr);
    EXPECT_EQ(Shown("Level1"), nullptr);
    keys.Hold(-1);
    Frames(1);
    keys.Hold(0);
    Frames(1);
    EXPECT_EQ(Levels().Page(), 0);

    keys.PressJump();
    RunFor(GameScreen::PRE_LEVEL_SECONDS + 0.2);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Game});
    EXPECT_EQ(LevelIndex(), perPage - 1);
}

TEST_F(LevelScreen, JumpOnALockedLevelPicksNothing) {
    Tap("LevelsButton");
    keys.Hold(1);
    Frames(1);
    keys.Hold(0);
    keys.PressJump();
    RunFor(2);
    EXPECT_EQ(Levels().Selected(), 1);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Levels});
    EXPECT_EQ(LevelIndex(), -1);
}

TEST_F(LevelScreen, ThePageButtonsTurnPagesAndStopAtTheEnds) {
    Tap("LevelsButton");
    const int pages = Levels().PageCount();
    const int perPage = Levels().CellsPerPage();
    ASSERT_GT(pages, 1);
    auto interactable = [&](const char* name) { return Shown(name)->GetComponent<engine::Button>()->Interactable(); };
    EXPECT_FALSE(interactable("LevelsPreviousButton"));
    for (int page = 1; page < pages; ++page) {
        Tap("LevelsNextButton");
        EXPECT_EQ(Levels().Page(), page);
        EXPECT_EQ(Levels().PageText->text, std::to_string(page + 1) + "/" + std::to_string(pages));
        EXPECT_NE(Shown("Level" + std::to_string(page * perPage + 1)), nullptr);
        EXPECT_EQ(Shown("Level" + std::to_string(page * perPage)), nullptr);
    }
    EXPECT_FALSE(interactable("LevelsNextButton"));
    Tap("LevelsPreviousButton");
    EXPECT_EQ(Levels().Page(), pages - 2);
    EXPECT_TRUE(interactable("LevelsNextButton"));
}

// A cell shows what the save says: the star once finished and the best time, read afresh each time
// the screen opens.
TEST_F(LevelScreen, ACellShowsTheStarAndBestTimeOfItsLevel) {
    Tap("LevelsButton");
    EXPECT_EQ(Text(1, "Best"), "");
    back.Press();
    Frames(2);
    LevelProgress(scene.Context().Prefs(), LevelsManager::Instance(&scene)->LevelFiles()).RecordFinish(LevelsManager::Instance(&scene)->LevelFile(0), 8.5);
    Tap("LevelsButton");
    EXPECT_TRUE(PartShown(1, "Done"));
    EXPECT_EQ(Text(1, "Best"), SecondsText(engine::Strings::Of(scene.Context()), 8.5));
    EXPECT_EQ(Text(1, "Best"), "8.50 秒");
    EXPECT_FALSE(PartShown(2, "Done"));
    EXPECT_TRUE(Open(2));
}
