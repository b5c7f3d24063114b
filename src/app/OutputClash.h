#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace tagalong {

// A file or folder the command line names, with the words that name it in a message: "option
// '--prefs'", or "the preference file" when the platform chose it.
struct NamedPath {
    std::string named;
    std::filesystem::path path;
    bool mayLieInFolders = false;   // an output that may sit inside an input folder (the player's own saves)
};

// What is wrong when an output would replace an input or another output: the same file (one inode,
// or one canonical path for a file not made yet), or a file inside an input folder. "" when none
// does. Outputs that already exist as devices or FIFOs (/dev/null, a reader's pipe) replace nothing.
std::string FindOutputClash(const std::vector<NamedPath>& outputs, const std::vector<NamedPath>& inputs);

struct Options;
// The same for the files of a run: the trace, the screenshot, the recording, the preference file and
// the analytics file beside it, against the preferences, the input script, the content folder, the
// ads and analytics settings and the font. The preference and analytics files are the player's own
// and may be kept inside the content folder. `prefsFile` is the preference file the run saves to, ""
// for none.
std::string FindOutputClash(const Options& options, const std::filesystem::path& prefsFile);

}  // namespace tagalong
