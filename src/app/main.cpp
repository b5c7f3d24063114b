/*
 * Parses the command line, then reports an error, prints the usage text or runs the game, and
 * turns the outcome into the exit code.
 */
#include <cstdio>
#include <exception>

#include "app/GameRunner.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const tagalong::ParsedCommandLine parsed = tagalong::ParseCommandLine(argc, argv);
    // Checked before help, so a parse error wins over it.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tagalong: %s\n", parsed.error.c_str());
        return tagalong::EXIT_USAGE;
    }
    if (parsed.options.help) {
        std::fputs(tagalong::Usage().c_str(), stdout);
        return tagalong::EXIT_DONE;
    }
    try {
        return tagalong::GameRunner(parsed.options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tagalong: %s\n", e.what());
        return 1;
    }
}
