#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

std::string QuotedPath(const std::filesystem::path& p) {
    std::string quoted(1, '\'');   // appended piecewise: g++ 12 misreports "'" + s + "'" under -O2
    quoted += p.string();
    quoted += '\'';
    return quoted;
}

bool WriteWhole(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename is durable only once the folder's entry is on disk too.
bool SyncFolderEntry(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

AtomicWrite WriteFileAtomically(const std::filesystem::path& file, const std::filesystem::path& temp, const std::string& text,
                                std::string& problem) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = QuotedPath(temp) + ": " + ErrnoText();
        return AtomicWrite::Failed;
    }
    bool written = WriteWhole(fd, text) && ::fsync(fd) == 0;
    std::string error = written ? "" : ErrnoText();
    if (::close(fd) != 0 && written) {
        written = false;
        error = ErrnoText();
    }
    if (!written) {
        problem = QuotedPath(temp) + ": " + error;
        ::unlink(temp.c_str());
        return AtomicWrite::Failed;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        problem = ErrnoText();
        ::unlink(temp.c_str());
        return AtomicWrite::Failed;
    }
#if defined(__EMSCRIPTEN__)
    // A browser keeps files in memory; the page copies them to its lasting storage.
    EM_ASM({ if (Module.onFileSaved) Module.onFileSaved(); });
#endif
    return SyncFolderEntry(folder) ? AtomicWrite::Written : AtomicWrite::WrittenFolderNotSynced;
}

}  // namespace engine
