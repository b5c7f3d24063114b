/*
 * Checks how analytics settings are read from JSON: fields left out keep their defaults, bad
 * content is refused with the file and field named, and a file that cannot be read raises an error
 * type of its own. Most tests write a small file into a temporary folder and pass Load both the
 * path to open and the name that messages should use. The shipped settings file is loaded as well,
 * to show that it asks for no faults.
 */
#include <gtest/gtest.h>

#include <string>

#include "../../support/TempFolder.h"
#include "engine/scene/ContentError.h"
#include "sdk/analytics/AnalyticsSettings.h"

using sdk::analytics::AnalyticsSettings;
using sdk::analytics::DependencyStatus;

TEST(AnalyticsSettings, ReadsEveryFieldAndKeepsTheDefaultsOfFieldsLeftOut) {
    TempFolder folder;
    const auto file = folder.Write("a.json", R"({"dependencyStatus": "Outdated", "checkSeconds": 2, "failingCall": "LogEvent"})");
    const AnalyticsSettings read = AnalyticsSettings::Load(file, "a.json");
    EXPECT_EQ(read.dependencyStatus, DependencyStatus::Outdated);
    EXPECT_DOUBLE_EQ(read.checkSeconds, 2);
    EXPECT_EQ(read.failingCall, "LogEvent");

    // An empty object is valid content. The duration is compared with a default-constructed value,
    // so a changed default needs no edit here.
    const AnalyticsSettings empty = AnalyticsSettings::Load(folder.Write("b.json", "{}"), "b.json");
    EXPECT_EQ(empty.dependencyStatus, DependencyStatus::Available);
    EXPECT_DOUBLE_EQ(empty.checkSeconds, AnalyticsSettings().checkSeconds);
    EXPECT_EQ(empty.failingCall, "");
}

// The check's duration is deliberately not tested, so it can be tuned in the shipped file without
// failing here.
TEST(AnalyticsSettings, TheShippedFileStartsTheSdkWithoutFaults) {
    const AnalyticsSettings shipped =
        AnalyticsSettings::Load(std::string(TAGALONG_CONTENT_DIR) + "/" + AnalyticsSettings::FILE, AnalyticsSettings::FILE);
    EXPECT_EQ(shipped.dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(shipped.failingCall, "");
}

TEST(AnalyticsSettings, BadContentNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;   // "" when the file as a whole is at fault
        const char* problem;
    };
    // Each row holds one fault. Names are matched with their case, so 'available' is refused, and
    // a misspelt field is an error even beside a valid one. The numbers -0.5 and 3601 lie just
    // outside the range at either end, 1e999 is more than a double can hold, and the last row is
    // not JSON at all.
    const Case cases[] = {
        {R"({"dependencyStatus": "Gone"})", "dependencyStatus", "not 'Gone'"},
        {R"({"dependencyStatus": "available"})", "dependencyStatus", "not 'available'"},
        {R"({"dependencyStatus": 0})", "dependencyStatus", "expected a string"},
        {R"({"checkSeconds": -0.5})", "checkSeconds", "-0.5 is out of range (0 to 3600)"},
        {R"({"checkSeconds": 3601})", "checkSeconds", "3601 is out of range (0 to 3600)"},
        {R"({"checkSeconds": "soon"})", "checkSeconds", "expected a number"},
        {R"({"failingCall": "CheckAndFixDependencies"})", "failingCall", "not 'CheckAndFixDependencies'"},
        {R"({"failingCall": true})", "failingCall", "expected a string"},
        {R"({"dependencyStatus": "Available", "checkSecond": 1})", "checkSecond", "unknown field"},
        {R"(["Available"])", "", "expected a JSON object"},
        {R"({"checkSeconds": 1e999})", "checkSeconds", "too large"},
        {R"({"checkSeconds": })", "", "line 1"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = folder.Write("bad.json", c.text);
        try {
            AnalyticsSettings::Load(file, "settings/bad.json");
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can only match at the start, so the message has
            // to begin with the given name, not with the path on disk.
            EXPECT_EQ(message.rfind("settings/bad.json", 0), 0u) << message;
            if (*c.field) {
                EXPECT_NE(message.find("field '" + std::string(c.field) + "'"), std::string::npos) << message;
            }
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            // The message stays on one line, also for the row that fails in the JSON parser.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

TEST(AnalyticsSettings, AFileThatCannotBeReadIsNotBadContent) {
    TempFolder folder;
    // A device never ends: it is refused before anything is read from it.
    for (const auto& path : {folder / "missing.json", folder.Path(), std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path.string());
        try {
            AnalyticsSettings::Load(path, "given.json");
            ADD_FAILURE() << "accepted";
        } catch (const AnalyticsSettings::Unreadable& e) {
            // The text carries the name given to Load, whatever the real path was.
            EXPECT_NE(std::string(e.what()).find("cannot read 'given.json'"), std::string::npos) << e.what();
        }
    }
}
