#include <gtest/gtest.h>

#include "ThemeTestScene.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ObjectTemplate.h"
#include "../support/LogCapture.h"

using namespace tagalong;
using namespace tagalong::testing;

namespace {

// Reads the current theme at its start, as the setters and the roster do.
struct StartReader : engine::Component {
    const ThemeDef* seen = nullptr;
    bool tablesBuilt = false;
    void OnStart() override {
        seen = ThemeManager::Instance(GetScene())->GetCurrentTheme();
        tablesBuilt = seen && seen->IsInitialized();
    }
};

class ThemeManagerTest : public ThemeTestScene {
protected:
    CodeTheme meadow{ThemeId::Default};
    CodeTheme night{ThemeId::First};
    // Carries the same identifier as the theme above it, to show which of two matching entries a
    // switch picks.
    CodeTheme secondNight{ThemeId::First};
};

}  // namespace

TEST_F(ThemeManagerTest, TheStartThemeIsCurrentFromCreationAndAnnouncedAtStart) {
    Announcements announced;
    // Created before the manager, so it starts first: it must see the start theme all the same.
    auto& early = scene.CreateObject("Early").AddComponent<StartReader>();
    ThemeManager& manager = AddManager({&meadow.theme, &night.theme}, ThemeId::First);
    EXPECT_EQ(manager.GetCurrentTheme(), &night.theme);
    EXPECT_TRUE(night.theme.IsInitialized());
    EXPECT_TRUE(announced.seen.empty()) << "nothing is announced at creation";
    // Created after the manager, so the two readers cover both sides of it in the order of starts.
    auto& late = scene.CreateObject("Late").AddComponent<StartReader>();

    scene.RunStarts();
    EXPECT_EQ(announced.seen, (std::vector<const ThemeDef*>{&night.theme}));
    for (const StartReader* reader : {&early, &late}) {
        EXPECT_EQ(reader->seen, &night.theme) << reader->Owner().Name();
        EXPECT_TRUE(reader->tablesBuilt) << reader->Owner().Name();
    }
    EXPECT_FALSE(meadow.theme.IsInitialized()) << "only the start theme's tables are built";
}

TEST_F(ThemeManagerTest, BeforeTheFirstSwitchTheCurrentThemeIsTheFirstEntry) {
    // The authored identifier is set to the second entry on purpose: until something has switched,
    // the lookup goes by position and not by this field.
    ThemeManager manager;   // not yet created in a scene: nothing has switched
    manager.CurrentTheme = ThemeId::First;
    manager.ThemeDefs = {&meadow.theme, &night.theme};
    EXPECT_EQ(manager.GetCurrentTheme(), &meadow.theme);
}

TEST_F(ThemeManagerTest, ASwitchTakesTheFirstEntryOfTheIdentifierAndLeavesCurrentThemeAsAuthored) {
    ThemeManager& manager = AddManager({&meadow.theme, &night.theme, &secondNight.theme}, ThemeId::Default);
    scene.RunStarts();
    // Begins recording only after the starts have run, so the start theme's announcement is not in
    // the list and the switch alone is counted.
    Announcements announced;
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    EXPECT_EQ(manager.GetCurrentTheme(), &night.theme);
    EXPECT_EQ(announced.seen, (std::vector<const ThemeDef*>{&night.theme}));
    EXPECT_TRUE(night.theme.IsInitialized());
    EXPECT_FALSE(secondNight.theme.IsInitialized()) << "the later entry with the same identifier is never reached";
    // The field keeps the authored start theme; the theme now active has to be asked for with
    // GetCurrentTheme.
    EXPECT_EQ(manager.CurrentTheme, ThemeId::Default);
}

TEST_F(ThemeManagerTest, SwitchingToTheActiveThemeAnnouncesItAgain) {
    ThemeManager& manager = AddManager({&meadow.theme, &night.theme}, ThemeId::First);
    scene.RunStarts();
    Announcements announced;
    // The night theme is already active from the start, so neither of these changes the theme, yet
    // each is announced.
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    EXPECT_EQ(manager.GetCurrentTheme(), &night.theme);
    EXPECT_EQ(announced.seen, (std::vector<const ThemeDef*>{&night.theme, &night.theme}));
}

