#include "engine/scene/Content.h"

#include <algorithm>

#include "engine/scene/ContentError.h"
#include "engine/storage/JsonText.h"

namespace engine {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "content";
    return root;
}

// The content folder with its links resolved, worked out once per folder rather than at every path.
// Empty while the folder does not exist (a later call looks again).
const std::filesystem::path& CanonicalRoot() {
    static std::filesystem::path of, canonical;
    if (of != RootPath() || canonical.empty()) {
        std::error_code ec;
        canonical = std::filesystem::weakly_canonical(RootPath(), ec);
        if (ec || !std::filesystem::is_directory(canonical, ec)) canonical.clear();
        of = RootPath();
    }
    return canonical;
}

// True when `path` is `folder` or lies under it; both absolute and free of links.
bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;   // the trailing "" of a folder written with a final slash
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}
}  // namespace

void Content::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }
const std::filesystem::path& Content::Root() { return RootPath(); }

std::string Content::PathProblem(std::string_view relative) {
    const std::filesystem::path path(relative);
    if (path.empty()) return "is an empty path; content names a file relative to the content folder";
    if (path.has_root_path()) return "is an absolute path; content names files relative to the content folder";
    if (std::any_of(path.begin(), path.end(), [](const std::filesystem::path& part) { return part == ".."; }))
        return "steps up with '..'; content names files inside the content folder, from its top";
    // A link inside the folder may still lead anywhere: where the path ends up is what counts.
    const std::filesystem::path& root = CanonicalRoot();
    if (root.empty()) return "";   // no content folder to leave: reading the file will say it is missing
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::weakly_canonical(RootPath() / path, ec);
    if (!ec && !IsWithin(target, root)) return "leads out of the content folder through a link";
    return "";
}

std::filesystem::path Content::Resolve(std::string_view relative) {
    if (const std::string problem = PathProblem(relative); !problem.empty())
        throw ContentError(std::string(relative), "", "", problem);
    return RootPath() / std::filesystem::path(relative);
}

std::string Content::ReadText(std::string_view relative, const FileLimit& limit) {
    const std::string file(relative);
    const std::filesystem::path path = Resolve(relative);
    // A missing file says where it was looked for: the content folder may not be the one meant.
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        throw ContentError(file, "", "", "cannot be read from " + path.string() + ": there is no such file");
    std::string problem;
    std::optional<std::string> text = ReadFileText(path, limit, problem);
    if (!text) throw ContentError(file, "", "", problem);
    return std::move(*text);
}

nlohmann::json Content::ReadJson(std::string_view relative) {
    return ParseJson(ReadText(relative, JSON_FILE_LIMIT), std::string(relative));
}

nlohmann::json Content::ParseJson(const std::string& text, const std::string& file) {
    JsonProblem problem;
    std::optional<nlohmann::json> json = ParseJsonText(text, problem);
    if (json) return std::move(*json);
    // A syntax error's message says the line and column; the others say which value is at fault.
    if (problem.kind == JsonProblem::Kind::Syntax) throw ContentError(file, "", "", problem.message);
    throw ContentError(file, problem.Container(), problem.Member(), problem.message);
}

}  // namespace engine
