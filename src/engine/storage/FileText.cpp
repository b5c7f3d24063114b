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
    // Without O_NONBLOCK, opening a pipe nobody writes to waits for ever.
    OpenFile(const std::filesystem::path& file, bool followLinks)
        : _fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW))),
          _error(errno) {}
    ~OpenFile() {
        if (_fd >= 0) ::close(_fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return _fd; }
    int Error() const { return _error; }   // of the open, when Fd() < 0

private:
    // Must stay declared before _error: members are initialised in declaration order, and errno
    // has to be read after the open.
    int _fd;
    int _error;
};

// Whole megabytes are written as such: a limit of 8388608 gives "8 MB", while 1500000 gives
// "1500000 bytes".
std::string TooLarge(std::uintmax_t bytes, const FileLimit& limit) {
    const std::string most = limit.bytes % MEGABYTE == 0 ? std::to_string(limit.bytes / MEGABYTE) + " MB"
                                                         : std::to_string(limit.bytes) + " bytes";
    return "holds " + std::to_string(bytes) + " bytes, more than the " + most + " " + limit.kind + " may hold";
}

FileReading Refused(FileRefusal refusal, std::string problem, int error = 0) {
    FileReading reading;
    reading.refusal = refusal;
    reading.error = error;
    reading.problem = std::move(problem);
    return reading;
}

FileReading Unreadable(const char* doing, int error) {
    return Refused(FileRefusal::Unreadable, std::string(doing) + std::strerror(error), error);
}

// Checks the open file itself, not the path, so that what is checked is what is read. `openError` is
// the open's errno when `fd` is -1.
FileReading CheckOpened(int fd, int openError, const FileLimit& limit) {
    if (fd < 0) {
        if (openError == ELOOP) return Refused(FileRefusal::NotRegular, "is a link, not a file");
        return Unreadable("cannot be opened: ", openError);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) return Unreadable("cannot be read: ", errno);
    if (S_ISDIR(info.st_mode)) return Refused(FileRefusal::NotRegular, "is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return Refused(FileRefusal::NotRegular, "is not a regular file (a device, a pipe or a socket)");
    if (static_cast<std::uintmax_t>(info.st_size) > limit.bytes)
        return Refused(FileRefusal::TooLarge, TooLarge(static_cast<std::uintmax_t>(info.st_size), limit));
    return {};
}

FileReading Check(const OpenFile& open, const FileLimit& limit) { return CheckOpened(open.Fd(), open.Error(), limit); }

}  // namespace

FileReading ReadFile(const std::filesystem::path& file, const FileLimit& limit, bool followLinks) {
    const OpenFile open(file, followLinks);
    FileReading reading = Check(open, limit);
    if (reading.refusal != FileRefusal::None) return reading;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(open.Fd(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so the read is tried again.
            if (errno == EINTR) continue;
            return Unreadable("cannot be read: ", errno);
        }
        text.append(buffer, static_cast<size_t>(n));
        // A file still growing while it is read stops at the limit too.
        if (text.size() > limit.bytes) return Refused(FileRefusal::TooLarge, TooLarge(text.size(), limit));
    }
    // Set even for an empty file, so an empty string means success and a missing value means
    // refusal.
    reading.text = std::move(text);
    return reading;
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file, const FileLimit& limit, std::string& problem) {
    FileReading reading = ReadFile(file, limit);
    // Overwritten on success too, which clears a message left from an earlier call.
    problem = std::move(reading.problem);
    return std::move(reading.text);
}

FileLines::FileLines(const std::filesystem::path& file, const FileLimit& limit)
    : _fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), _limit(limit) {
    _problem = CheckOpened(_fd, errno, limit).problem;
    if (_problem.empty()) _buffer.resize(65536);
}

FileLines::~FileLines() {
    if (_fd >= 0) ::close(_fd);
}

bool FileLines::Next(std::string& line) {
    line.clear();
    bool partial = false;   // a line begun in an earlier buffer
    for (;;) {
        if (_start == _end && !Fill()) return partial && _problem.empty();
        const char* begin = _buffer.data() + _start;
        const size_t left = _end - _start;
        if (const void* newline = std::memchr(begin, '\n', left)) {
            const size_t length = static_cast<size_t>(static_cast<const char*>(newline) - begin);
            line.append(begin, length);
            _start += length + 1;
            return true;
        }
        line.append(begin, left);
        partial = true;
        _start = _end;
    }
}

bool FileLines::Fill() {
    _start = _end = 0;
    if (!_problem.empty()) return false;
    for (;;) {
        const ssize_t n = ::read(_fd, _buffer.data(), _buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            _problem = Unreadable("cannot be read: ", errno).problem;
            return false;
        }
        if (n == 0) return false;
        _bytesRead += static_cast<std::uintmax_t>(n);
        // A file still growing while it is read stops at the limit too.
        if (_bytesRead > _limit.bytes) {
            _problem = TooLarge(_bytesRead, _limit);
            return false;
        }
        _end = static_cast<size_t>(n);
        return true;
    }
}

void FileLines::Rewind() {
    _start = _end = 0;
    _bytesRead = 0;
    if (_problem.empty() && ::lseek(_fd, 0, SEEK_SET) != 0) _problem = Unreadable("cannot be read: ", errno).problem;
}

std::string FileProblem(const std::filesystem::path& file, const FileLimit& limit) {
    const OpenFile open(file, true);
    return Check(open, limit).problem;
}

}  // namespace engine
