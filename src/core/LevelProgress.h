#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Preferences;
}

namespace tagalong {

// What the save says of one level.
struct LevelRecord {
    bool done = false;
    std::optional<double> best;   // game seconds of the fastest finish played to the door
};

// A finish as it was saved: told on GameScreenEvents::LevelFinishSavedEvent once the save is made.
struct LevelFinish {
    int index = -1;                      // in the catalogue
    std::string file;                    // the level's content file, the key of its record
    std::optional<double> seconds;       // this run's time; none when the level was skipped
    std::optional<double> best;          // the level's best time now
    bool newBest = false;                // this run set `best`
};

// The trace's view: {"index":I,"file":"levels/level-01.tmj","seconds":12.34,"best":12.34,"newBest":true},
// times null when there are none.
nlohmann::json ToTracePayload(const LevelFinish& finish);

// Finished levels and best times, kept in the string preference "LevelProgress" as compact JSON
// keyed by each level's content file: {"levels/level-01.tmj":{"done":true,"best":12.34}}. Keyed by
// file, so a catalogue that drops or reorders levels opens nothing it should not.
//
// Made from the catalogue's files in order, it reads the store once. Saves from before the record
// existed have only LastCompletedLevelIndex: the levels below it read as finished, with no time,
// until the first finish writes the record. A record of a level the catalogue does not have, or
// with a value of the wrong type or range, is dropped with one warning for the lot and the rest
// saved back, so the next reader does not warn again. Fields the game does not know are kept.
class LevelProgress {
public:
    static constexpr const char* KEY = "LevelProgress";

    // The progress saved in `store` of the levels of `catalogue`.
    LevelProgress(engine::Preferences& store, std::vector<std::string> catalogue);

    LevelRecord Of(std::string_view file) const;
    // Level 1 is always open; every other one once the level before it is finished.
    bool IsOpen(int index) const;
    const std::vector<std::string>& Catalogue() const { return _catalogue; }

    // Marks the level finished and, when `seconds` beats its best, keeps them as the new best;
    // returns whether they did. One write of the preference, so inside a Preferences::Batch it
    // joins the batch's save. A file outside the catalogue is not recorded.
    bool RecordFinish(const std::string& file, std::optional<double> seconds);

    // Times are kept to the hundredth of a second.
    static double Rounded(double seconds);

private:
    void Read();
    void Save() const;

    engine::Preferences& _store;
    std::vector<std::string> _catalogue;
    nlohmann::ordered_json _levels = nlohmann::ordered_json::object();
};

}  // namespace tagalong
