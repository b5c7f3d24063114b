#include "engine/storage/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// The rename is durable only once the folder's entry is on disk too; a folder that cannot be synced
// still holds the file.
void SyncOutputFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const std::filesystem::path& path, std::string& error, Mode mode) {
    struct stat info {};
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        error = std::strerror(EISDIR);
        return nullptr;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        errno = 0;
        std::FILE* direct = std::fopen(path.c_str(), "wb");
        if (!direct) {
            error = std::strerror(errno);
            return nullptr;
        }
        return std::unique_ptr<OutputFile>(new OutputFile(path, {}, direct));
    }
    if (mode == Mode::Followed) {
        // A link at the path is replaced, as a rename would, not written through.
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) ::unlink(path.c_str());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        std::FILE* followed = fd < 0 ? nullptr : ::fdopen(fd, "wb");
        if (!followed) {
            error = std::strerror(errno);
            if (fd >= 0) ::close(fd);
            return nullptr;
        }
        return std::unique_ptr<OutputFile>(new OutputFile(path, {}, followed));
    }
    std::string pattern = path.string() + ".tmp-XXXXXX";
    const int fd = ::mkstemp(pattern.data());   // O_CREAT | O_EXCL: never a link, never someone's file
    if (fd < 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    ::fchmod(fd, 0644);
    std::FILE* out = ::fdopen(fd, "wb");
    if (!out) {
        error = std::strerror(errno);
        ::close(fd);
        ::unlink(pattern.c_str());
        return nullptr;
    }
    return std::unique_ptr<OutputFile>(new OutputFile(path, pattern, out));
}

OutputFile::~OutputFile() { Abandon(); }

void OutputFile::Abandon() {
    if (_out) std::fclose(_out);
    _out = nullptr;
    if (!_temp.empty()) ::unlink(_temp.c_str());
    _temp.clear();
}

bool OutputFile::Commit(std::string& error) {
    if (!_out) {
        error = "it was closed before it was whole";
        return false;
    }
    errno = 0;
    // A write that failed before leaves the stream's error flag, though the flush finds nothing left.
    bool whole = std::fflush(_out) == 0 && !std::ferror(_out);
    if (!whole && errno == 0) errno = EIO;
    // A device or a FIFO has nothing to sync.
    if (whole && !_temp.empty() && ::fsync(::fileno(_out)) != 0) whole = false;
    const int reason = errno;
    const bool closed = std::fclose(_out) == 0;
    _out = nullptr;
    if (!whole || !closed) {
        error = std::strerror(whole ? errno : reason);
        Abandon();
        return false;
    }
    if (_temp.empty()) return true;
    if (::rename(_temp.c_str(), _path.c_str()) != 0) {
        error = std::strerror(errno);
        Abandon();
        return false;
    }
    _temp.clear();
    SyncOutputFolder(_path.parent_path());
    return true;
}

}  // namespace engine
