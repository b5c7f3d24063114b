#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/FileText.h"

namespace engine {

// The content folder: levels, templates, definition assets, sprites. Paths in content files are
// relative to it and name only files inside it.
class Content {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The file a content path names; a path that is absolute, steps up with "..", or leads out of
    // the folder through a link is a ContentError naming the path.
    static std::filesystem::path Resolve(std::string_view relative);
    // Why a content path may not be used ("is an absolute path; ..."), "" when it names a place
    // inside the content folder. For readers that name the file, object and field holding the path.
    static std::string PathProblem(std::string_view relative);
    // The text of a content file of at most `limit`; a missing, oversized or irregular file (a
    // folder, a device, a pipe) is a ContentError naming it.
    static std::string ReadText(std::string_view relative, const FileLimit& limit);
    // Reads and parses a JSON content file; a missing or malformed file is a ContentError.
    static nlohmann::json ReadJson(std::string_view relative);
    // Parses the text of a JSON file; a malformed text is a ContentError naming `file` and, for a
    // bad value, the object and the field holding it.
    static nlohmann::json ParseJson(const std::string& text, const std::string& file);
};

}  // namespace engine
