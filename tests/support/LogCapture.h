/*
 * Records log lines through a listener registered on construction and removed on destruction, so a
 * test can check what was logged.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        // The listener keeps this object's address, hence the deleted copies. The message is a
        // view, so its text is copied.
        _id = engine::Log::AddListener([this](engine::LogLevel level, std::string_view message) {
            lines.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines) n += line.first == level;
        return n;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    int _id = 0;
};
