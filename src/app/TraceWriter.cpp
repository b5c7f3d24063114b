#include "app/TraceWriter.h"

#include <cerrno>
#include <cstring>

#include "engine/events/Channel.h"
#include "engine/log/Log.h"
#include "engine/log/Trace.h"
#include "engine/storage/Preferences.h"

namespace tagalong {
namespace {

// Text from the outside (file names in log lines) may not be valid UTF-8; the trace must still be JSON.
template <class J>
void AppendJson(std::string& line, const J& value) {
    line += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::unique_ptr<TraceWriter> TraceWriter::Open(const std::string& path, TimeSource now, std::string& error) {
    if (path == "-") return std::make_unique<TraceWriter>(stdout, false, std::move(now));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write the trace to '" + path + "': " + std::strerror(errno);
        return nullptr;
    }
    return std::make_unique<TraceWriter>(file, true, std::move(now));
}

TraceWriter::TraceWriter(std::FILE* out, bool ownsFile, TimeSource now)
    : _out(out), _ownsFile(ownsFile), _now(std::move(now)) {}

TraceWriter::~TraceWriter() {
    Detach();
    Flush();
    if (_ownsFile) std::fclose(_out);
}

void TraceWriter::Attach() {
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
    _prefsListener =
        engine::Preferences::Global().AddListener([this](std::string_view key, const nlohmann::json& value) {
            nlohmann::ordered_json fields;
            fields["key"] = key;
            fields["value"] = value;
            Write("prefs", fields);
        });
    engine::Trace::SetSink([this](std::string_view kind, const nlohmann::ordered_json& fields) { Write(kind, fields); });
}

void TraceWriter::Detach() {
    if (!_attached) return;
    _attached = false;
    engine::Trace::SetSink(nullptr);
    engine::Preferences::Global().RemoveListener(_prefsListener);
    engine::Log::RemoveListener(_logListener);
    engine::ChannelObserver::Set(nullptr);
}

void TraceWriter::Write(std::string_view kind, const nlohmann::ordered_json& fields) {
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
    std::fwrite(_line.data(), 1, _line.size(), _out);
}

void TraceWriter::Flush() { std::fflush(_out); }

}  // namespace tagalong