// No Announcements object is made here, and that is the point: without a listener the switch is
// dropped, so the theme stays as it was and its tables stay unbuilt.
TEST_F(ThemeManagerTest, WithNobodyToTellASwitchChangesNothing) {
    ThemeManager& manager = AddManager({&meadow.theme, &night.theme}, ThemeId::Default);
    scene.RunStarts();
    ThemeEvents::SwitchThemeEvent.Raise(ThemeId::First);
    EXPECT_EQ(manager.GetCurrentTheme(), &meadow.theme);
    EXPECT_FALSE(night.theme.IsInitialized()) << "no table is built";
}

TEST_F(ThemeManagerTest, AnIdentifierNoThemeCarriesKeepsThePreviousThemeWithOneWarningAndNoAnnouncement) {
    ThemeManager& manager = AddManager({&meadow.theme, &night.theme}, ThemeId::First);
    scene.RunStarts();
    Announcements announced;
    LogCapture log;
    // No theme in the catalogue has the number 7, and the warning has to mention it so that the
    // bad request can be recognised.
    ThemeEvents::SwitchThemeEvent.Raise(static_cast<ThemeId>(7));
    EXPECT_EQ(manager.GetCurrentTheme(), &night.theme);
    EXPECT_TRUE(announced.seen.empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Warning);
    EXPECT_NE(log.lines[0].second.find("7"), std::string::npos) << log.lines[0].second;
}

// A start theme the catalogue lacks (chosen on the command line) leaves the first entry current,
// its tables built, and is reported once over creation and start together.
TEST_F(ThemeManagerTest, AMissingStartThemeLeavesTheFirstEntryWithOneWarning) {
    // The recorder and the log capture both exist before the manager, so they see its creation as
    // well as its start.
    Announcements announced;
    LogCapture log;
    // Has to come before the manager is added, because the choice is taken up at creation.
    ThemeManager::ChooseStartTheme(ThemeId::First);
    ThemeManager& manager = AddManager({&meadow.theme}, ThemeId::Default);
    scene.RunStarts();
    EXPECT_EQ(manager.GetCurrentTheme(), &meadow.theme);
    EXPECT_TRUE(meadow.theme.IsInitialized());
    // Falling back to the first entry is not announced, unlike a start theme that was found.
    EXPECT_TRUE(announced.seen.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(ThemeManagerTest, TheStartThemeChosenOnTheCommandLineReplacesTheAuthoredOne) {
    Announcements announced;
    ThemeManager::ChooseStartTheme(ThemeId::First);
    ThemeManager& manager = AddManager({&meadow.theme, &night.theme}, ThemeId::Default);
    // Checked before the starts run: the choice has already overwritten the authored Default in
    // the field itself, which a later switch would not do.
    EXPECT_EQ(manager.CurrentTheme, ThemeId::First);
    scene.RunStarts();
    EXPECT_EQ(manager.GetCurrentTheme(), &night.theme);
    EXPECT_EQ(announced.seen, (std::vector<const ThemeDef*>{&night.theme}));
}

TEST_F(ThemeManagerTest, ACatalogueThatCannotGiveTheStartThemeIsAContentError) {
    engine::EngineContext context;
    struct Case {
        const char* fields;
        const char* problem;
    };
    const Case cases[] = {
        {R"("ThemeDefs": [])", "field 'ThemeDefs': the catalogue needs at least one theme"},
        {R"("CurrentTheme": "First", "ThemeDefs": ["defs/themes/default/theme.json"])",
         "field 'CurrentTheme': no theme of the catalogue carries this identifier"},
        {R"("CurrentTheme": "Night", "ThemeDefs": ["defs/themes/default/theme.json"])",
         "field 'CurrentTheme': expected one of Default, First"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const std::string json = std::string(R"({"name": "Themes", "components": [{"type": "ThemeManager", )") + c.fields + "}]}";
        try {
            engine::ObjectTemplate broken(nlohmann::json::parse(json), "templates/managers/broken.json", context);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("templates/managers/broken.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
    }
}
