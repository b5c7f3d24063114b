// The preference file of saved progress, whatever is found in it. Beyond not crashing, the store
// must lose nothing: a file it reads survives the next save with every value it keeps, and a file it
// cannot use, or one with a value of the wrong type, is kept aside byte for byte.
#include "FuzzSupport.h"
#include "engine/storage/Preferences.h"

namespace {

std::string ReadAll(const fuzz::fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);   // a corrupt file is reported as a warning, as it should be
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::fs::path folder = fuzz::WorkFolder() / "prefs";
    const fuzz::fs::path file = folder / engine::Preferences::FILE_NAME;
    fuzz::fs::remove_all(folder);
    fuzz::WriteFile(file, data, size);

    fuzz::Run([&] {
        engine::Preferences prefs(file);
        const nlohmann::ordered_json found = prefs.Values();
        for (const auto& [key, value] : found.items()) {
            prefs.GetInt(key, -1);
            prefs.GetString(key, "none");
        }
        const bool keptAside = !fuzz::fs::exists(file);
        if (keptAside) {
            fuzz::Check(found.empty(), "a file kept aside as corrupt left values in the store");
            fuzz::Check(ReadAll(folder / "prefs.json.corrupt-1") == fuzz::Text(data, size),
                        "the file kept aside is not the file that was found");
        }
        // A value of the wrong type is dropped only once the file as it was is kept aside.
        if (prefs.Values() != found)
            fuzz::Check(ReadAll(folder / "prefs.json.corrupt-1") == fuzz::Text(data, size),
                        "a value was dropped without a copy of the file it came from");
        nlohmann::ordered_json expected = prefs.Values();
        fuzz::Check(prefs.SetInt("FuzzProgress", 7), "a save after reading the file failed");
        expected["FuzzProgress"] = 7;
        const engine::Preferences reopened(file);
        fuzz::Check(reopened.Values() == expected, "the saved file does not hold what the store held");
    });
    return 0;
}
