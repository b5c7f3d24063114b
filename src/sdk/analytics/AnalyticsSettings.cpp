#include "sdk/analytics/AnalyticsSettings.h"

#include <cmath>

#include "engine/scene/Content.h"
#include "engine/scene/Fields.h"
#include "engine/storage/FileText.h"

namespace sdk::analytics {

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& json, const std::string& file) {
    engine::Fields fields(json, file, "");
    AnalyticsSettings settings;
    // The default goes through its name and back, so a file without the field passes the same
    // lookup as one that spells out "Available".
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
        // Runs through the whole list even after a match, because the message below needs all the
        // names joined: "DefaultApp, SetCrashCollection, ...".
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
    std::string problem;
    const std::optional<std::string> text = engine::ReadFileText(file, engine::JSON_FILE_LIMIT, problem);
    // Thrown before any parsing, so a caller can tell this case from a ContentError.
    if (!text) throw Unreadable("cannot read '" + shownName + "': it " + problem);
    return FromJson(engine::Content::ParseJson(*text, shownName), shownName);
}

}  // namespace sdk::analytics
