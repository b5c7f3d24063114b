#pragma once
#include "app/Options.h"

namespace tagalong {

// Runs the game as the options say and returns the exit status: loads the boot scene, runs frames
// until the time is up (or the process is asked to stop), then delivers the application-quit callbacks.
class GameRunner {
public:
    static constexpr const char* BOOT_SCENE = "scenes/boot.json";

    explicit GameRunner(Options options) : _options(std::move(options)) {}
    int Run();

private:
    bool ConfigureAnalytics();   // false after saying what is wrong with --analytics

    Options _options;
};

}  // namespace tagalong
