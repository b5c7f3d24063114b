#include <gtest/gtest.h>

#include "engine/scene/NearestName.h"

using engine::NearestName;

TEST(NearestName, SuggestsTheTypeAMisspellingMeantAndNothingForAnotherWord) {
    const std::vector<std::string> types = {"Barrier", "Button", "Door", "DownMover", "Key", "LoopMover", "MoveY", "SpawnPoint"};
    const struct {
        const char* word;
        const char* meant;
    } cases[] = {
        {"Kee", "Key"},              // a changed letter
        {"key", "Key"},              // case alone
        {"Dor", "Door"},             // a letter left out
        {"Doors", "Door"},           // one too many
        {"Buttno", "Button"},        // two letters swapped count one
        {"Spawnpoint", "SpawnPoint"},
        {"LoopMovr", "LoopMover"},
        {"DownMovers", "DownMover"},
        {"Banana", ""},              // nothing near
        {"KeyDoor", ""},             // too far from either
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(NearestName(c.word, types), c.meant);
    }
    EXPECT_EQ(engine::DidYouMean("Kee", types), "; did you mean 'Key'?");
    EXPECT_EQ(engine::DidYouMean("Banana", types), "");
}
