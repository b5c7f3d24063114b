#include "app/OutputClash.h"

#include <sys/stat.h>

#include "app/Options.h"
#include "engine/log/Excerpt.h"
#include "sdk/analytics/EventsFile.h"

namespace tagalong {
namespace {

namespace fs = std::filesystem;

struct Located {
    const NamedPath* what = nullptr;
    bool exists = false;
    struct stat info {};
    fs::path canonical;   // of the path as far as it exists, the rest as written
};

Located Locate(const NamedPath& p) {
    Located l;
    l.what = &p;
    l.exists = ::stat(p.path.c_str(), &l.info) == 0;
    std::error_code ec;
    l.canonical = fs::weakly_canonical(fs::absolute(p.path, ec), ec);
    if (ec) l.canonical = fs::absolute(p.path, ec).lexically_normal();
    return l;
}

bool SameFile(const Located& a, const Located& b) {
    if (a.exists && b.exists) return a.info.st_dev == b.info.st_dev && a.info.st_ino == b.info.st_ino;
    return a.canonical == b.canonical;
}

bool Inside(const Located& file, const Located& folder) {
    const fs::path relative = file.canonical.lexically_relative(folder.canonical);
    return !relative.empty() && *relative.begin() != "..";
}

bool ReplacesNothing(const Located& output) { return output.exists && (S_ISCHR(output.info.st_mode) || S_ISFIFO(output.info.st_mode)); }

std::string Shown(const fs::path& p) { return "'" + engine::Excerpt(p.string()) + "'"; }

}  // namespace

std::string FindOutputClash(const std::vector<NamedPath>& outputs, const std::vector<NamedPath>& inputs) {
    std::vector<Located> out, in;
    for (const NamedPath& o : outputs) out.push_back(Locate(o));
    for (const NamedPath& i : inputs) in.push_back(Locate(i));
    for (size_t a = 0; a < out.size(); ++a) {
        if (ReplacesNothing(out[a])) continue;
        for (const Located& input : in) {
            if (input.what->path == out[a].what->path && input.what->named == out[a].what->named) continue;   // itself
            const bool folder = input.exists && S_ISDIR(input.info.st_mode);
            if (folder ? !out[a].what->mayLieInFolders && Inside(out[a], input) : SameFile(out[a], input))
                return out[a].what->named + " names " + Shown(out[a].what->path) + (folder ? ", inside the folder of " : ", the same file as ") +
                       input.what->named + "; an output never replaces an input";
        }
        for (size_t b = a + 1; b < out.size(); ++b)
            if (SameFile(out[a], out[b]))
                return out[a].what->named + " and " + out[b].what->named + " both name " + Shown(out[a].what->path) +
                       "; one output would replace the other";
    }
    return {};
}

std::string FindOutputClash(const Options& o, const std::filesystem::path& prefsFile) {
    std::vector<NamedPath> outputs, inputs;
    auto option = [](const char* name) { return std::string("option '") + name + "'"; };
    if (!o.trace.empty() && o.trace != "-") outputs.push_back({option("--trace"), o.trace});
    if (!o.screenshot.empty()) outputs.push_back({option("--screenshot"), o.screenshot});
    if (!o.record.empty()) outputs.push_back({option("--record"), o.record});
    if (!prefsFile.empty()) {
        const std::string prefs = o.prefs.empty() ? "the preference file" : option("--prefs");
        outputs.push_back({prefs, prefsFile, true});   // every save replaces it
        inputs.push_back({prefs, prefsFile});
        outputs.push_back({"the analytics file beside " + prefs, prefsFile.parent_path() / sdk::analytics::EventsFile::FILE_NAME, true});
    }
    if (!o.inputs.empty()) inputs.push_back({option("--inputs"), o.inputs});
    inputs.push_back({option("--content"), o.content});
    if (!o.ads.empty()) inputs.push_back({option("--ads"), o.ads});
    if (!o.analytics.empty()) inputs.push_back({option("--analytics"), o.analytics});
    if (!o.font.empty()) inputs.push_back({option("--font"), o.font});
    return FindOutputClash(outputs, inputs);
}

}  // namespace tagalong
