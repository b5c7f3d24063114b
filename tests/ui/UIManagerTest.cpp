#include <gtest/gtest.h>

#include "../support/LogCapture.h"
#include "UiScene.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ContentError.h"

using namespace tagalong;
using Lines = std::vector<std::string>;
using Ids = std::vector<ScreenId>;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ScreenManager : public tagalong::testing::UiScene {};

}  // namespace

// The template authors every screen active; the manager leaves only the start screen open.
TEST_F(ScreenManager, AfterCreationTheStartScreenIsTheOnlyOneOpen) {
    LoadUi();
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::AppStart});
    EXPECT_FALSE(Ui().GetScreenById(ScreenId::Menu)->Owner().ActiveSelf());
    EXPECT_FALSE(Ui().GetScreenById(ScreenId::Game)->Owner().ActiveSelf());
    EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::AppStart);
    EXPECT_EQ(Ui().PreviousScreenId(), ScreenId::None);
    EXPECT_EQ(screenLines, Lines{"enter AppStart"});
}

TEST_F(ScreenManager, OpeningWithoutClosingKeepsTheOthersAndClosingOthersExitsThemInListOrderAfterTheEntry) {
    LoadUi();
    // Even with the old screen left open, the new one becomes current and the old one previous.
    Ui().OpenScreen(ScreenId::Online, false);
    EXPECT_EQ(OpenScreens(), (Ids{ScreenId::AppStart, ScreenId::Online}));
    EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::Online);
    EXPECT_EQ(Ui().PreviousScreenId(), ScreenId::AppStart);

    screenLines.clear();
    Ui().OpenScreen(ScreenId::Menu, true);
    // Both open screens are closed, but only the last current one, Online, is remembered as
    // previous.
    EXPECT_EQ(screenLines, (Lines{"enter Menu", "exit AppStart", "exit Online"}));
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu});
    EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::Menu);
    EXPECT_EQ(Ui().PreviousScreenId(), ScreenId::Online);
}

// Reopening shifts the bookkeeping as well, so Menu ends up as both current and previous and
// AppStart is forgotten.
TEST_F(ScreenManager, OpeningTheOpenScreenAgainEntersItAgainAndNeverExitsIt) {
    LoadUi();
    Ui().OpenScreen(ScreenId::Menu, true);
    screenLines.clear();
    Ui().OpenScreen(ScreenId::Menu, true);
    EXPECT_EQ(screenLines, Lines{"enter Menu"});
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu});
    EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::Menu);
    EXPECT_EQ(Ui().PreviousScreenId(), ScreenId::Menu);
}

TEST_F(ScreenManager, CloseScreenWithoutAScreenToOpenOnlyGoesBackInTheBookkeeping) {
    LoadUi();
    Ui().OpenScreen(ScreenId::Menu, true);   // current Menu, previous AppStart
    screenLines.clear();
    // Current and previous trade places, yet AppStart is not entered again: it is named as current
    // while no screen is open.
    Ui().CloseScreen(ScreenId::Menu);
    EXPECT_EQ(screenLines, Lines{"exit Menu"});
    EXPECT_EQ(OpenScreens(), Ids{});
    EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::AppStart);
    EXPECT_EQ(Ui().PreviousScreenId(), ScreenId::Menu);

    Ui().OpenScreen(ScreenId::Menu, true);
    screenLines.clear();
    // Here the exit comes before the entry, the reverse of OpenScreen with closing.
    Ui().CloseScreen(ScreenId::Menu, ScreenId::Online);
    EXPECT_EQ(screenLines, (Lines{"exit Menu", "enter Online"}));
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Online});
    EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::Online);
    EXPECT_EQ(Ui().PreviousScreenId(), ScreenId::Menu);
}

TEST_F(ScreenManager, AnIdentifierNoScreenCarriesIsReportedAndChangesNothing) {
    LoadUi();
    LogCapture log;
    // Closing the others was asked for too, so the identifier has to be resolved before AppStart
    // is touched.
    Ui().OpenScreen(ScreenId::Pause, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::AppStart});
    EXPECT_EQ(Ui().CurrentScreenId(), ScreenId::AppStart);
    EXPECT_EQ(Ui().GetScreenById<GameScreen>(ScreenId::Menu), nullptr);   // the menu is no game screen
}

TEST_F(ScreenManager, TwoScreensWithOneIdentifierAreAContentErrorNamingBoth) {
    nlohmann::json ui = engine::Content::ReadJson(UI_TEMPLATE);
    for (auto& child : ui["children"])
        if (child["name"] == "OnlineScreen")
            for (auto& component : child["components"])
                if (component["type"] == "OnlineScreen") component["ScreenId"] = "Menu";
    const engine::ObjectTemplate duplicate(ui, "templates/ui/Duplicate.json", scene.Context());
    try {
        scene.Instantiate(duplicate);
        FAIL() << "no error";
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("templates/ui/Duplicate.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Screens[2]"), std::string::npos) << message;
        EXPECT_NE(message.find("'OnlineScreen'"), std::string::npos) << message;
        EXPECT_NE(message.find("'MenuScreen'"), std::string::npos) << message;
    }
    EXPECT_TRUE(screenLines.empty());   // the start screen was never opened
}
