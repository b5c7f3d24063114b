#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace tagalong {

// The player's way through a level on its best run: a point every few physics steps from the
// level's load, and the run's time. Kept as a small JSON file per level beside the preferences.
struct GhostRun {
    static constexpr int STEPS_PER_POINT = 5;          // a point every 0.1 s
    static constexpr size_t MAX_POINTS = 18000;         // half an hour of play
    static constexpr std::uintmax_t MAX_FILE_BYTES = 4 * 1024 * 1024;

    std::string level;                                  // the level's content file
    double seconds = 0;                                 // from the load to everyone in the door
    std::vector<engine::Vec2> points;

    // Where the run was `steps` physics steps after its level's load, between its points; none
    // past its last point.
    std::optional<engine::Vec2> At(long steps) const;

    std::string ToJson() const;
    // A run read back; none, with `problem` saying why, when the text is not one of the level's.
    static std::optional<GhostRun> FromJson(const std::string& text, const std::string& level, std::string& problem);

    // The file of a level's run in `folder`: "levels/level-01.tmj" is "level-01.json".
    static std::filesystem::path FileFor(const std::filesystem::path& folder, const std::string& level);
    static std::optional<GhostRun> Load(const std::filesystem::path& file, const std::string& level, std::string& problem);
    bool Save(const std::filesystem::path& file, std::string& problem) const;   // replaced atomically
};

}  // namespace tagalong
