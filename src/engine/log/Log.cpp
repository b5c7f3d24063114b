#include "engine/log/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    bool echo = true;
    LogLevel minimumEcho = LogLevel::Info;
};

LogState& GetState() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = GetState();
    if (s.echo && level >= s.minimumEcho)
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
    auto listeners = s.listeners;   // a listener may add or remove listeners
    for (auto& [id, listener] : listeners) listener(level, message);
}

int Log::AddListener(Listener listener) {
    LogState& s = GetState();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void Log::RemoveListener(int id) {
    auto& l = GetState().listeners;
    std::erase_if(l, [id](const auto& p) { return p.first == id; });
}

void Log::SetEchoToStderr(bool echo) { GetState().echo = echo; }
void Log::SetMinimumEchoLevel(LogLevel level) { GetState().minimumEcho = level; }

}  // namespace engine
