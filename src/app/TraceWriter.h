#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/OutputFile.h"

namespace engine {
class Preferences;
}

namespace tagalong {

// Writes the event trace as JSON Lines: {"t":1.234,"kind":...,...}. It only observes: channel raises
// through the channel observer (it never subscribes), log lines, preference writes, the screens
// entered and exited, and every line sent to engine::Trace.
class TraceWriter {
public:
    using TimeSource = std::function<double()>;   // game seconds since the program started

    // "-" is standard output. None, with `error` set, when the file cannot be created. The file
    // appears at the path only when Close finds every line written, unless it is `followed`: then
    // its lines reach the path as they are flushed (a window's trace is followed while it plays).
    static std::unique_ptr<TraceWriter> Open(const std::string& path, TimeSource now, std::string& error, bool followed = false);
    // `file` none writes to `out` (standard output); `name` says where the lines go, for the message
    // when they cannot be written.
    TraceWriter(std::FILE* out, std::unique_ptr<engine::OutputFile> file, TimeSource now, std::string name);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    void Attach(engine::Preferences& preferences);   // whose writes it records
    void Detach();
    void Write(std::string_view kind, const nlohmann::ordered_json& fields);
    void Flush();
    // Detaches, flushes and puts the file in place (standard output is flushed, not closed). False,
    // with `error` set, when any line of the trace was lost on the way: a full disk shows only here,
    // and the path is left as it was.
    bool Close(std::string& error);

private:
    void Lost();   // notes the first failed write; the trace is incomplete from then on

    std::FILE* _out;
    std::unique_ptr<engine::OutputFile> _file;
    TimeSource _now;
    bool _attached = false;
    int _logListener = 0;
    engine::Preferences* _preferences = nullptr;
    int _prefsListener = 0;
    std::string _line;   // reused for every line
    std::string _name;
    std::string _lostBecause;   // "" while every line has gone out
    bool _closed = false;
};

}  // namespace tagalong
