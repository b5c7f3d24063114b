#include "game/GhostRun.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FileText.h"
#include "engine/storage/JsonText.h"

namespace tagalong {
namespace {

// Millimetre precision keeps a minute's run near 20 KB.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000) / 1000; }

}  // namespace

std::optional<engine::Vec2> GhostRun::At(long steps) const {
    if (steps < 0 || points.empty()) return std::nullopt;
    const long index = steps / STEPS_PER_POINT;
    if (static_cast<size_t>(index) >= points.size()) return std::nullopt;
    if (static_cast<size_t>(index) + 1 == points.size()) return points.back();
    const float f = static_cast<float>(steps % STEPS_PER_POINT) / STEPS_PER_POINT;
    const engine::Vec2 a = points[static_cast<size_t>(index)], b = points[static_cast<size_t>(index) + 1];
    return engine::Vec2{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

std::string GhostRun::ToJson() const {
    nlohmann::json path = nlohmann::json::array();
    for (const engine::Vec2& p : points) path.push_back({Rounded(p.x), Rounded(p.y)});
    return nlohmann::json{{"level", level}, {"seconds", seconds}, {"stepsPerPoint", STEPS_PER_POINT}, {"points", path}}.dump();
}

std::optional<GhostRun> GhostRun::FromJson(const std::string& text, const std::string& forLevel, std::string& problem) {
    engine::JsonProblem json;
    const std::optional<nlohmann::json> value = engine::ParseJsonText(text, json);
    if (!value || !value->is_object()) {
        problem = "is not a JSON object";
        return std::nullopt;
    }
    const nlohmann::json& v = *value;
    if (!v.contains("level") || v["level"] != forLevel) {
        problem = "is not a run of " + forLevel;
        return std::nullopt;
    }
    if (!v.contains("seconds") || !v["seconds"].is_number() || !std::isfinite(v["seconds"].get<double>()) || v["seconds"] < 0) {
        problem = "has no time of 0 or more";
        return std::nullopt;
    }
    if (!v.contains("stepsPerPoint") || v["stepsPerPoint"] != STEPS_PER_POINT || !v.contains("points") || !v["points"].is_array() ||
        v["points"].size() > MAX_POINTS) {
        problem = "has no list of points this game reads";
        return std::nullopt;
    }
    GhostRun run;
    run.level = forLevel;
    run.seconds = v["seconds"].get<double>();
    run.points.reserve(v["points"].size());
    for (const nlohmann::json& p : v["points"]) {
        const bool pair = p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number();
        const double x = pair ? p[0].get<double>() : NAN, y = pair ? p[1].get<double>() : NAN;
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6) {
            problem = "has a point that is not [x, y] within the world";
            return std::nullopt;
        }
        run.points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    return run;
}

std::filesystem::path GhostRun::FileFor(const std::filesystem::path& folder, const std::string& level) {
    return folder / (std::filesystem::path(level).stem().string() + ".json");
}

std::optional<GhostRun> GhostRun::Load(const std::filesystem::path& file, const std::string& level, std::string& problem) {
    const engine::FileLimit limit{MAX_FILE_BYTES, "a best run"};
    const std::optional<std::string> text = engine::ReadFileText(file, limit, problem);
    if (!text) return std::nullopt;
    return FromJson(*text, level, problem);
}

bool GhostRun::Save(const std::filesystem::path& file, std::string& problem) const {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return engine::WriteFileAtomically(file, temp, ToJson(), problem) != engine::AtomicWrite::Failed;
}

}  // namespace tagalong
