#include "sdk/analytics/EventsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace sdk::analytics {

EventsFile::~EventsFile() { Close(); }

EventsFile::EventsFile(EventsFile&& other) noexcept
    : _file(std::move(other._file)), _maxBytes(other._maxBytes), _bytes(other._bytes), _out(std::exchange(other._out, nullptr)),
      _failed(other._failed) {
    other._file.clear();
}

EventsFile& EventsFile::operator=(EventsFile&& other) noexcept {
    if (this != &other) {
        Close();
        _file = std::move(other._file);
        other._file.clear();
        _maxBytes = other._maxBytes;
        _bytes = other._bytes;
        _out = std::exchange(other._out, nullptr);
        _failed = other._failed;
    }
    return *this;
}

void EventsFile::Close() {
    if (_out) std::fclose(_out);
    _out = nullptr;
}

void EventsFile::GiveUp(const char* reason) {
    _failed = true;
    Close();
    engine::Log::Warning("Analytics events cannot be written to '" + _file.string() + "': " + reason +
                         "; this run keeps none");
}

bool EventsFile::OpenFile() {
    errno = 0;
    // Never waits on a FIFO, never writes into a device found at the name nor where a link leads.
    const int fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        GiveUp(errno == ELOOP ? "it is a symbolic link; events are kept only in a file of their own" : std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        GiveUp("it is not a regular file");
        return false;
    }
    _out = ::fdopen(fd, "ab");
    if (!_out) {
        ::close(fd);
        GiveUp("cannot open it");
        return false;
    }
    _bytes = info.st_size;
    return true;
}

// The older events go to FILE.1; a link or anything else already there is removed, never followed.
bool EventsFile::Rotate() {
    Close();
    std::filesystem::path older = _file;
    older += ROTATED_SUFFIX;
    if (::rename(_file.c_str(), older.c_str()) != 0) {
        GiveUp(std::strerror(errno));
        return false;
    }
    return OpenFile();
}

void EventsFile::Append(double t, std::string_view event) {
    if (_file.empty() || _failed) return;
    if (!_out && !OpenFile()) return;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", t);
    const std::string line = std::string("{\"t\":") + time + ",\"event\":" +
                             nlohmann::json(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "}\n";
    if (_bytes > 0 && _bytes + static_cast<long long>(line.size()) > _maxBytes && !Rotate()) return;
    errno = 0;
    // Flushed at once: a crash must not lose the events logged before it.
    if (std::fwrite(line.data(), 1, line.size(), _out) != line.size() || std::fflush(_out) != 0)
        return GiveUp(errno ? std::strerror(errno) : "write failed");
    _bytes += static_cast<long long>(line.size());
}

}  // namespace sdk::analytics
