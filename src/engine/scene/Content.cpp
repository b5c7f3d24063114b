#include "engine/scene/Content.h"

#include <fstream>
#include <sstream>

#include "engine/scene/ContentError.h"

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
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file, "", "", std::string("is not valid JSON: ") + e.what());
    }
}

}  // namespace engine
