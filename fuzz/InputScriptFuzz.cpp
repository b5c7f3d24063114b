// An input script or a window session's recording, as --inputs reads it.
#include <sstream>

#include "FuzzSupport.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run<engine::InputScriptError>([&] {
        std::istringstream in{std::string(fuzz::Text(data, size))};
        const engine::InputScript script = engine::InputScript::Parse(in, "fuzz.jsonl");
        const std::vector<double>& times = script.frameTimes;
        for (size_t i = 1; i < times.size(); ++i) fuzz::Check(times[i - 1] <= times[i], "frame times go backwards");
    });
    return 0;
}
