/*
 * Checks reading a whole file under a byte limit, and the text that gives the reason when the read
 * is refused or fails.
 */
#include <gtest/gtest.h>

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

}  // namespace
