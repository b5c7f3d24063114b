// The README's example command lines, run as a reader would run them from the repository's top
// folder, so that the README cannot drift from what the program does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRun.h"

namespace {

constexpr const char* PROGRAM = "build/release/tagalong";

const std::filesystem::path& Repository() {
    static const std::filesystem::path top = std::filesystem::path(TAGALONG_SOURCE_DIR).parent_path();
    return top;
}

// Every command of the README's shell blocks that starts the program, continuation lines joined,
// as its words.
std::vector<std::vector<std::string>> ReadmeCommands() {
    std::ifstream in(Repository() / "README.md");
    std::vector<std::vector<std::string>> commands;
    bool inShell = false;
    std::string command;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("```", 0) == 0) {
            inShell = !inShell && line == "```sh";
            continue;
        }
        if (!inShell) continue;
        if (command.empty() && line.rfind(std::string(PROGRAM) + " ", 0) != 0) continue;
        const bool continues = !line.empty() && line.back() == '\\';
        command += (continues ? line.substr(0, line.size() - 1) : line) + " ";
        if (continues) continue;
        std::istringstream words(command);
        commands.emplace_back();
        for (std::string word; words >> word;) commands.back().push_back(word);
        command.clear();
    }
    return commands;
}

// The value after `option`, or "".
std::string ValueOf(const std::vector<std::string>& words, const std::string& option) {
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i] == option) return words[i + 1];
    return "";
}

bool IsJsonLines(const std::string& text) {
    const auto lines = Lines(text);
    if (lines.empty()) return false;
    for (const auto& line : lines)
        if (!nlohmann::json::accept(line)) return false;
    return true;
}

}  // namespace

TEST(ReadmeExamples, EveryExampleRunsAsWrittenAndWritesWhatItNames) {
    const auto commands = ReadmeCommands();
    ASSERT_FALSE(commands.empty()) << "no example command lines found in README.md";
    for (const auto& words : commands) {
        std::string written;
        for (const auto& w : words) written += w + " ";
        SCOPED_TRACE(written);
        for (const auto& w : words) ASSERT_EQ(w.find_first_of("'\"$`|;&<>"), std::string::npos) << "plain words only";

        // A folder that looks like the repository's top, so that outputs land outside it; the
        // platform's preference folder is inside it too.
        TempFolder top;
        for (const char* entry : {"content", "docs"})
            std::filesystem::create_directory_symlink(Repository() / entry, top / entry);
        const std::string home = top.Path().string();
        const ProgramRun run =
            RunShell("cd '" + home + "' && HOME='" + home + "' XDG_DATA_HOME='" + home + "'", TAGALONG_BINARY,
                     std::vector<std::string>(words.begin() + 1, words.end()));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");

        if (words.size() == 2 && words[1] == "--help") {
            EXPECT_NE(run.out.find("--inputs FILE"), std::string::npos);
        }
        if (const std::string trace = ValueOf(words, "--trace"); !trace.empty()) {
            EXPECT_TRUE(IsJsonLines(trace == "-" ? run.out : ReadText(top / trace))) << trace;
        }
        if (const std::string shot = ValueOf(words, "--screenshot"); !shot.empty()) {
            EXPECT_EQ(ReadText(top / shot).substr(1, 3), "PNG") << shot;
        }
    }
}
