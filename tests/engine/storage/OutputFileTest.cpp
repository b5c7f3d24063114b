#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../../support/PrivateMounts.h"
#include "../../support/TempFolder.h"
#include "engine/storage/OutputFile.h"

namespace {

namespace fs = std::filesystem;

// The names in `folder`, to see that no temporary file is left.
std::string Names(const fs::path& folder) {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder)) names += entry.path().filename().string() + " ";
    return names;
}

bool WriteText(engine::OutputFile& file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file.Stream()) == text.size();
}

}  // namespace

// Until it is committed the old file stands whole; a file given up leaves nothing behind.
TEST(OutputFile, TheOldFileStandsUntilTheNewOneIsWholeAndAnAbandonedOneLeavesNothing) {
    TempFolder folder;
    const fs::path path = folder.Write("trace.jsonl", "the good one\n");
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "abandoned");
        std::string error;
        {
            const auto file = engine::OutputFile::Open(path, error);
            ASSERT_TRUE(file) << error;
            ASSERT_TRUE(WriteText(*file, "half of"));
            std::fflush(file->Stream());
            EXPECT_EQ(ReadText(path), "the good one\n");
            if (commit) {
                ASSERT_TRUE(WriteText(*file, " a new one\n"));
                EXPECT_TRUE(file->Commit(error)) << error;
            }
        }
        EXPECT_EQ(ReadText(path), commit ? "half of a new one\n" : "the good one\n");
        EXPECT_EQ(Names(folder.Path()), "trace.jsonl ");
    }
}

// A link at the path is replaced, never written through; a device is written as it is.
TEST(OutputFile, ALinkIsReplacedAFolderRefusedAndADeviceWrittenDirectly) {
    TempFolder folder;
    const fs::path elsewhere = folder.Write("elsewhere/keep.txt", "not the game's");
    fs::create_symlink(elsewhere, folder / "shot.png");
    std::string error;
    auto linked = engine::OutputFile::Open(folder / "shot.png", error);
    ASSERT_TRUE(linked && WriteText(*linked, "picture") && linked->Commit(error)) << error;
    EXPECT_EQ(fs::symlink_status(folder / "shot.png").type(), fs::file_type::regular);
    EXPECT_EQ(ReadText(folder / "shot.png"), "picture");
    EXPECT_EQ(ReadText(elsewhere), "not the game's");

    EXPECT_FALSE(engine::OutputFile::Open(folder / "elsewhere", error));
    EXPECT_EQ(error, "Is a directory");
    EXPECT_FALSE(engine::OutputFile::Open(folder / "missing/trace.jsonl", error));
    EXPECT_EQ(error, "No such file or directory");

    auto null = engine::OutputFile::Open("/dev/null", error);
    ASSERT_TRUE(null && WriteText(*null, "gone")) << error;
    EXPECT_TRUE(null->Commit(error)) << error;
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

// A disk that fills up while the file is written: the failure is told, and the old file is kept.
TEST(OutputFile, AFullDiskFailsTheCommitAndKeepsTheOldFile) {
    TempFolder disk;
    EXPECT_WITH_PRIVATE_MOUNTS(WithPrivateMounts([&]() -> std::string {
        if (std::string problem = MountTmpfs(disk.Path(), 64 * 1024); !problem.empty()) return problem;
        const fs::path path = disk.Write("trace.jsonl", "the good one\n");
        std::string error;
        auto file = engine::OutputFile::Open(path, error);
        if (!file) return "not opened: " + error;
        WriteText(*file, std::string(128 * 1024, 'x'));   // fails part way: the commit must know
        if (file->Commit(error)) return "a file past the disk's size was committed";
        if (error.empty()) return "no reason given";
        if (ReadText(path) != "the good one\n") return "the old file was harmed";
        return Names(disk.Path()) == "trace.jsonl " ? "" : "left behind: " + Names(disk.Path());
    }));
}
