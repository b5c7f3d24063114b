#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A file the program writes for the user (a trace, a screenshot, a recording). Its lines go to a
// temporary file made afresh beside it (FILE.tmp-XXXXXX, never through a link) and only a whole
// file is renamed into place by Commit, so a run that fails or is killed never leaves half a file
// where a good one was; a file meant to be followed while it grows is written at its path instead.
// What already stands at the path and is not a regular file, a device such as /dev/null or a FIFO a
// reader waits on, is written directly: there is nothing there to replace. A link at the path is
// replaced by the file, never written through.
class OutputFile {
public:
    // How the file reaches its path.
    enum class Mode {
        Whole,      // through the temporary file, when Commit finds it whole
        Followed,   // at the path from the first line, for a reader who follows it as it grows
    };
    // None, with `error` set to the reason ("Is a directory", "Permission denied"), when the file
    // cannot be made.
    static std::unique_ptr<OutputFile> Open(const std::filesystem::path& path, std::string& error, Mode mode = Mode::Whole);
    ~OutputFile();   // a file never committed is removed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* Stream() const { return _out; }
    const std::filesystem::path& Path() const { return _path; }
    // Flushes the lines to disk and puts the file in place. False, with `error` set to the reason,
    // when anything was lost (a full disk shows only here); the temporary file is removed then.
    bool Commit(std::string& error);
    // Closes and removes what was written, leaving the path as it was.
    void Abandon();

private:
    OutputFile(std::filesystem::path path, std::filesystem::path temp, std::FILE* out)
        : _path(std::move(path)), _temp(std::move(temp)), _out(out) {}

    std::filesystem::path _path;
    std::filesystem::path _temp;   // empty when written directly
    std::FILE* _out;
};

}  // namespace engine
