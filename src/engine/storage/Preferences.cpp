#include "engine/storage/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include <SDL.h>

#include "engine/log/Log.h"
#include "engine/storage/FileText.h"
#include "engine/storage/JsonText.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& p) {
    std::string quoted(1, '\'');   // appended piecewise: g++ 12 misreports "'" + s + "'" under -O2
    quoted += p.string();
    quoted += '\'';
    return quoted;
}

std::string LastError() { return std::strerror(errno); }

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename is durable only once the folder's entry is on disk too.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

Preferences& Preferences::Global() {
    static Preferences preferences;
    return preferences;
}

std::filesystem::path Preferences::DefaultPath() {
    char* folder = SDL_GetPrefPath("Tagalong", "Tagalong");
    if (!folder) {
        Log::Warning(std::string("No preference folder on this platform (") + SDL_GetError() +
                     "); using the current folder");
        return FILE_NAME;
    }
    std::filesystem::path path = std::filesystem::path(folder) / FILE_NAME;
    SDL_free(folder);
    return path;
}

void Preferences::Open(std::filesystem::path file) {
    _file = std::move(file);
    _values = nlohmann::ordered_json::object();
    _inMemoryOnly = false;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(_file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return;   // first run
    // Only a file whose text was read and found bad is corrupt. Anything else at the path (a folder, a
    // file the game may not read) is left as it is, and this run keeps its progress in memory so that
    // no save replaces it.
    if (ec || status.type() != std::filesystem::file_type::regular) {
        RunInMemory(ec ? ec.message() : "it is not a regular file");
        return;
    }
    std::string unreadable;
    const std::optional<std::string> text = ReadFileText(_file, PREFERENCES_FILE_LIMIT, unreadable);
    if (!text) {
        RunInMemory(unreadable);
        return;
    }
    JsonProblem problem;
    std::optional<nlohmann::ordered_json> parsed = ParseOrderedJsonText(*text, problem);
    if (!parsed) {
        KeepCorruptFileAside(problem.kind == JsonProblem::Kind::Syntax
                                 ? "it " + problem.message
                                 : "at " + problem.pointer + ", " + problem.message);
        return;
    }
    if (!parsed->is_object()) {
        KeepCorruptFileAside("it does not hold a JSON object");
        return;
    }
    _values = std::move(*parsed);
}

void Preferences::RunInMemory(const std::string& problem) {
    _inMemoryOnly = true;
    Log::Error("Preferences file " + Quoted(_file) + " cannot be read (" + problem +
               "); left it as it is and playing on defaults, with nothing saved this run");
}

void Preferences::KeepCorruptFileAside(const std::string& problem) {
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = _file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(aside, ec)) break;
    }
    std::filesystem::rename(_file, aside, ec);
    if (ec) std::filesystem::copy_file(_file, aside, ec);
    if (ec) {
        Log::Error("Preferences file " + Quoted(_file) + " is unusable (" + problem + ") and could not be kept aside as " +
                   Quoted(aside) + ": " + ec.message() + "; starting from defaults");
        return;
    }
    Log::Warning("Preferences file " + Quoted(_file) + " is unusable (" + problem + "); kept it as " + Quoted(aside) +
                 " and started from defaults");
}

bool Preferences::HasKey(std::string_view key) const { return _values.contains(key); }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number_integer()) return defaultValue;
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        return v <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : defaultValue;
    }
    const auto v = it->get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(v);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_string()) return std::string(defaultValue);
    return it->get<std::string>();
}

void Preferences::OpenInMemory(nlohmann::ordered_json values) {
    _file.clear();
    _inMemoryOnly = false;
    _values = values.is_object() ? std::move(values) : nlohmann::ordered_json::object();
}

bool Preferences::SetInt(std::string_view key, int value) { return Set(key, value); }

bool Preferences::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool Preferences::Set(std::string_view key, const nlohmann::json& value) {
    _values[std::string(key)] = nlohmann::ordered_json(value);
    const bool saved = Save();
    auto listeners = _listeners;   // a listener may remove itself
    for (auto& [id, listener] : listeners) listener(key, value);
    return saved;
}

bool Preferences::Save() const {
    if (_file.empty()) return true;   // an unopened store lives in memory only
    if (_inMemoryOnly) return false;  // the file could not be read, and a save would replace it
    const std::filesystem::path folder = _file.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::filesystem::path temp = _file;
    temp += ".tmp";
    const std::string text = _values.dump();

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot save preferences: " + Quoted(temp) + ": " + LastError());
        return false;
    }
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const std::string writeError = written ? "" : LastError();
    ::close(fd);
    if (!written || ::rename(temp.c_str(), _file.c_str()) != 0) {
        Log::Error("Cannot save preferences to " + Quoted(_file) + ": " + (written ? LastError() : writeError));
        ::unlink(temp.c_str());
        return false;
    }
    if (!SyncFolder(folder)) Log::Warning("Saved preferences to " + Quoted(_file) + " but could not sync its folder");
    return true;
}

int Preferences::AddListener(Listener listener) {
    _listeners.emplace_back(_nextListenerId, std::move(listener));
    return _nextListenerId++;
}

void Preferences::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
