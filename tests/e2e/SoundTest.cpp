// What the game plays, read from the trace of headless runs, and heard through SDL's disk driver in
// a window run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

struct Heard {
    std::vector<std::string> sounds, music;   // in order
};

Heard Listen(const std::string& trace) {
    Heard heard;
    for (const std::string& line : Lines(trace)) {
        const nlohmann::json j = nlohmann::json::parse(line);
        if (j["kind"] == "sound") heard.sounds.push_back(j["name"]);
        if (j["kind"] == "music") heard.music.push_back(j["name"]);
    }
    return heard;
}

// Every sound effect the content ships, by its trace name.
std::set<std::string> ShippedSounds() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(TAGALONG_CONTENT_DIR) / "audio/sfx")) names.insert(entry.path().stem());
    return names;
}

}  // namespace

// The automated player through the whole catalogue, skipping one level with a video, sets off
// every effect but the pause cues, and the chimes at the door rise with each character in.
TEST(Sound, EveryGameEventIsHeard) {
    TempFolder folder;
    const ProgramRun run = Tagalong({"--content", TAGALONG_CONTENT_DIR, "--headless", "--autoplay", "--autoplay-skip", "2", "--seconds", "400", "--trace", "-",
                                     "--prefs", (folder / "prefs.json").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const Heard heard = Listen(run.out);
    // The higher chimes need more bots than some catalogues have; the pause cues need a person.
    std::set<std::string> missing = ShippedSounds();
    for (const std::string& s : heard.sounds) missing.erase(s);
    for (const char* optional : {"door-enter-4", "door-enter-5", "door-enter-6", "door-enter-7", "door-enter-8", "pause", "resume"})
        missing.erase(optional);
    EXPECT_EQ(missing, std::set<std::string>{});
    EXPECT_EQ(heard.music, (std::vector<std::string>{"menu", "meadow"}));
    // Each group through the door: 1, 2, 3 ... then the one that resolves.
    int next = 1;
    for (const std::string& s : heard.sounds) {
        if (s == "door-enter-last") {
            next = 1;
        } else if (s.starts_with("door-enter-")) {
            EXPECT_EQ(s, "door-enter-" + std::to_string(next++));
        }
    }
}

TEST(Sound, EachThemeHasItsLevelTune) {
    for (const auto& [theme, tune] : std::map<std::string, std::string>{{"default", "meadow"}, {"first", "night"}}) {
        SCOPED_TRACE(theme);
        const ProgramRun run = Tagalong({"--content", TAGALONG_CONTENT_DIR, "--headless", "--level", "1", "--theme", theme, "--seconds", "0.5", "--trace", "-"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Listen(run.out).music, std::vector<std::string>{tune});
    }
}

TEST(Sound, PauseGoesDownAndResumeUp) {
    TempFolder folder;
    const fs::path script = folder.Write("inputs.jsonl", R"({"t":2.0,"press":"back"}
{"t":2.1,"release":"back"}
{"t":3.0,"press":"back"}
{"t":3.1,"release":"back"}
)");
    const ProgramRun run = Tagalong({"--content", TAGALONG_CONTENT_DIR, "--headless", "--level", "1", "--seconds", "4", "--inputs", script.string(), "--trace", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Listen(run.out).sounds, (std::vector<std::string>{"pause", "resume"}));
}

// A window run's mix as SDL's disk driver writes it: 16-bit stereo at 44.1 kHz, the format the
// game opens. Music and effects are heard; with both volumes at 0 every sample is 0.
TEST(Sound, AWindowRunWritesRealSoundAndSilenceWhenMuted) {
    struct Case {
        const char* name;
        const char* prefs;
        bool silent;
    };
    for (const Case& c : {Case{"default volumes", "{}", false}, Case{"muted", R"({"MusicVolume":0,"SoundVolume":0})", true}}) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path prefs = folder.Write("prefs.json", c.prefs);
        const fs::path mix = folder / "mix.raw";
        const ProgramRun run = RunShell("ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                                            mix.string() + "'",
                                        TAGALONG_BINARY, {"--content", TAGALONG_CONTENT_DIR, "--level", "1", "--autoplay", "--seconds", "2", "--prefs", prefs.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        std::ifstream in(mix, std::ios::binary);
        std::vector<int16_t> samples;
        for (int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
        ASSERT_GT(samples.size(), 44100u) << "less than half a second was mixed";
        double sum = 0;
        int peak = 0;
        for (int16_t s : samples) {
            sum += double(s) * s;
            peak = std::max(peak, std::abs(int(s)));
        }
        const double rms = std::sqrt(sum / double(samples.size()));
        if (c.silent) EXPECT_EQ(peak, 0);
        else EXPECT_GT(rms, 200) << "peak " << peak;
    }
}
