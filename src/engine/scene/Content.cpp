#include "engine/scene/Content.h"

#include <fstream>
#include <sstream>

#include "engine/scene/ContentError.h"
#include "engine/storage/JsonText.h"

namespace engine {
namespace {
std::filesystem::path& RootPath() {
    static std::filesystem::path root = "content";
    return root;
}
}  // namespace

void Content::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }
const std::filesystem::path& Content::Root() { return RootPath(); }

std::filesystem::path Content::Resolve(std::string_view relative) { return RootPath() / std::filesystem::path(relative); }

nlohmann::json Content::ReadJson(std::string_view relative) {
    const std::string file(relative);
    std::ifstream in(Resolve(relative), std::ios::binary);
    if (!in) throw ContentError(file, "", "", "cannot be read from " + Resolve(relative).string());
    std::stringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), file);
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
