#include "sdk/analytics/AnalyticsSettings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/scene/Content.h"
#include "engine/scene/Fields.h"

namespace sdk::analytics {

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& json, const std::string& file) {
    engine::Fields fields(json, file, "");
    AnalyticsSettings settings;
    std::string status = NameOf(settings.dependencyStatus);
    fields.Read("dependencyStatus", status);
    if (const auto named = DependencyStatusNamed(status)) settings.dependencyStatus = *named;
    else fields.Fail("dependencyStatus", "expected one of Available, Missing, Outdated, Disabled, Updating, Failed, not '" +
                                             status + "'");
    fields.Read("checkSeconds", settings.checkSeconds, {0, MAX_CHECK_SECONDS});
    fields.Read("failingCall", settings.failingCall);
    if (!settings.failingCall.empty()) {
        bool known = false;
        std::string calls;
        for (const char* call : FAILABLE_CALLS) {
            known = known || settings.failingCall == call;
            calls += (calls.empty() ? "" : ", ") + std::string(call);
        }
        if (!known) fields.Fail("failingCall", "expected \"\" or one of " + calls + ", not '" + settings.failingCall + "'");
    }
    fields.CheckAllRead();
    return settings;
}

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file, const std::string& shownName) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) throw Unreadable("cannot read '" + shownName + "': it is a folder");
    // A device or a pipe never ends (/dev/zero): settings are a file.
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        throw Unreadable("cannot read '" + shownName + "': it is not a regular file");
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Unreadable("cannot read '" + shownName + "': " + (errno ? std::strerror(errno) : "cannot open it"));
    std::stringstream text;
    text << in.rdbuf();
    return FromJson(engine::Content::ParseJson(text.str(), shownName), shownName);
}

}  // namespace sdk::analytics
