#pragma once
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace sdk::analytics {

// The SDK's record of logged events: one JSON object a line, {"t":0.500,"event":"app-open"}, appended
// to the file across runs. It is kept as the preference file is: never written through a link,
// never into a device or a FIFO, and bounded: a line that would take it past MAX_BYTES first moves it
// to FILE.1 (replacing the one before) and starts it afresh. A file that cannot be written is
// reported once in the log; the run then keeps no events and plays on.
class EventsFile {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* ROTATED_SUFFIX = ".1";
    static constexpr long long MAX_BYTES = 1 << 20;   // some ten thousand levels' events

    EventsFile() = default;   // writes nothing
    explicit EventsFile(std::filesystem::path file, long long maxBytes = MAX_BYTES) : _file(std::move(file)), _maxBytes(maxBytes) {}
    ~EventsFile();
    EventsFile(const EventsFile&) = delete;
    EventsFile& operator=(const EventsFile&) = delete;
    EventsFile(EventsFile&& other) noexcept;
    EventsFile& operator=(EventsFile&& other) noexcept;

    const std::filesystem::path& File() const { return _file; }
    // `t` is the game time in seconds.
    void Append(double t, std::string_view event);

private:
    void GiveUp(const char* reason);
    void Close();
    bool OpenFile();   // false after giving up
    bool Rotate();     // false after giving up

    std::filesystem::path _file;   // empty: nowhere
    long long _maxBytes = MAX_BYTES;
    long long _bytes = 0;          // in the file now
    std::FILE* _out = nullptr;     // opened on the first event
    bool _failed = false;          // reported; nothing more is written
};

}  // namespace sdk::analytics
