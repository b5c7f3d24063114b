// The stand-in analytics SDK's settings file, as --analytics names it.
#include "FuzzSupport.h"
#include "sdk/analytics/AnalyticsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::fs::path file = fuzz::WorkFolder() / "analytics.json";
    fuzz::WriteFile(file, data, size);
    fuzz::Run([&] { sdk::analytics::AnalyticsSettings::Load(file, "analytics.json"); });
    return 0;
}
