#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/storage/JsonText.h"

#if defined(__EMSCRIPTEN__)
namespace {

// A browser draws only when a script gives the page back, so a window run plays one frame per
// animation frame; headless runs (under node) play straight through as they do natively.
std::unique_ptr<tagalong::GameRunner> g_webRun;
bool g_webFirstFrame = true;

void EndWebRun(int status) {
    emscripten_cancel_main_loop();
    g_webRun.reset();
    std::exit(status);
}

void PlayWebFrame() {
    try {
        if (!g_webRun->Frame()) return EndWebRun(g_webRun->Finish());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tagalong: %s\n", e.what());
        return EndWebRun(1);
    }
    if (g_webFirstFrame) {
        g_webFirstFrame = false;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
}

}  // namespace
#endif

int main(int argc, char** argv) {
    const tagalong::ParsedCommandLine parsed = tagalong::ParseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tagalong: %s\n", parsed.error.c_str());
        return tagalong::EXIT_USAGE;
    }
    if (parsed.options.help) {
        std::fputs(tagalong::Usage().c_str(), stdout);
        return tagalong::EXIT_DONE;
    }
    try {
#if defined(__EMSCRIPTEN__)
        if (!parsed.options.headless) {
            g_webRun = std::make_unique<tagalong::GameRunner>(parsed.options);
            if (std::optional<int> status = g_webRun->Start()) return *status;
            emscripten_set_main_loop(PlayWebFrame, 0, true);
            return 0;
        }
#endif
        return tagalong::GameRunner(parsed.options).Run();
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "tagalong: %s\n", engine::JsonLibraryMessage(e.what()).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tagalong: %s\n", e.what());
        return 1;
    }
}
