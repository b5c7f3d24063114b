#include "sdk/analytics/EventsFile.h"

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
    other._file.clear();
}

EventsFile& EventsFile::operator=(EventsFile&& other) noexcept {
    if (this != &other) {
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
    if (!_out) _out = std::fopen(_file.c_str(), "ab");
    if (!_out) return GiveUp(errno ? std::strerror(errno) : "cannot open it");
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", t);
    const std::string line = std::string("{\"t\":") + time + ",\"event\":" +
                             nlohmann::json(event).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "}\n";
    errno = 0;
    // Flushed at once: a crash must not lose the events logged before it.
    if (std::fwrite(line.data(), 1, line.size(), _out) != line.size() || std::fflush(_out) != 0)
        GiveUp(errno ? std::strerror(errno) : "write failed");
}

}  // namespace sdk::analytics
