#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/LevelProgress.h"
#include "engine/storage/Preferences.h"
#include "../support/PrefsFile.h"
#include "../support/LogCapture.h"

using namespace tagalong;
using engine::LogLevel;
using engine::Preferences;
using nlohmann::json;

namespace {

const std::vector<std::string> CATALOGUE = {"levels/a.tmj", "levels/b.tmj", "levels/c.tmj", "levels/d.tmj"};

// A preference file with the given text, opened as a store of its own.
struct SavedFile {
    explicit SavedFile(const std::string& text) {
        folder.Write("prefs.json", text);
        store.Open(folder / "prefs.json");
    }
    json Saved() const { return json::parse(ReadText(folder / "prefs.json")); }

    TempFolder folder;
    Preferences store;
};

std::string Record(const std::string& records) {
    return json{{LevelProgress::KEY, records}, {"PlayedLevelCount", 4}}.dump();
}

}  // namespace

// A run to the door sets the best when it is faster, to the hundredth; a skip only marks the level
// finished. The record is compact JSON text keyed by the level's file.
TEST(LevelProgress, AFinishKeepsTheFastestTimeToTheHundredthAndASkipKeepsIt) {
    struct Finish {
        std::optional<double> seconds;
        bool newBest;
        std::optional<double> best;
    };
    const Finish finishes[] = {
        {std::nullopt, false, std::nullopt},   // skipped: finished, no time
        {12.34, true, 12.34},
        {15.0, false, 12.34},
        {12.34, false, 12.34},                 // as fast is no new best
        {12.3449, false, 12.34},               // kept to the hundredth
        {9.996, true, 10.0},
        {std::nullopt, false, 10.0},
    };
    Preferences store;
    PrefsFile prefs(store);
    for (const Finish& f : finishes) {
        SCOPED_TRACE(f.seconds ? std::to_string(*f.seconds) : "skip");
        LevelProgress progress(store, CATALOGUE);
        EXPECT_EQ(progress.RecordFinish("levels/b.tmj", f.seconds), f.newBest);
        const LevelRecord read = LevelProgress(store, CATALOGUE).Of("levels/b.tmj");   // as the next reader sees it
        EXPECT_TRUE(read.done);
        EXPECT_EQ(read.best, f.best);
    }
    EXPECT_EQ(store.GetString(LevelProgress::KEY), R"({"levels/b.tmj":{"done":true,"best":10.0}})");
    EXPECT_FALSE(LevelProgress(store, CATALOGUE).RecordFinish("levels/elsewhere.tmj", 1.0));
    EXPECT_EQ(store.GetString(LevelProgress::KEY), R"({"levels/b.tmj":{"done":true,"best":10.0}})");
}

// A save from before the record: the levels below LastCompletedLevelIndex are finished, with no
// time, and reading changes nothing in the file; the first finish writes them all, keeping every
// other key as it was.
TEST(LevelProgress, AnOlderSaveCountsTheLevelsBelowItsCompletedIndexAsFinished) {
    const std::string old = R"({"LastPlayedLevelIndex":2,"LastCompletedLevelIndex":2,"PlayedLevelCount":7,"Unknown":"kept"})";
    SavedFile file(old);
    Preferences& store = file.store;
    const LevelProgress progress(store, CATALOGUE);
    EXPECT_EQ(ReadText(file.folder / "prefs.json"), old);
    const std::vector<bool> done = {true, true, false, false}, open = {true, true, true, false};
    for (size_t i = 0; i < CATALOGUE.size(); ++i) {
        SCOPED_TRACE(CATALOGUE[i]);
        EXPECT_EQ(progress.Of(CATALOGUE[i]).done, done[i]);
        EXPECT_EQ(progress.Of(CATALOGUE[i]).best, std::nullopt);
        EXPECT_EQ(progress.IsOpen(static_cast<int>(i)), open[i]);
    }

    EXPECT_TRUE(LevelProgress(store, CATALOGUE).RecordFinish("levels/c.tmj", 20.5));
    const json saved = file.Saved();
    EXPECT_EQ(saved[LevelProgress::KEY],
              R"({"levels/a.tmj":{"done":true},"levels/b.tmj":{"done":true},"levels/c.tmj":{"done":true,"best":20.5}})");
    EXPECT_EQ(saved["Unknown"], "kept");
    EXPECT_EQ(saved["LastCompletedLevelIndex"], 2);
    EXPECT_EQ(saved["PlayedLevelCount"], 7);
    EXPECT_TRUE(LevelProgress(store, CATALOGUE).IsOpen(3));
}

