// The benchmark program. Without options it runs the Google Benchmark microbenchmarks; with
// `--table` it runs every side-by-side comparison, each in a process of its own (the game's
// managers live once per process), and prints the figures with their goals; `--smoke` makes every
// comparison tiny, to show that the program runs, not to measure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Interleaved.h"

namespace bench {
int RunPhysicsCase(int characters, bool smoke);
int RunPhysicsFingerprint(int characters, int frames);
int RunDrawCase(bool smoke);
int RunAudioCase(bool smoke);
int RunCatalogueCase(bool smoke);
int RunLevelsCase(bool smoke);

// Writes the line that Collect parses, so a name must have no spaces and at most 255 characters.
// Values keep six significant digits. The flush sends each figure down the pipe at once, so it is
// not lost if the process dies later.
void Report(const char* name, double value) {
    std::printf("%s %.6g\n", name, value);
    std::fflush(stdout);
}

namespace {

std::string Self() {
    char path[4096];
    // readlink does not end the text with a zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string("tagalong_bench");
}

// Runs `command` and adds the "name value" lines it prints to `figures`.
bool Collect(const std::string& command, std::map<std::string, double>& figures) {
    // Only standard output is read; the child's error messages still go where this process's own
    // do.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        char name[256];
        double value;
        // Lines that do not start with a word and a number are skipped, and a repeated name keeps
        // its last value. "draw.ratio 0.65" stores 0.65 under "draw.ratio".
        if (std::sscanf(line, "%255s %lf", name, &value) == 2) figures[name] = value;
    }
    // Waits for the command to end. The value is a wait status rather than an exit code, so an
    // exit with 1 shows up as 256.
    const int status = pclose(pipe);
    if (status != 0) std::fprintf(stderr, "bench: '%s' failed (status %d)\n", command.c_str(), status);
    return status == 0;
}

// The outcome of one spawned program: wall time from before the fork, peak memory, and whether it
// exited with 0. If the fork or the wait fails, everything keeps its default.
struct Run {
    double seconds = 0;
    double maxRssMb = 0;
    bool ok = false;
};

// Starts a program with its output thrown away and waits for it to end. A window's graphics
// drivers keep memory to the end, so a sanitizer build leaves it out of the leak check.
Run Spawn(const std::vector<std::string>& args, bool window = false) {
    // The pointers refer to the strings in `args`, which outlive the call; execv wants the list
    // ended by a null.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        // Set in the child only, so this process keeps its own environment.
        if (window) setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and output buffers
        // inherited from the parent, and 127 makes the run count as failed.
        _exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage would give the largest of all
    // children waited for so far.
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Linux gives ru_maxrss in kilobytes.
        run.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024;
        // A program ended by a signal has no exit status and counts as failed.
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return run;
}

// The bare start-up: SDL's video, a window with a renderer as the game asks for one, one frame.
int BareFirstFrame() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    // Tries an accelerated renderer first and falls back to software, so the frame can also be
    // drawn where no accelerated one is available.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 156, 219, 242, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

std::string Fixed(double v, int decimals) {
    char text[64];
    // The star takes the number of decimals from the argument. The buffer limits the text to 63
    // characters.
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Prints one line of the table in fixed column widths. The goal is only text: nothing here
// compares a figure with it.
void Row(const std::string& figure, const std::string& game, const std::string& bare, const std::string& result,
         const std::string& goal) {
    std::printf("| %-46s | %12s | %12s | %10s | %-26s |\n", figure.c_str(), game.c_str(), bare.c_str(), result.c_str(),
                goal.c_str());
}

int Table(bool smoke) {
    const std::string self = Self();
    const std::string smokeFlag = smoke ? " --smoke" : "";
    std::map<std::string, double> f;
    bool ok = true;
    const std::vector<int> sizes = smoke ? std::vector<int>{10} : std::vector<int>{10, 100, 1000};
    for (int n : sizes) ok &= Collect(self + " --case physics " + std::to_string(n) + smokeFlag, f);
    ok &= Collect(self + " --case draw" + smokeFlag, f);
    ok &= Collect(self + " --case audio" + smokeFlag, f);
    ok &= Collect(self + " --case catalogue" + smokeFlag, f);
    ok &= Collect(self + " --case levels" + smokeFlag, f);

    // Start-up, interleaved: the game to its start screen's first frame, then the bare program.
    const std::string prefs = "/tmp/tagalong-bench-prefs-" + std::to_string(getpid()) + ".json";
    std::vector<double> gameStart, bareStart, cStart;
    const int starts = smoke ? 1 : 15;
    for (int i = 0; i < starts; ++i) {
        const Run g = Spawn({TAGALONG_BINARY, "--seconds", "0.001", "--width", "1280", "--height", "720", "--prefs", prefs,
                             "--content", TAGALONG_CONTENT_DIR},
                            true);
        const Run b = Spawn({self, "--bare-first-frame"}, true);
        const Run c = Spawn({BARE_FIRST_FRAME_BINARY}, true);
        ok &= g.ok && b.ok && c.ok;
        gameStart.push_back(g.seconds);
        bareStart.push_back(b.seconds);
        cStart.push_back(c.seconds);
    }
    // The real program over the whole catalogue, with the game's own roster.
    const double playSeconds = smoke ? 5 : std::ceil(f["catalogue.game_seconds"]) + 30;
    const Run played = Spawn({TAGALONG_BINARY, "--headless", "--autoplay", "--seconds", Fixed(playSeconds, 0), "--prefs",
                              prefs, "--content", TAGALONG_CONTENT_DIR});
    ok &= played.ok;
    std::remove(prefs.c_str());
    const double gameStartMs = Median(gameStart) * 1e3, bareStartMs = Median(bareStart) * 1e3,
                 cStartMs = Median(cStart) * 1e3;

    std::printf("%s\n", smoke ? "Tagalong benchmarks (smoke run: tiny sizes, figures mean nothing)" : "Tagalong benchmarks");
    Row("figure", "game", "bare", "result", "goal");
    std::printf("|%s|%s|%s|%s|%s|\n", std::string(48, '-').c_str(), std::string(14, '-').c_str(),
                std::string(14, '-').c_str(), std::string(12, '-').c_str(), std::string(28, '-').c_str());
    for (int n : sizes) {
        const std::string k = "physics." + std::to_string(n) + ".";
        Row("physics step, " + std::to_string(n) + " characters (us), ratio", Fixed(f[k + "game_us"], 1),
            Fixed(f[k + "bare_us"], 1), Fixed(f[k + "ratio"], 2), n >= 1000 ? "<= 1.2" : "<= 1.0");
    }
    if (!smoke) {
        const double g = std::log10(f["physics.1000.game_us"] / f["physics.100.game_us"]);
        const double b = std::log10(f["physics.1000.bare_us"] / f["physics.100.bare_us"]);
        Row("growth exponent 100 -> 1000", Fixed(g, 2), Fixed(b, 2), Fixed(g, 2), "<= 1.1");
    }
    for (int n : sizes) {
        const std::string k = "physics." + std::to_string(n) + ".";
        Row("queries per character per step, " + std::to_string(n), Fixed(f[k + "game_queries_per_character"], 2),
            Fixed(f[k + "bare_queries_per_character"], 0), "", "");
    }
    Row("frame, busiest level + HUD, 1920x1080 (ms)", Fixed(f["draw.game_ms"], 2), Fixed(f["draw.bare_ms"], 2),
        Fixed(f["draw.ratio"], 2), "<= 0.5");
    Row("  textures drawn; bare pixels differing", Fixed(f["draw.textures_drawn"], 0), "",
        Fixed(100 * f["draw.pixels_differing_share"], 2) + "%", "0% (same picture)");
    Row("  the same drawn from the kept backdrop", f["draw.backdrop_used"] > 0 ? "used" : "not used", "",
        Fixed(100 * f["draw.backdrop_pixels_differing_share"], 2) + "%", "0% (same picture)");
    Row("frame against the pre-stretched replay (ms)", Fixed(f["draw.stretched_game_ms"], 2),
        Fixed(f["draw.stretched_ms"], 2), Fixed(f["draw.stretched_ratio"], 2), "<= 0.8");
    Row("  pre-stretched pixels differing", "", "", Fixed(100 * f["draw.stretched_pixels_differing_share"], 2) + "%",
        "");
    Row("  stretched copies kept (count; KB)", Fixed(f["draw.scaled_copies"], 0), Fixed(f["draw.scaled_copies_kb"], 0), "",
        "<= 8192 KB");
    Row("frame, busiest level + HUD, audio on/off (ms)", Fixed(f["audio.on_ms"], 2), Fixed(f["audio.off_ms"], 2),
        Fixed(f["audio.ratio"], 2), "<= 1.05");
    Row("  effects started a frame; sounding (of 16)", Fixed(f["audio.sounds_per_frame"], 0),
        Fixed(f["audio.effects_sounding"], 1), "", "");
    Row("  music gain; buffers mixed a second, audible", Fixed(f["audio.music_gain"], 2),
        Fixed(f["audio.buffers_per_second"], 1), Fixed(100 * f["audio.audible_share"], 1) + "%", "1; 43 (real time); 100%");
    Row("headless catalogue, 10 bots (game s / wall s)", Fixed(f["catalogue.game_speed"], 0),
        Fixed(f["catalogue.bare_speed"], 0), Fixed(f["catalogue.speed_ratio"], 2), ">= 0.9 of bare");
    Row("  levels finished by the automated player", Fixed(f["catalogue.levels_finished"], 0), "",
        Fixed(f["catalogue.levels_finished"], 0) + " of " + Fixed(f["catalogue.levels"], 0), "all");
    Row("open level screen, " + Fixed(f["levels.pictures"], 0) + " pictures / menu (ms)", Fixed(f["levels.open_ms"], 2),
        Fixed(f["levels.menu_ms"], 2), Fixed(f["levels.ratio"], 2), "<= 2.0");
    Row("  first opening, cells and pictures made (ms)", Fixed(f["levels.first_open_ms"], 2),
        Fixed(f["levels.menu_first_ms"], 2), Fixed(f["levels.first_ratio"], 2), "");
    Row("start to first frame (ms)", Fixed(gameStartMs, 1), Fixed(bareStartMs, 1), Fixed(gameStartMs / bareStartMs, 2),
        "<= 1.5");
    Row("start to first frame, SDL program in C (ms)", Fixed(gameStartMs, 1), Fixed(cStartMs, 1),
        Fixed(gameStartMs / cStartMs, 2), "<= 1.5");
    Row("peak RSS, catalogue, tagalong --headless (MB)", Fixed(played.maxRssMb, 1), "", Fixed(played.maxRssMb, 1), "< 32");
    Row("peak RSS, catalogue, 10 bots + bare (MB)", Fixed(f["catalogue.peak_rss_mb"], 1), "",
        Fixed(f["catalogue.peak_rss_mb"], 1), "< 32");
    const double growth = f["catalogue.rss_first_level_mb"] > 0
                              ? 100 * (f["catalogue.rss_last_level_mb"] / f["catalogue.rss_first_level_mb"] - 1)
                              : 0;
    Row("RSS growth, level 1 -> " + Fixed(f["catalogue.levels"], 0) + " (MB)", Fixed(f["catalogue.rss_last_level_mb"], 1),
        Fixed(f["catalogue.rss_first_level_mb"], 1), Fixed(growth, 1) + "%", "<= 10%");
    for (int n : sizes) {
        const std::string k = "physics." + std::to_string(n) + ".";
        Row("allocations per physics step, " + std::to_string(n), Fixed(f[k + "allocs_per_step"], 2), "",
            Fixed(f[k + "allocs_per_step"], 2), "0");
    }
    Row("allocations per frame, drawing", Fixed(f["draw.allocs_per_frame"], 2), "", Fixed(f["draw.allocs_per_frame"], 2), "0");
    Row("allocations per frame, drawing, audio on/off", Fixed(f["audio.on_allocs_per_frame"], 2),
        Fixed(f["audio.off_allocs_per_frame"], 2), Fixed(f["audio.on_allocs_per_frame"], 2), "0");
    Row("  SDL's own allocations per frame, on/off", Fixed(f["audio.on_sdl_allocs_per_frame"], 2),
        Fixed(f["audio.off_sdl_allocs_per_frame"], 2), "", "");
    Row("allocations per frame, catalogue levels", Fixed(f["catalogue.allocs_per_frame"], 2), "",
        Fixed(f["catalogue.allocs_per_frame"], 2), "0");
    Row("  but the finish frames; per finish frame", Fixed(f["catalogue.allocs_per_frame_but_finish"], 2),
        Fixed(f["catalogue.allocs_per_finish_frame"], 0), "", "");
    if (!ok) std::printf("some measurements failed: see the messages above\n");
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    bool smoke = false, table = false;
    for (int i = 1; i < argc; ++i) smoke |= std::strcmp(argv[i], "--smoke") == 0, table |= std::strcmp(argv[i], "--table") == 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--case") != 0) continue;
        const std::string which = argv[i + 1];
        if (which == "physics" && i + 2 < argc) return bench::RunPhysicsCase(std::atoi(argv[i + 2]), smoke);
        if (which == "fingerprint" && i + 2 < argc)
            return bench::RunPhysicsFingerprint(std::atoi(argv[i + 2]), i + 3 < argc ? std::atoi(argv[i + 3]) : 600);
        if (which == "draw") return bench::RunDrawCase(smoke);
        if (which == "audio") return bench::RunAudioCase(smoke);
        if (which == "catalogue") return bench::RunCatalogueCase(smoke);
        if (which == "levels") return bench::RunLevelsCase(smoke);
        std::fprintf(stderr, "unknown case '%s'\n", which.c_str());
        return 2;
    }
    if (argc > 1 && std::strcmp(argv[1], "--bare-first-frame") == 0) return bench::BareFirstFrame();
    if (table || smoke) return bench::Table(smoke);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
