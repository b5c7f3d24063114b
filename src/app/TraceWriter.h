#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tagalong {

// Writes the event trace as JSON Lines: {"t":1.234,"kind":...,...}. It only observes: channel raises
// through the channel observer (it never subscribes), log lines, preference writes, and every line
// sent to engine::Trace.
class TraceWriter {
public:
    using TimeSource = std::function<double()>;   // game seconds since the program started

    // "-" is standard output. None, with `error` set, when the file cannot be created.
    static std::unique_ptr<TraceWriter> Open(const std::string& path, TimeSource now, std::string& error);
    TraceWriter(std::FILE* out, bool ownsFile, TimeSource now);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void Attach();
    void Detach();
    void Write(std::string_view kind, const nlohmann::ordered_json& fields);
    void Flush();

private:
    std::FILE* _out;
    bool _ownsFile;
    TimeSource _now;
    bool _attached = false;
    int _logListener = 0;
    int _prefsListener = 0;
    std::string _line;   // reused for every line
};

}  // namespace tagalong
