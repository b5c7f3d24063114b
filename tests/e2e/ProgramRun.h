#pragma once
// Runs the built program through the shell, as a player's machine would, and keeps what it prints.
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/TempFolder.h"

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Appends `s` in single quotes for the shell. Built piecewise: g++ 12 misreports "x" + s under -O2.
inline void AppendQuoted(std::string& command, const std::string& s) {
    command += " '";
    for (char c : s) {
        if (c == '\'') command += "'\\''";
        else command += c;
    }
    command += '\'';
}

// `shellPrefix` goes before the program as written ("cd DIR &&", "env -u DISPLAY"); standard output
// goes to `stdoutFile` instead of being kept when one is named.
inline ProgramRun RunShell(const std::string& shellPrefix, const std::string& program, const std::vector<std::string>& args,
                           const std::string& stdoutFile = "") {
    TempFolder folder;
    std::string command = shellPrefix;
    AppendQuoted(command, program);
    for (const auto& a : args) AppendQuoted(command, a);
    command += " >";
    AppendQuoted(command, stdoutFile.empty() ? (folder / "out").string() : stdoutFile);
    command += " 2>";
    AppendQuoted(command, (folder / "err").string());
    const int raw = std::system(command.c_str());
    ProgramRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (stdoutFile.empty()) run.out = ReadText(folder / "out");
    run.err = ReadText(folder / "err");
    return run;
}

inline ProgramRun Tagalong(const std::vector<std::string>& args) { return RunShell("", TAGALONG_BINARY, args); }

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The messages of a trace's warning lines, in order.
inline std::vector<std::string> LoggedWarnings(const std::string& trace) {
    std::vector<std::string> found;
    for (const auto& line : Lines(trace))
        if (auto entry = nlohmann::json::parse(line); entry["kind"] == "log" && entry["level"] == "warning")
            found.push_back(entry["message"]);
    return found;
}

// The number of levels in the shipped catalogue, read from the levels manager's template.
inline int CatalogueSize() {
    const nlohmann::json manager =
        nlohmann::json::parse(ReadText(std::filesystem::path(TAGALONG_CONTENT_DIR) / "templates/managers/LevelsManager.json"));
    for (const auto& component : manager["components"])
        if (component["type"] == "LevelsManager") return static_cast<int>(component["Levels"].size());
    return 0;
}
