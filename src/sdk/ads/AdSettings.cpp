/*
 * Builds an AdSettings from JSON and refuses bad content with a ContentError. Load picks where the
 * text comes from and hands the parsed result to FromJson, which starts from the member
 * initialisers and reads field by field, the nested faults last. The path travels along the whole
 * way, so that each message can name the file.
 */
#include "sdk/ads/AdSettings.h"

#include <cmath>

#include "engine/math/Limits.h"
#include "engine/scene/Content.h"
#include "engine/scene/Fields.h"
#include "engine/storage/FileText.h"

namespace sdk::ads {
namespace {

void ReadSeconds(engine::Fields& fields, const char* name, double& out, double most) { fields.Read(name, out, {0, most}); }

}  // namespace

AdSettings AdSettings::FromJson(const nlohmann::json& json, const std::string& file) {
    // Comes before Fields is built on the value, so a top-level array or number is reported
    // against the file as a whole, with no object or field named.
    if (!json.is_object()) throw engine::ContentError(file, "", "", "expected an object of ad settings");
    engine::Fields fields(json, file, "");
    AdSettings s;
    ReadSeconds(fields, "initializationSeconds", s.initializationSeconds, 60);
    ReadSeconds(fields, "loadSeconds", s.loadSeconds, 60);
    ReadSeconds(fields, "displaySeconds", s.displaySeconds, 10);
    ReadSeconds(fields, "interstitialCloseSeconds", s.interstitialCloseSeconds, 60);
    ReadSeconds(fields, "rewardedVideoSeconds", s.rewardedVideoSeconds, 120);
    // The range given to ReadSeconds starts at 0, so 0 gets through it; this narrows the field,
    // refusing 0 and letting 0.5 stand. The other durations may be 0.
    if (s.rewardedVideoSeconds <= 0) fields.Fail("rewardedVideoSeconds", "a video lasts longer than 0 seconds");
    fields.Read("fillRate", s.fillRate, engine::limits::SHARE);
    // Without this object the faults keep their initialisers.
    if (const nlohmann::json* faults = fields.Raw("faults")) {
        if (!faults->is_object()) fields.Fail("faults", "expected an object of fault modes");
        engine::Fields f(*faults, file, "faults");
        f.Read("neverInitialize", s.faults.neverInitialize);
        f.Read("failNextLoads", s.faults.failNextLoads, engine::limits::COUNT);
        f.Read("failEveryDisplay", s.faults.failEveryDisplay);
        f.Read("closeBeforeReward", s.faults.closeBeforeReward);
        ReadSeconds(f, "callbackDelaySeconds", s.faults.callbackDelaySeconds, 60);
        f.CheckAllRead();
    }
    fields.CheckAllRead();
    return s;
}

AdSettings AdSettings::Load(const std::string& path, bool outsideContent) {
    if (!outsideContent) return FromJson(engine::Content::ReadJson(path), path);
    std::string problem;
    const std::optional<std::string> text = engine::ReadFileText(path, engine::JSON_FILE_LIMIT, problem);
    // The problem text continues the sentence after "it".
    if (!text) throw engine::ContentError(path, "", "", "cannot read the ad settings: it " + problem);
    return FromJson(engine::Content::ParseJson(*text, path), path);
}

}  // namespace sdk::ads
