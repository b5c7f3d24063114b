#pragma once
#include <memory>
#include <optional>

#include "app/Options.h"

namespace engine {
class Preferences;
class Scene;
}

namespace tagalong {

// Runs the game as the options say: Start loads the boot scene, each Frame plays one frame until
// the time is up (or the process or the window is asked to stop), and Finish delivers the
// application-quit callbacks and closes the outputs. Run drives the frames itself, paced for a
// window; a browser drives them from its animation frames instead.
class GameRunner {
public:
    static constexpr const char* BOOT_SCENE = "scenes/boot.json";

    explicit GameRunner(Options options);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    int Run();   // Start, Frame until it says no, Finish; the exit status

    // Nothing when the game is ready for its first frame; else the exit status of a run that ended
    // before it (a usage or content error, --check-content).
    std::optional<int> Start();
    // Plays one frame; false, with nothing played, once the run is over.
    bool Frame();
    // The exit status. Call once, after Start said the game is ready.
    int Finish();
    bool Windowed() const { return !_options.headless; }
    // The running game's scene; none before Start has built it or once its run is over.
    engine::Scene* GetScene() const;

private:
    struct Session;

    // False after saying what is wrong with --analytics; its events go beside the preference file.
    bool ConfigureAnalytics(const engine::Preferences& prefs);
    std::optional<int> Build();     // the scene and its systems; the same results as Start
    int CloseTrace(int status);     // a trace that lost lines makes a finished run a failed one

    Options _options;
    std::unique_ptr<Session> _session;
};

}  // namespace tagalong
