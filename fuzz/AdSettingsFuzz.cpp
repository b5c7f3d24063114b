// The stand-in ad SDK's settings file, as --ads names it.
#include "FuzzSupport.h"
#include "sdk/ads/AdSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::fs::path file = fuzz::WorkFolder() / "ads.json";
    fuzz::WriteFile(file, data, size);
    fuzz::Run([&] { sdk::ads::AdSettings::Load(file.string(), true); });
    return 0;
}
