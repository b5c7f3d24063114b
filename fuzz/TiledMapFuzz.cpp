// A level map (.tmj) as a designer or a player might hand it over: read, turned into the level's
// template and built, as the catalogue loads a level.
#include "TiledFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartWithContent();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = "levels/fuzz.tmj";
    fuzz::WriteFile(engine::Content::Resolve(file), data, size);
    fuzz::Run([&] {
        const engine::TiledMap map = engine::TiledMap::Read(file);
        fuzz::BuildLevel(map, file);
    });
    return 0;
}
