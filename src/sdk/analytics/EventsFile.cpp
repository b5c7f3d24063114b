/*
 * Appends events to a file as JSON lines, opening it on the first event and flushing after each
 * one. The first failure goes through GiveUp, which closes the stream, logs one warning and turns
 * later calls into no-ops. An object owns its stream alone: moving hands it over and the
 * destructor closes it.
 */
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
    : _file(std::move(other._file)), _out(std::exchange(other._out, nullptr)), _failed(other._failed) {
    // A moved-from path has an unspecified value; cleared, it makes Append on the old object
    // return at once.
    other._file.clear();
}

EventsFile& EventsFile::operator=(EventsFile&& other) noexcept {
    if (this != &other) {
        // The stream held so far has to be closed before its pointer is overwritten, or it would
        // leak.
        Close();
        _file = std::move(other._file);
        other._file.clear();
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

void EventsFile::Append(double t, std::string_view event) {
    if (_file.empty() || _failed) return;
    errno = 0;
    if (!_out) {
        // Never waits on a FIFO nor writes into a device found at the name.
        const int fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) return GiveUp(std::strerror(errno));
        struct stat info {};
        // Asks about the descriptor already open rather than the name, so what is checked is what
        // gets written.
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return GiveUp("it is not a regular file");
        }
        // On success the stream owns the descriptor and fclose closes both; until then each
        // failing path closes it by hand.
        _out = ::fdopen(fd, "ab");
        if (!_out) {
            ::close(fd);
            return GiveUp("cannot open it");
        }
    }
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", t);
    // The dump quotes and escapes the name, and the replace handler swaps invalid UTF-8 for a
    // replacement character where the default would throw. A time of 0.5 is written as 0.500.
    const std::string line = std::string("{\"t\":") + time + ",\"event\":" +
                             nlohmann::json(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "}\n";
    // Cleared so that a value found after a failure stems from this write; if it is still 0, the
    // general text is used.
    errno = 0;
    // Flushed at once: a crash must not lose the events logged before it.
    if (std::fwrite(line.data(), 1, line.size(), _out) != line.size() || std::fflush(_out) != 0)
        GiveUp(errno ? std::strerror(errno) : "write failed");
}

}  // namespace sdk::analytics
