#pragma once
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace sdk::analytics {

// The SDK's record of logged events: one JSON object a line, {"t":0.500,"event":"app-open"}, appended
// to the file across runs. A file that cannot be written is reported once in the log; the run then
// keeps no events and plays on.
class EventsFile {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    EventsFile() = default;   // writes nothing
    explicit EventsFile(std::filesystem::path file) : _file(std::move(file)) {}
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

    std::filesystem::path _file;   // empty: nowhere
    std::FILE* _out = nullptr;     // opened on the first event
    bool _failed = false;          // reported; nothing more is written
};

}  // namespace sdk::analytics
