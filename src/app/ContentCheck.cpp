#include "app/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/Options.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/gui/Strings.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Layers.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/TiledLevel.h"
#include "sdk/ads/AdSettings.h"
#include "sdk/analytics/AnalyticsSettings.h"

namespace tagalong {
namespace {

namespace fs = std::filesystem;

// Templates are trees of objects; definition assets carry a "type"; the physics, ad and analytics
// settings have their own readers; the rest (sprites, animators, settings read by their own readers)
// are checked by whatever loads them.
bool IsTemplateFolder(const std::string& path) {
    return path.starts_with("templates/") || path.starts_with("scenes/") || path.starts_with("levels/");
}

std::vector<std::string> EveryContentFile() {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(engine::Content::Root(), ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string relative = it->path().lexically_relative(engine::Content::Root()).generic_string();
        const std::string extension = it->path().extension().string();
        if (extension == ".tmj" || extension == ".tmx" || (relative.starts_with("levels/") && TiledLevel::IsTiledExport(relative)) ||
            (extension == ".json" && (IsTemplateFolder(relative) || relative.starts_with("defs/") ||
                                                             relative.starts_with("settings/") ||
                                                             relative.starts_with(std::string(engine::Strings::FOLDER) + "/") ||
                                                             relative == sdk::analytics::AnalyticsSettings::FILE)))
            files.push_back(relative);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A path as given on the command line: one inside the content folder is made relative to it.
std::string ContentRelative(const std::string& given) {
    std::error_code ec;
    if (fs::exists(given, ec)) {
        // Both sides are made canonical, so links and ".." parts do not hide that a file lies
        // inside the root. With the root at content, content/defs/a.json becomes defs/a.json.
        const fs::path relative = fs::weakly_canonical(given, ec).lexically_relative(fs::weakly_canonical(engine::Content::Root(), ec));
        if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    }
    // A path that does not exist from the working directory, or lies outside the root, stays as
    // given, which lets defs/a.json be named directly.
    return given;
}

// A table holds texts, and the same keys as the English one.
void CheckStringsTable(engine::EngineContext& content, const std::string& file) {
    engine::Strings& strings = engine::Strings::Of(content);
    strings.Load();
    const std::string language = fs::path(file).stem().string();
    const std::vector<std::string> keys = strings.Keys(language);
    const std::vector<std::string> english = strings.Keys(engine::Strings::FALLBACK_LANGUAGE);
    for (const std::string& key : english)
        if (!std::binary_search(keys.begin(), keys.end(), key))
            throw engine::ContentError(file, "", key, "missing: strings/en.json has this key");
    for (const std::string& key : keys)
        if (!std::binary_search(english.begin(), english.end(), key))
            throw engine::ContentError(file, "", key, "strings/en.json lacks this key: every language has the same keys");
}

void Check(engine::EngineContext& content, const std::string& file) {
    if (file.ends_with(".tmj") || file.ends_with(".tmx") || TiledLevel::IsTiledExport(file) ||
        (file.ends_with(".json") && IsTemplateFolder(file))) {
        content.Templates().Load(file);
        return;
    }
    if (file == engine::PhysicsSettings::FILE) return;   // read before every check
    if (file.starts_with(std::string(engine::Strings::FOLDER) + "/")) {
        CheckStringsTable(content, file);
        return;
    }
    if (file == sdk::ads::AdSettings::FILE) {
        sdk::ads::AdSettings::Load(file, false);
        return;
    }
    if (file == sdk::analytics::AnalyticsSettings::FILE) {
        sdk::analytics::AnalyticsSettings::FromJson(engine::Content::ReadJson(file), file);
        return;
    }
    if (file.ends_with(".tsj") || file.ends_with(".tsx")) throw engine::ContentError(file, "", "", "a tileset is checked through the maps that use it");
    if (file.ends_with(".tj") || file.ends_with(".tx"))
        throw engine::ContentError(file, "", "", "an object template is checked through the maps that use it");
    content.Assets().LoadAny(file);
}

// An error text may span lines, and the report keeps one line per problem.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

int CheckContent(engine::EngineContext& content, const std::vector<std::string>& named, std::FILE* out) {
    int problems = 0;
    try {
        engine::PhysicsSettings::Load();   // names the layers templates refer to
        engine::Layers::Close();
    } catch (const engine::ContentError& e) {
        std::fprintf(out, "%s\n", OneLine(e.what()).c_str());
        return EXIT_CONTENT;
    }
    std::vector<std::string> files;
    for (const std::string& f : named) files.push_back(ContentRelative(f));
    if (files.empty()) files = EveryContentFile();
    // A broken file that many others use is one problem, said once.
    std::set<std::string> said;
    for (const std::string& file : files) {
        try {
            Check(content, file);
            // Loading reads a tune's pages and headers; the check decodes it through.
            engine::AudioLibrary::DecodeAllMusic(content);
        } catch (const engine::ContentError& e) {
            if (!said.insert(OneLine(e.what())).second) continue;
            std::fprintf(out, "%s\n", OneLine(e.what()).c_str());
            ++problems;
        }
    }
    if (problems == 0) std::fprintf(out, "content: %zu files checked, no problems\n", files.size());
    return problems == 0 ? EXIT_DONE : EXIT_CONTENT;
}

}  // namespace tagalong
