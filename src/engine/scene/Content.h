#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The content folder: levels, templates, definition assets, sprites. Paths in content files are
// relative to it.
class Content {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    static std::filesystem::path Resolve(std::string_view relative);
    // Reads and parses a JSON content file; a missing or malformed file is a ContentError.
    static nlohmann::json ReadJson(std::string_view relative);
    // Parses the text of a JSON file; a malformed text is a ContentError naming `file` and, for a
    // bad value, the object and the field holding it.
    static nlohmann::json ParseJson(const std::string& text, const std::string& file);
};

}  // namespace engine
