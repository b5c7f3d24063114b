#pragma once
// What every fuzz target shares: a private copy of the content folder that inputs are written into,
// the game's types registered as the program registers them, and the rule of what counts as a
// finding. A reader's own error for bad input (a ContentError, an InputScriptError) is the expected
// answer; any other exception, a crash, a sanitizer report, a hang or a huge allocation is a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <typeinfo>

#include "app/RegisterTypes.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/Layers.h"

namespace fuzz {

namespace fs = std::filesystem;

// A folder of this process's own, under TAGALONG_FUZZ_WORK when set (scripts/fuzz.sh points it into
// the build folder and empties it after each target: fork mode's jobs end without exit handlers).
inline const fs::path& WorkFolder() {
    static const fs::path folder = [] {
        const char* parent = std::getenv("TAGALONG_FUZZ_WORK");
        fs::path f = (parent && *parent ? fs::path(parent) : fs::temp_directory_path()) /
                     ("tagalong-fuzz-" + std::to_string(::getpid()));
        fs::remove_all(f);
        fs::create_directories(f);
        std::atexit([] { std::error_code ec; fs::remove_all(WorkFolder(), ec); });
        return f;
    }();
    return folder;
}

// The game's content copied into the work folder and made the content root, with every component
// and asset type registered and the physics layers named, as a content check starts.
inline void StartWithContent() {
    engine::Log::SetEchoToStderr(false);   // the readers' warnings for bad input are expected
    const fs::path content = WorkFolder() / "content";
    fs::copy(TAGALONG_CONTENT_DIR, content, fs::copy_options::recursive);
    engine::Content::SetRoot(content);
    tagalong::RegisterTypes();
    engine::PhysicsSettings::Load();
    engine::Layers::Close();
}

// What the inputs of a run load the game's own templates, assets and sprites into, once.
inline engine::EngineContext& Loaded() {
    static engine::EngineContext content;
    return content;
}

inline void WriteFile(const fs::path& path, const uint8_t* data, size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out.flush()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Runs `read` on one input: the reader's own error types `Expected...` are fine, anything else
// thrown is reported and aborts, so that libFuzzer keeps the input.
template <class... Expected, class Read>
void Run(Read&& read) {
    try {
        try {
            read();
        } catch (const engine::ContentError&) {
        }
    } catch (const std::exception& e) {
        if (!(... || (dynamic_cast<const Expected*>(&e) != nullptr))) {
            std::fprintf(stderr, "fuzz: unexpected exception %s: %s\n", typeid(e).name(), e.what());
            std::abort();
        }
    } catch (...) {
        std::fprintf(stderr, "fuzz: unexpected exception of no std::exception type\n");
        std::abort();
    }
}

// A property the reader must keep broke: report it as a finding.
inline void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
