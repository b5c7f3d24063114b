#include "app/TraceWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/events/Channel.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/storage/Preferences.h"
#include "sdk/analytics/Analytics.h"
#include "sdk/ads/AdSdk.h"
#include "ui/Screen.h"

namespace tagalong {
namespace {

// Text from the outside (file names in log lines) may not be valid UTF-8; the trace must still be JSON.
template <class J>
void AppendJson(std::string& line, const J& value) {
    // The default handler of dump throws on invalid UTF-8, while replace puts U+FFFD in its place.
    // Indent -1 keeps the value on one line, as a line-based format needs.
    line += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::string& path, TimeSource now, std::string& error, bool followed) {
    if (path == "-") return std::make_unique<TraceWriter>(stdout, nullptr, std::move(now), "standard output");
    std::string problem;
    std::unique_ptr<engine::OutputFile> file = engine::OutputFile::Open(path, problem, followed ? engine::OutputFile::Mode::Followed : engine::OutputFile::Mode::Whole);
    if (!file) {
        error = "cannot write the trace to '" + path + "': " + problem;
        return nullptr;
    }
    std::FILE* out = file->Stream();
    return std::make_unique<TraceWriter>(out, std::move(file), std::move(now), "'" + path + "'");
}

TraceWriter::TraceWriter(std::FILE* out, std::unique_ptr<engine::OutputFile> file, TimeSource now, std::string name)
    : _out(out), _file(std::move(file)), _now(std::move(now)), _name(std::move(name)) {}

TraceWriter::~TraceWriter() {
    // A destructor cannot report a failure, so the text is dropped; call Close beforehand to learn
    // of lost lines. After an earlier Close this call touches nothing.
    std::string ignored;
    Close(ignored);
}

bool TraceWriter::Close(std::string& error) {
    if (!_closed) {
        Detach();
        Flush();
        if (_file) {
            std::string problem;
            if (!_lostBecause.empty()) _file->Abandon();
            else if (!_file->Commit(problem)) _lostBecause = problem;
        }
        _closed = true;
    }
    if (_lostBecause.empty()) return true;
    error = "the trace could not be written to " + _name + ": " + _lostBecause;
    return false;
}

void TraceWriter::Lost() {
    // Callers clear errno before the operation, so a value found here belongs to it and not to
    // some older failure. Zero means the library gave no reason, and the fixed text stands in.
    if (_lostBecause.empty()) _lostBecause = errno ? std::strerror(errno) : "write failed";
}

void TraceWriter::Attach(engine::Preferences& preferences) {
    if (_attached) return;
    _attached = true;
    engine::ChannelObserver::Set([this](const char* hub, const char* channel, const nlohmann::json& payload) {
        nlohmann::ordered_json fields;
        fields["hub"] = hub;
        fields["channel"] = channel;
        fields["payload"] = payload;
        Write("event", fields);
    });
    _logListener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view message) {
        nlohmann::ordered_json fields;
        fields["level"] = engine::ToString(level);
        fields["message"] = message;
        Write("log", fields);
    });
    _preferences = &preferences;
    _prefsListener =
        preferences.AddListener([this](std::string_view key, const nlohmann::json& value) {
            nlohmann::ordered_json fields;
            fields["key"] = key;
            fields["value"] = value;
            Write("prefs", fields);
        });
    engine::Trace::SetSink([this](std::string_view kind, const nlohmann::ordered_json& fields) { Write(kind, fields); });
    Screen::SetObserver([this](ScreenId id, bool entered) {
        nlohmann::ordered_json fields;
        fields[entered ? "enter" : "exit"] = ScreenIdName(id);
        Write("screen", fields);
    });
    sdk::analytics::Analytics::SetCallObserver([this](std::string_view call, const nlohmann::ordered_json& arguments) {
        nlohmann::ordered_json fields;
        fields["call"] = call;
        for (auto it = arguments.begin(); it != arguments.end(); ++it) fields[it.key()] = it.value();
        Write("analytics", fields);
    });
    sdk::ads::AdSdk::SetObserver([this](bool isCallback, std::string_view name, const nlohmann::ordered_json& arguments) {
        nlohmann::ordered_json fields;
        fields[isCallback ? "callback" : "call"] = name;
        for (auto it = arguments.begin(); it != arguments.end(); ++it) fields[it.key()] = it.value();
        Write(isCallback ? "ads-callback" : "ads", fields);
    });
}

void TraceWriter::Detach() {
    if (!_attached) return;
    _attached = false;
    engine::Trace::SetSink(nullptr);
    Screen::SetObserver(nullptr);
    sdk::analytics::Analytics::SetCallObserver(nullptr);
    sdk::ads::AdSdk::SetObserver(nullptr);
    _preferences->RemoveListener(_prefsListener);
    engine::Log::RemoveListener(_logListener);
    engine::ChannelObserver::Set(nullptr);
}

// With the clock at 1.5, kind "log" and the single field "level" holding "info", the line is
// {"t":1.500,"kind":"log","level":"info"}. Without a time source the time is 0.000.
void TraceWriter::Write(std::string_view kind, const nlohmann::ordered_json& fields) {
    if (_closed || !_lostBecause.empty()) return;   // an incomplete trace is reported once, at the end
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", _now ? _now() : 0.0);
    _line.clear();
    _line += "{\"t\":";
    _line += time;
    _line += ",\"kind\":";
    AppendJson(_line, nlohmann::json(kind));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        _line += ',';
        AppendJson(_line, nlohmann::json(it.key()));
        _line += ':';
        AppendJson(_line, it.value());
    }
    _line += "}\n";
    errno = 0;
    // The stream is buffered, so a full disk may show up only in a later write, in Flush or in
    // Close.
    if (std::fwrite(_line.data(), 1, _line.size(), _out) != _line.size()) Lost();
}

void TraceWriter::Flush() {
    // After Close the stream may already be released and must not be used.
    if (_closed) return;
    errno = 0;
    if (std::fflush(_out) != 0) Lost();
}

}  // namespace tagalong
