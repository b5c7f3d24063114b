// A designer's typo in a character definition stops the game before play, with one line and status 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

// The shipped content with the player's run speed written as 1e26 instead of 35.
void CopyContentWithRunSpeed(const TempFolder& folder, const std::string& runSpeed) {
    // The whole tree is copied so that the edit never reaches the shipped files.
    fs::copy(TAGALONG_CONTENT_DIR, folder / "content", fs::copy_options::recursive);
    const fs::path movement = folder / "content/defs/characters/movement.json";
    std::string text = ReadText(movement);
    const std::string shipped = "\"RunSpeed\": 35";
    const size_t at = text.find(shipped);
    // If the text is not found, replace() would throw on npos; this stops the helper first and
    // shows what the file holds.
    ASSERT_NE(at, std::string::npos) << "the shipped movement settings changed: " << text;
    text.replace(at, shipped.size(), "\"RunSpeed\": " + runSpeed);
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the program reads it.
    std::ofstream(movement, std::ios::binary) << text;
}

}  // namespace

TEST(OutOfRangeContent, ARunSpeedOf1e26StopsTheGameWithStatus3AndOneLine) {
    TempFolder folder;
    CopyContentWithRunSpeed(folder, "1e26");
    const std::string content = (folder / "content").string(), prefs = (folder / "prefs.json").string();
    // The number appears as 1e+26 although the file says 1e26.
    const std::string problem = "defs/characters/movement.json: field 'RunSpeed': 1e+26 is out of range (0 to 1000)";

    const ProgramRun run = Tagalong({"--headless", "--seconds", "1", "--content", content, "--prefs", prefs});
    EXPECT_EQ(run.status, 3);
    // The chain of references is spelled out from the boot scene inwards to the faulty field.
    // Index 5 counts from 0, so moving the theme manager within the boot scene's list changes this
    // text.
    EXPECT_EQ(run.err,
              "tagalong: scenes/boot.json: object 'Boot': field 'objectToInstantiate[5]': "
              "templates/managers/ThemeManager.json: object 'ThemeManager': field 'ThemeDefs[0]': "
              "defs/themes/default/theme.json: field 'PlayerController': templates/characters/player.json: object "
              "'Player': field 'PlatformControllerSettings': " + problem + "\n");
    EXPECT_FALSE(fs::exists(prefs)) << "nothing was played, so nothing is saved";

    // Checked by itself, the file is reached through no other, so the same problem is expected
    // without the chain and without the program's name in front.
    const ProgramRun check = Tagalong({"--check-content", "defs/characters/movement.json", "--content", content});
    EXPECT_EQ(check.status, 3);
    // Joining both streams leaves open which one carries the line, but allows no other output.
    EXPECT_EQ(check.out + check.err, problem + "\n");
}
