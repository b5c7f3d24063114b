// A definition asset (a file with a "type": character settings, themes, animators, sprite sheets,
// level settings). Each input is loaded fresh, into a context of its own.
#include "FuzzSupport.h"
#include "engine/scene/EngineContext.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartWithContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = "defs/fuzz.json";
    fuzz::WriteFile(engine::Content::Resolve(file), data, size);
    engine::EngineContext content;
    fuzz::Run([&] { content.Assets().LoadAny(file); });
    return 0;
}
