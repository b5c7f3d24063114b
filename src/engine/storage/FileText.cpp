#include "engine/storage/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Closes the descriptor however the reading ends.
class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file)
        // Without O_NONBLOCK, opening a pipe nobody writes to waits for ever.
        : _fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (_fd >= 0) ::close(_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return _fd; }

private:
    int _fd;
};

std::string TooLarge(std::uintmax_t bytes, const FileLimit& limit) {
    const std::string most = limit.bytes % MEGABYTE == 0 ? std::to_string(limit.bytes / MEGABYTE) + " MB"
                                                         : std::to_string(limit.bytes) + " bytes";
    return "holds " + std::to_string(bytes) + " bytes, more than the " + most + " " + limit.kind + " may hold";
}

// Checks the open file itself, not the path, so that what is checked is what is read.
std::string Problem(const OpenFile& open, const FileLimit& limit) {
    if (open.Fd() < 0) return std::string("cannot be opened: ") + std::strerror(errno);
    struct stat info {};
    if (::fstat(open.Fd(), &info) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return "is a folder, not a file";
    if (!S_ISREG(info.st_mode)) return "is not a regular file (a device, a pipe or a socket)";
    if (static_cast<std::uintmax_t>(info.st_size) > limit.bytes)
        return TooLarge(static_cast<std::uintmax_t>(info.st_size), limit);
    return "";
}

}  // namespace

std::optional<std::string> ReadFileText(const std::filesystem::path& file, const FileLimit& limit, std::string& problem) {
    const OpenFile open(file);
    problem = Problem(open, limit);
    if (!problem.empty()) return std::nullopt;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(open.Fd(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            problem = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
        // A file still growing while it is read stops at the limit too.
        if (text.size() > limit.bytes) {
            problem = TooLarge(text.size(), limit);
            return std::nullopt;
        }
    }
    return text;
}

std::string FileProblem(const std::filesystem::path& file, const FileLimit& limit) {
    const OpenFile open(file);
    return Problem(open, limit);
}

}  // namespace engine
