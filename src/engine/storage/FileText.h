#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The most the game reads of one file of a kind. Nothing made for a phone game comes near these
// (a level is tens of kilobytes, a sprite sheet a few hundred); a file past its limit was not made
// for the game, and reading it would only run the device out of memory.
struct FileLimit {
    std::uintmax_t bytes;
    const char* kind;   // for the message: "a JSON content file"
};

inline constexpr std::uintmax_t MEGABYTE = 1024 * 1024;
// Templates, definition assets, maps, tilesets, settings and configuration.
inline constexpr FileLimit JSON_FILE_LIMIT{8 * MEGABYTE, "a JSON content file"};
inline constexpr FileLimit IMAGE_FILE_LIMIT{32 * MEGABYTE, "an image"};
inline constexpr FileLimit FONT_FILE_LIMIT{32 * MEGABYTE, "a font"};
inline constexpr FileLimit INPUT_SCRIPT_FILE_LIMIT{64 * MEGABYTE, "an input script"};   // about ten hours of recording

// The whole text of `file`. Only a regular file within the limit is read: a folder, a device or a
// pipe (/dev/zero never ends, a pipe may never open) and a file past the limit are refused before a
// byte is read. On refusal `problem` says why, for a person: "is a folder, not a file", "is not a
// regular file (a device, a pipe or a socket)", "holds 9437184 bytes, more than the 8 MB a JSON
// content file may hold", "cannot be opened: No such file or directory".
std::optional<std::string> ReadFileText(const std::filesystem::path& file, const FileLimit& limit, std::string& problem);

// Why a file was not read, for a reader that answers each case its own way (the preference store
// keeps an oversized file aside but leaves anything else alone).
enum class FileRefusal { None, NotRegular, TooLarge, Unreadable };

struct FileReading {
    std::optional<std::string> text;
    FileRefusal refusal = FileRefusal::None;
    int error = 0;         // errno, when Unreadable
    std::string problem;   // as ReadFileText says it
};

// ReadFileText with the reason kept apart. `followLinks` false refuses a link at the path itself as
// not a regular file (a save would replace the link, not what it leads to).
FileReading ReadFile(const std::filesystem::path& file, const FileLimit& limit, bool followLinks = true);

// A file read a line at a time with ReadFile's checks, so that a long file is never held whole: at
// most one line and a buffer of it are.
class FileLines {
public:
    FileLines(const std::filesystem::path& file, const FileLimit& limit);
    ~FileLines();
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;

    // Why the file was refused, or why the reading stopped early, as ReadFileText says it; "" while
    // all is well.
    const std::string& Problem() const { return _problem; }
    // The next line, without its '\n', as std::getline splits them: a last line without a newline
    // still counts, and a newline at the very end starts none. False at the end or on a problem.
    bool Next(std::string& line);
    void Rewind();   // back to the first line, for a reader that counts before it reads

private:
    bool Fill();

    int _fd = -1;
    FileLimit _limit;
    std::string _problem;
    std::vector<char> _buffer;
    size_t _start = 0, _end = 0;   // the part of the buffer not yet handed out
    std::uintmax_t _bytesRead = 0;
};

// The same checks without reading, for a reader that opens the file itself (fonts); "" when fine.
std::string FileProblem(const std::filesystem::path& file, const FileLimit& limit);

}  // namespace engine
