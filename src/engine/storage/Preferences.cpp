#include "engine/storage/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include <SDL.h>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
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


const char* KindOf(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
        case file_type::directory: return "a folder";
        case file_type::character:
        case file_type::block: return "a device";
        case file_type::fifo: return "a FIFO";
        case file_type::socket: return "a socket";
        default: return "something else";
    }
}

}  // namespace

std::filesystem::path Preferences::DefaultPath(const std::string& organisation, const std::string& app) {
    char* folder = SDL_GetPrefPath(organisation.c_str(), app.c_str());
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
    _wrongTypeCopy.clear();
    _values = nlohmann::ordered_json::object();
    _inMemoryOnly = false;
    _saveFailing = false;
    if (_file.empty()) return;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(_file, ec);
    if (status.type() == std::filesystem::file_type::not_found) {   // first run
        RemoveLeftoverTempFile();
        return;
    }
    // Only a file whose text was read and found bad is corrupt. Anything else at the path (a folder, a
    // device, a file the game may not read) is left as it is, and this run keeps its progress in
    // memory so that no save replaces it. A link is refused too: a save would replace the link, and
    // where it leads is no place the game chose.
    if (ec) return RunInMemory(ec.message());
    if (status.type() == std::filesystem::file_type::symlink)
        return RunInMemory("it is a symbolic link; progress is kept only in a file of the game's own");
    if (status.type() != std::filesystem::file_type::regular)
        return RunInMemory(std::string("it is ") + KindOf(status.type()) + ", not a regular file");
    // Opened without following a link and checked again once open: what is at the path may have
    // changed since it was looked at.
    const FileReading reading = ReadFile(_file, FileLimit{MAX_FILE_BYTES, "a preference file"}, false);
    switch (reading.refusal) {
        case FileRefusal::None: break;
        case FileRefusal::NotRegular: return RunInMemory("it is not a regular file");
        case FileRefusal::Unreadable: return RunInMemory(std::strerror(reading.error));
        case FileRefusal::TooLarge:
            KeepCorruptFileAside("it is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
            RemoveLeftoverTempFile();
            return;
    }
    RemoveLeftoverTempFile();
    JsonProblem problem;
    std::optional<nlohmann::ordered_json> parsed = ParseOrderedJsonText(*reading.text, problem);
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

std::filesystem::path Preferences::TempFile() const {
    std::filesystem::path temp = _file;
    temp += TEMP_SUFFIX;
    return temp;
}

// A save killed before its rename leaves its temporary file: it is only ever a copy in the making, so
// the file itself holds the last whole version. A folder in its place is not the game's: left alone.
void Preferences::RemoveLeftoverTempFile() const {
    const std::filesystem::path temp = TempFile();
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(temp, ec).type();
    if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink) ::unlink(temp.c_str());
}

void Preferences::RunInMemory(const std::string& problem) {
    _inMemoryOnly = true;
    Log::Error("Preferences file " + Quoted(_file) + " cannot be used (" + problem +
               "); left it as it is and playing on defaults, with nothing saved this run");
}

std::filesystem::path Preferences::FreeAsideName() const {
    std::error_code ec;
    std::filesystem::path aside;
    for (int n = 1;; ++n) {
        aside = _file;
        aside += ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
    }
}

void Preferences::SetWrongTypeAside(std::string_view key, const char* expected) const {
    auto it = _values.find(key);
    const std::string shown = Excerpt(it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    std::string kept;
    std::error_code ec;
    if (SavesToFile() && _wrongTypeCopy.empty() && std::filesystem::is_regular_file(_file, ec)) {
        const std::filesystem::path aside = FreeAsideName();
        if (std::filesystem::copy_file(_file, aside, ec)) _wrongTypeCopy = aside;
    }
    if (!_wrongTypeCopy.empty()) kept = "kept a copy of the file as " + Quoted(_wrongTypeCopy) + " and ";
    Log::Warning("Preferences file " + Quoted(_file) + ": '" + Excerpt(key) + "' holds " + shown + ", not " + expected + "; " + kept +
                 "using its default");
    _values.erase(it);
}

void Preferences::KeepCorruptFileAside(const std::string& problem) {
    std::error_code ec;
    const std::filesystem::path aside = FreeAsideName();
    std::filesystem::rename(_file, aside, ec);
    if (ec) {
        // A save would replace the only copy of what the file holds.
        _inMemoryOnly = true;
        Log::Error("Preferences file " + Quoted(_file) + " is unusable (" + problem + ") and could not be kept aside as " +
                   Quoted(aside) + ": " + ec.message() + "; left it as it is and playing on defaults, with nothing saved this run");
        return;
    }
    Log::Warning("Preferences file " + Quoted(_file) + " is unusable (" + problem + "); kept it as " + Quoted(aside) +
                 " and started from defaults");
}

bool Preferences::HasKey(std::string_view key) const { return _values.contains(key); }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    bool fits = false;
    int value = defaultValue;
    if (it->is_number_unsigned()) {
        const auto v = it->get<uint64_t>();
        fits = v <= static_cast<uint64_t>(std::numeric_limits<int>::max());
        if (fits) value = static_cast<int>(v);
    } else if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        if (fits) value = static_cast<int>(v);
    }
    if (!fits) SetWrongTypeAside(key, "a whole number of 32 bits");
    return fits ? value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::string(defaultValue);
    if (!it->is_string()) {
        SetWrongTypeAside(key, "a string");
        return std::string(defaultValue);
    }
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
    bool saved = true;
    if (_batchDepth > 0) _batchWrote = true;
    else saved = Save();
    auto listeners = _listeners;   // a listener may remove itself
    for (auto& [id, listener] : listeners) listener(key, value);
    return saved;
}

Preferences::Batch::Batch(Preferences& preferences) : _preferences(&preferences) { ++preferences._batchDepth; }

bool Preferences::Batch::End() {
    Preferences* preferences = std::exchange(_preferences, nullptr);
    if (!preferences || --preferences->_batchDepth > 0 || !preferences->_batchWrote) return true;
    preferences->_batchWrote = false;
    return preferences->Save();
}

// Says the first failure only: a full disk would otherwise repeat itself on every write. What the
// failed saves held is still in memory, and the next save that succeeds writes it all.
bool Preferences::Save() {
    if (_file.empty()) return true;   // an unopened store lives in memory only
    if (_inMemoryOnly) return false;  // the file could not be read, and a save would replace it
    std::string problem;
    if (SaveFile(problem)) {
        if (_saveFailing) Log::Info("Saved preferences to " + Quoted(_file) + " again");
        _saveFailing = false;
        return true;
    }
    if (!_saveFailing)
        Log::Error("Cannot save preferences to " + Quoted(_file) + ": " + problem +
                   "; playing on with the progress kept in memory until a save succeeds");
    _saveFailing = true;
    return false;
}

bool Preferences::SaveFile(std::string& problem) const {
    const AtomicWrite result = WriteFileAtomically(_file, TempFile(), _values.dump(), problem);
    if (result == AtomicWrite::WrittenFolderNotSynced)
        Log::Warning("Saved preferences to " + Quoted(_file) + " but could not sync its folder");
    return result != AtomicWrite::Failed;
}

int Preferences::AddListener(Listener listener) {
    _listeners.emplace_back(_nextListenerId, std::move(listener));
    return _nextListenerId++;
}

void Preferences::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
