#include "core/LevelProgress.h"

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "engine/log/Log.h"
#include "engine/math/Limits.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/Preferences.h"

namespace tagalong {
namespace {

using Json = nlohmann::ordered_json;


// A best time is a run's game time, which the game counts up to a week.
constexpr engine::Range BEST_SECONDS = engine::limits::RUN_SECONDS;

std::optional<Json> ReadRecordText(const Json& value, std::vector<std::string>& dropped) {
    if (!value.is_string()) {
        dropped.push_back("the whole value " + value.dump() + " (not JSON text)");
        return std::nullopt;
    }
    engine::JsonProblem problem;
    std::optional<Json> parsed = engine::ParseOrderedJsonText(value.get_ref<const std::string&>(), problem);
    if (!parsed) {
        dropped.push_back("the whole value (" + problem.message + ")");
        return std::nullopt;
    }
    if (!parsed->is_object()) {
        dropped.push_back("the whole value (" + parsed->dump() + " is not an object)");
        return std::nullopt;
    }
    return parsed;
}

std::string JoinDropped(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace

LevelProgress::LevelProgress(engine::Preferences& store, std::vector<std::string> catalogue)
    : _store(store), _catalogue(std::move(catalogue)) {
    Read();
}

void LevelProgress::Read() {
    const Json& values = _store.Values();
    const auto saved = values.find(KEY);
    std::vector<std::string> dropped;
    std::optional<Json> levels = saved == values.end() ? std::nullopt : ReadRecordText(*saved, dropped);
    if (!levels) {
        // An older save (or an unreadable record): the levels finished so far are those below the
        // count, which only ever grew in catalogue order.
        const int completed = std::clamp(_store.GetInt(GameData::LAST_COMPLETED_LEVEL_INDEX_ID, 0), 0,
                                         static_cast<int>(_catalogue.size()));
        for (int i = 0; i < completed; ++i) _levels[_catalogue[static_cast<size_t>(i)]] = Json{{"done", true}};
    } else {
        for (auto& [file, record] : levels->items()) {
            if (std::find(_catalogue.begin(), _catalogue.end(), file) == _catalogue.end()) {
                dropped.push_back("'" + file + "' (no level of the catalogue)");
                continue;
            }
            if (!record.is_object() || !record.contains("done") || !record["done"].is_boolean()) {
                dropped.push_back("'" + file + "' " + record.dump() + " (not {\"done\":true or false})");
                continue;
            }
            if (const auto best = record.find("best"); best != record.end()) {
                if (!best->is_number() || !BEST_SECONDS.Contains(best->get<double>())) {
                    dropped.push_back("the best time " + best->dump() + " of '" + file + "' (not seconds " +
                                      BEST_SECONDS.Describe() + ")");
                    record.erase(best);
                }
            }
            _levels[file] = std::move(record);
        }
    }
    if (dropped.empty()) return;
    engine::Log::Warning(std::string("Saved '") + KEY + "': dropped " + JoinDropped(dropped) + "; the rest is kept");
    Save();
}

void LevelProgress::Save() const { _store.SetString(KEY, _levels.dump()); }

LevelRecord LevelProgress::Of(std::string_view file) const {
    LevelRecord out;
    const auto record = _levels.find(file);
    if (record == _levels.end()) return out;
    out.done = record->at("done").get<bool>();
    if (const auto best = record->find("best"); best != record->end()) out.best = best->get<double>();
    return out;
}

bool LevelProgress::IsOpen(int index) const {
    if (index < 0 || index >= static_cast<int>(_catalogue.size())) return false;
    // A finished level stays open when the catalogue moves it behind one not yet finished.
    return index == 0 || Of(_catalogue[static_cast<size_t>(index) - 1]).done || Of(_catalogue[static_cast<size_t>(index)]).done;
}

bool LevelProgress::RecordFinish(const std::string& file, std::optional<double> seconds) {
    if (std::find(_catalogue.begin(), _catalogue.end(), file) == _catalogue.end()) return false;
    Json& record = _levels[file];
    if (!record.is_object()) record = Json::object();
    record["done"] = true;
    bool newBest = false;
    if (seconds && BEST_SECONDS.Contains(*seconds)) {
        const double time = Rounded(*seconds);
        const auto best = record.find("best");
        newBest = best == record.end() || time < best->get<double>();
        if (newBest) record["best"] = time;
    }
    Save();
    return newBest;
}

double LevelProgress::Rounded(double seconds) { return std::round(seconds * 100) / 100; }

nlohmann::json ToTracePayload(const LevelFinish& finish) {
    auto time = [](const std::optional<double>& seconds) { return seconds ? nlohmann::json(*seconds) : nlohmann::json(); };
    return {{"index", finish.index},
            {"file", finish.file},
            {"seconds", time(finish.seconds)},
            {"best", time(finish.best)},
            {"newBest", finish.newBest}};
}

}  // namespace tagalong