// What cannot be the game's record is dropped with one warning for the lot and the rest saved
// back, so the next reader is not warned again; a whole value that does not read counts as not
// there, so the older count still opens the levels it finished.
TEST(LevelProgress, BadValuesAreDroppedWithOneWarningAndTheRestKept) {
    struct Case {
        const char* name;
        json stored;                     // the preference's value
        std::vector<bool> done;          // of a, b, c
        std::optional<double> bestOfA;
    };
    const Case cases[] = {
        {"a level the catalogue does not have", R"({"levels/a.tmj":{"done":true,"best":3.5},"levels/gone.tmj":{"done":true}})",
         {true, false, false}, 3.5},
        {"a negative time", R"({"levels/a.tmj":{"done":true,"best":-3},"levels/b.tmj":{"done":true}})", {true, true, false},
         std::nullopt},
        {"a time that is no number", R"({"levels/a.tmj":{"done":true,"best":"NaN"}})", {true, false, false}, std::nullopt},
        {"a time beyond a week", R"({"levels/a.tmj":{"done":true,"best":1e300},"levels/c.tmj":{"done":false}})",
         {true, false, false}, std::nullopt},
        {"done of the wrong type", R"({"levels/a.tmj":{"done":"yes","best":2},"levels/b.tmj":{"done":true,"best":4}})",
         {false, true, false}, std::nullopt},
        {"a record that is no object, and a bad time beside it",
         R"({"levels/a.tmj":5,"levels/b.tmj":{"done":true,"best":-1}})", {false, true, false}, std::nullopt},
        {"text that is not JSON: the older count holds", R"({"levels/a.tmj":{"done":tr)", {true, false, false}, std::nullopt},
        {"JSON that is not an object", "[1,2]", {true, false, false}, std::nullopt},
        {"a number instead of text", 7, {true, false, false}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavedFile file(json{{LevelProgress::KEY, c.stored}, {GameData::LAST_COMPLETED_LEVEL_INDEX_ID, 1}}.dump());
        Preferences& store = file.store;
        LogCapture log;
        const LevelProgress progress(store, CATALOGUE);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        for (size_t i = 0; i < c.done.size(); ++i) EXPECT_EQ(progress.Of(CATALOGUE[i]).done, c.done[i]) << CATALOGUE[i];
        EXPECT_EQ(progress.Of("levels/a.tmj").best, c.bestOfA);

        const LevelProgress again(store, CATALOGUE);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once";
        for (size_t i = 0; i < c.done.size(); ++i) EXPECT_EQ(again.Of(CATALOGUE[i]).done, c.done[i]) << CATALOGUE[i];
        EXPECT_EQ(file.Saved()[GameData::LAST_COMPLETED_LEVEL_INDEX_ID], 1);
    }
}

// Fields the game does not write (another part of the game may keep its own) survive a new best.
TEST(LevelProgress, FieldsOfARecordTheGameDoesNotKnowAreKept) {
    SavedFile file(Record(R"({"levels/a.tmj":{"done":true,"best":9,"run":"ghosts/a.json"}})"));
    Preferences& store = file.store;
    EXPECT_TRUE(LevelProgress(store, CATALOGUE).RecordFinish("levels/a.tmj", 8.5));
    EXPECT_EQ(file.Saved()[LevelProgress::KEY], R"({"levels/a.tmj":{"done":true,"best":8.5,"run":"ghosts/a.json"}})");
}

// Records follow their files: a level inserted before a finished one is not finished because of
// its place, and a finished level moved behind an unfinished one stays open.
TEST(LevelProgress, ACatalogueReorderedOrCutOpensLevelsByTheirFiles) {
    SavedFile file(Record(R"({"levels/a.tmj":{"done":true},"levels/b.tmj":{"done":true,"best":5}})"));
    Preferences& store = file.store;
    const std::vector<std::string> reordered = {"levels/new.tmj", "levels/b.tmj", "levels/c.tmj", "levels/a.tmj",
                                                "levels/d.tmj"};
    const LevelProgress progress(store, reordered);
    const std::vector<bool> done = {false, true, false, true, false}, open = {true, true, true, true, true};
    for (size_t i = 0; i < reordered.size(); ++i) {
        EXPECT_EQ(progress.Of(reordered[i]).done, done[i]) << reordered[i];
        EXPECT_EQ(progress.IsOpen(static_cast<int>(i)), open[i]) << reordered[i];
    }
    EXPECT_EQ(progress.Of("levels/b.tmj").best, 5);

    LogCapture log;
    const LevelProgress cut(store, {"levels/c.tmj", "levels/d.tmj", "levels/b.tmj"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a.tmj is no longer a level";
    EXPECT_FALSE(cut.IsOpen(1));
    EXPECT_TRUE(cut.IsOpen(2));
    EXPECT_FALSE(cut.IsOpen(3));
    EXPECT_FALSE(cut.IsOpen(-1));
}
