// A definition asset (a file with a "type": character settings, themes, animators, sprite sheets,
// level settings). Each input is loaded fresh: the asset library and the templates its assets may
// name are emptied after it.
#include "FuzzSupport.h"
#include "engine/scene/Asset.h"
#include "engine/scene/ObjectTemplate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartWithContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = "defs/fuzz.json";
    fuzz::WriteFile(engine::Content::Resolve(file), data, size);
    fuzz::Run([&] { engine::AssetLibrary::LoadAny(file); });
    engine::ObjectTemplate::ClearLoaded();
    engine::AssetLibrary::Clear();
    return 0;
}
