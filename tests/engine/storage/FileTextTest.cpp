#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "../../support/TempFolder.h"
#include "engine/storage/FileText.h"

namespace {

using engine::FileLimit;
using engine::ReadFileText;

constexpr FileLimit TEN_BYTES{10, "a test file"};

// The limit is the most a file may hold: a file of exactly that many bytes is read whole.
TEST(FileText, AFileUpToTheLimitIsReadWholeAndOneByteMoreIsRefused) {
    TempFolder folder;
    struct Case {
        std::string text;
        std::optional<std::string> read;
        std::string problem;
    };
    // An empty file reads as an empty string, which is not the same as nullopt, the answer for a
    // refused file.
    const Case cases[] = {
        {"", std::string(), ""},
        {"0123456789", std::string("0123456789"), ""},
        {"0123456789A", std::nullopt, "holds 11 bytes, more than the 10 bytes a test file may hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts non-empty so that a successful read has to clear it: the first two cases expect
        // an empty problem.
        std::string problem = "left over";
        const auto file = folder.Write("file.txt", c.text);
        EXPECT_EQ(ReadFileText(file, TEN_BYTES, problem), c.read);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(engine::FileProblem(file, TEN_BYTES), c.problem);
    }
}

TEST(FileText, AMissingFileSaysWhy) {
    TempFolder folder;
    std::string problem;
    EXPECT_FALSE(ReadFileText(folder / "none.txt", TEN_BYTES, problem));
    EXPECT_EQ(problem, "cannot be opened: No such file or directory");
}

std::vector<std::string> LinesOf(engine::FileLines& file) {
    std::vector<std::string> lines;
    std::string line;
    while (file.Next(line)) lines.push_back(line);
    return lines;
}

// A script's line numbers are counted as std::getline splits its lines, so a file read a buffer at
// a time must split them the same, lines longer than the buffer too.
TEST(FileText, AFileReadALineAtATimeSplitsAsGetlineDoesAndRewinds) {
    TempFolder folder;
    const std::string longLine(200000, 'x');
    const std::string texts[] = {
        "", "\n", "one", "one\n", "one\ntwo", "one\n\n\ntwo\n\n", "a\r\nb\r\n", std::string("a\0b\nc", 5),
        longLine + "\n" + longLine, std::string(65535, 'y') + "\nz\n" + std::string(65536, 'w'),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        std::vector<std::string> expected;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) expected.push_back(line);
        engine::FileLines file(folder.Write("lines.txt", text), FileLimit{1 << 20, "a test file"});
        EXPECT_EQ(LinesOf(file), expected);
        file.Rewind();
        EXPECT_EQ(LinesOf(file), expected);
        EXPECT_EQ(file.Problem(), "");
    }
}

TEST(FileText, AFileReadALineAtATimeIsRefusedAsAWholeOneIs) {
    TempFolder folder;
    const std::filesystem::path files[] = {folder.Write("big.txt", "0123456789A"), folder / "none.txt", folder.Path(), "/dev/zero"};
    for (const std::filesystem::path& path : files) {
        SCOPED_TRACE(path);
        std::string problem;
        ASSERT_FALSE(ReadFileText(path, TEN_BYTES, problem));
        engine::FileLines file(path, TEN_BYTES);
        EXPECT_EQ(LinesOf(file), std::vector<std::string>{});
        EXPECT_EQ(file.Problem(), problem);
    }
    // A file that grows past the limit after it was opened stops there too.
    const auto growing = folder.Write("growing.txt", "0123456789");
    engine::FileLines file(growing, TEN_BYTES);
    folder.Write("growing.txt", "0123456789\nABCD");
    EXPECT_EQ(LinesOf(file), std::vector<std::string>{});
    EXPECT_EQ(file.Problem(), "holds 15 bytes, more than the 10 bytes a test file may hold");
}

}  // namespace
