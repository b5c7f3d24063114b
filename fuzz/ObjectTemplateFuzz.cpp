// An object template: a tree of objects whose components are the game's own, every one registered
// as the program registers them, so each component's fields are read. It may instance the game's
// templates and name its assets and sprites.
#include "FuzzSupport.h"
#include "engine/scene/ObjectTemplate.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartWithContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = "templates/objects/Fuzz.json";
    fuzz::WriteFile(engine::Content::Resolve(file), data, size);
    fuzz::Run([&] { const engine::ObjectTemplate t(engine::Content::ReadJson(file), file, fuzz::Loaded()); });
    return 0;
}
