// The dust, the squash and stretch, the key's burst and the door's frames and glow only draw: the
// whole catalogue played by the automated player leaves the same trace with them as without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

const std::set<std::string> DECORATIONS = {"DustPuffs", "SquashStretch", "KeySparkle", "DoorLook"};

// Drops the decorations from an object and its children; returns how many there were.
int Strip(nlohmann::json& object) {
    int dropped = 0;
    if (object.contains("components")) {
        auto& components = object["components"];
        for (auto it = components.begin(); it != components.end();)
            if (DECORATIONS.count(it->value("type", ""))) {
                it = components.erase(it);
                ++dropped;
            } else {
                ++it;
            }
    }
    if (object.contains("children"))
        for (auto& child : object["children"]) dropped += Strip(child);
    return dropped;
}

}  // namespace

TEST(Decorations, LeaveTheTraceOfTheCatalogueAsItWasInEachTheme) {
    const int count = CatalogueSize();
    ASSERT_GT(count, 0);
    TempFolder folder;
    const std::filesystem::path plain = folder / "content";
    std::filesystem::copy(TAGALONG_CONTENT_DIR, plain, std::filesystem::copy_options::recursive);
    int dropped = 0;
    for (const char* file : {"templates/characters/player.json", "templates/characters/pip.json",
                             "templates/characters/moss.json", "templates/characters/ember.json",
                             "templates/objects/Key.json", "templates/objects/Door.json"}) {
        nlohmann::json object = nlohmann::json::parse(ReadText(plain / file));
        const int fromFile = Strip(object);
        EXPECT_GT(fromFile, 0) << file << " has its decorations";
        dropped += fromFile;
        folder.Write(std::string("content/") + file, object.dump(2));
    }
    EXPECT_EQ(dropped, 4 * 2 + 2);

    for (const char* theme : {"default", "first"}) {
        SCOPED_TRACE(theme);
        std::string traces[2];
        for (int run = 0; run < 2; ++run) {
            const std::string content = run == 0 ? std::string(TAGALONG_CONTENT_DIR) : plain.string();
            const std::string prefs = (folder / (std::string(theme) + std::to_string(run) + ".json")).string();
            const ProgramRun played = Tagalong({"--headless", "--autoplay", "--content", content, "--theme", theme, "--seed", "5",
                                                "--seconds", std::to_string(40 * count), "--prefs", prefs, "--trace", "-"});
            ASSERT_EQ(played.status, 0) << played.err;
            EXPECT_EQ(played.err, "");
            traces[run] = played.out;
        }
        EXPECT_NE(traces[0].find("\"AllKeysClaimedEvent\""), std::string::npos);
        EXPECT_NE(traces[0].find("\"land\""), std::string::npos) << "the run has landings to raise dust";
        EXPECT_EQ(traces[0], traces[1]);
    }
}
