#include <gtest/gtest.h>

#include <fstream>

#include "../support/LogCapture.h"
#include "UiScene.h"
#include "core/GameData.h"
#include "core/ThemeEvents.h"
#include "engine/scene/EngineContext.h"
#include "engine/storage/Preferences.h"
#include "themes/ThemeDef.h"

using namespace tagalong;
using Ids = std::vector<ScreenId>;

namespace {

class Menu : public tagalong::testing::UiScene {
protected:
    void Boot() {
        LoadBoot();
        RunFor(2.1);
        ASSERT_EQ(Ui().CurrentScreenId(), ScreenId::Menu);
    }
    ThemeId Current() { return ThemeManager::Instance(&scene)->GetCurrentTheme()->ThemeId; }
    nlohmann::json SavedFile() {
        std::ifstream in(prefs.File());
        return nlohmann::json::parse(in);
    }
};

}  // namespace

TEST_F(Menu, TheOnlineScreenLeadsBackToTheMenuByItsButtonAndByBack) {
    Boot();
    for (const char* way : {"button", "back"}) {
        Tap("PlayOnlineButton");
        EXPECT_EQ(OpenScreens(), Ids{ScreenId::Online}) << way;
        if (std::string(way) == "button") Tap("OnlineBackButton");
        else {
            // Press only arms the button; the next frame's BeginFrame feeds it, so a frame must
            // run before the screen can change.
            back.Press();
            Frames(1);
        }
        EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu}) << way;
        EXPECT_EQ(Ui().PreviousScreenId(), ScreenId::Online) << way;
    }
}

TEST_F(Menu, BackOnTheMenuDoesNothing) {
    Boot();
    back.Press();
    Frames(2);
    EXPECT_EQ(OpenScreens(), Ids{ScreenId::Menu});
}

TEST_F(Menu, TheThemeButtonSwitchesToTheOtherThemeAndSavesIt) {
    Boot();
    std::vector<ThemeId> announced;
    engine::Subscription seen =
        ThemeEvents::ThemeSwitchedEvent.Subscribe([&](const ThemeDef* theme) { announced.push_back(theme->ThemeId); });
    Tap("ThemeButton");
    EXPECT_EQ(Current(), ThemeId::First);
    EXPECT_EQ(SavedFile()["Theme"], 1);
    Tap("ThemeButton");
    EXPECT_EQ(Current(), ThemeId::Default);
    EXPECT_EQ(SavedFile()["Theme"], 0);
    EXPECT_EQ(announced, (std::vector<ThemeId>{ThemeId::First, ThemeId::Default}));
}

// The theme manager starts on the command line's theme, else on the saved one, else on its own;
// saves from before the theme button still load with their progress; a theme saved as text is warned
// about, as any value of the wrong type is.
TEST_F(Menu, TheGameStartsOnTheSavedThemeUnlessTheCommandLineChoseOne) {
    struct Case {
        const char* save;
        std::optional<ThemeId> chosen;
        ThemeId expected;
    };
    for (const Case& c : {Case{R"({"LastPlayedLevelIndex":3,"PlayedLevelCount":7})", std::nullopt, ThemeId::Default},
                          Case{R"({"Theme":1,"PlayedLevelCount":7})", std::nullopt, ThemeId::First},
                          Case{R"({"Theme":1,"PlayedLevelCount":7})", ThemeId::Default, ThemeId::Default},
                          Case{R"({"Theme":"night","PlayedLevelCount":7})", std::nullopt, ThemeId::Default},
                          Case{R"({"Theme":9,"PlayedLevelCount":7})", std::nullopt, ThemeId::Default}}) {
        std::ofstream(prefs.File()) << c.save;
        scene.Context().Prefs().Open(prefs.File());
        ThemeManager::ChooseStartTheme(c.chosen);
        LogCapture log;
        engine::SceneObject& manager = scene.Instantiate(scene.Context().Templates().Load("templates/managers/ThemeManager.json"));
        EXPECT_EQ(Current(), c.expected) << c.save;
        EXPECT_EQ(GameData::Of(scene).PlayedLevelCount(), 7) << c.save;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), std::string(c.save).find("night") != std::string::npos) << c.save;
        scene.Destroy(manager);
        Frames(1);
    }
}
