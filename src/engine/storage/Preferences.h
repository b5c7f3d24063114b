#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The persistent key-value store of the game: one JSON object in one file, each key an integer or a
// string. Every write replaces the file atomically (FILE.tmp beside it, fsync, rename), so a crash at
// any moment leaves the old or the new version, never a torn one; a FILE.tmp that a crash left behind
// is removed by the next open. A file that does not parse, or is larger than any the game writes, is
// kept aside and the store starts empty. Anything else at the path (a folder, a device, a FIFO, a
// symbolic link, a file this run may not read) is left alone: the store starts empty and saves
// nothing in that run. A save that fails (a full disk, a read-only folder) is reported once, and
// the next save that succeeds writes everything kept in memory meanwhile.
class Preferences {
public:
    static constexpr const char* FILE_NAME = "prefs.json";
    static constexpr const char* TEMP_SUFFIX = ".tmp";
    // The game's own files hold a few hundred bytes.
    static constexpr long long MAX_FILE_BYTES = 1 << 20;

    // Holds back the saves of the writes made while it lives and saves them as one when it ends, so
    // that values that belong together reach the file together. Batches nest; the outermost saves.
    class Batch {
    public:
        explicit Batch(Preferences& preferences);
        ~Batch() { End(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Saves now, once: false when the writes of the batch could not be made durable.
        bool End();

    private:
        Preferences* _preferences;
    };

    // Told of every write, with the value written (the trace records them).
    using Listener = std::function<void(std::string_view key, const nlohmann::json& value)>;

    Preferences() = default;   // empty and in memory until opened
    explicit Preferences(std::filesystem::path file) { Open(std::move(file)); }
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The platform's own place for the preferences of the application the names give (SDL's
    // preference path); the current folder when it has none.
    static std::filesystem::path DefaultPath(const std::string& organisation, const std::string& app);

    // Reads `file` (absent means empty); an empty path keeps the store in memory. Listeners stay.
    void Open(std::filesystem::path file);
    const std::filesystem::path& File() const { return _file; }
    // False for a store that lives in memory: never opened, opened in memory, or its file refused.
    bool SavesToFile() const { return !_file.empty() && !_inMemoryOnly; }
    // Keeps the store in memory only, holding `values` (an object of integers and strings): a run
    // that must not touch any file, such as the replay of a recorded session.
    void OpenInMemory(nlohmann::ordered_json values);
    // Everything stored, in the file's key order.
    const nlohmann::ordered_json& Values() const { return _values; }

    bool HasKey(std::string_view key) const;
    // A value of another type, or out of range, reads as the default, as a corrupt file does: the
    // file as it was is copied aside (FILE.corrupt-N, once a run), a warning says so, and the value
    // is dropped, so that the next save leaves the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // False when the new value could not be made durable (it is logged, and kept in memory); always
    // false in a run whose file could not be read. Inside a batch the save waits for the batch's end,
    // which tells.
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);

    int AddListener(Listener listener);   // returns an id for RemoveListener
    void RemoveListener(int id);

private:
    bool Set(std::string_view key, const nlohmann::json& value);
    bool Save();
    bool SaveFile(std::string& problem) const;
    std::filesystem::path TempFile() const;
    void RemoveLeftoverTempFile() const;
    void KeepCorruptFileAside(const std::string& problem);
    std::filesystem::path FreeAsideName() const;
    void SetWrongTypeAside(std::string_view key, const char* expected) const;
    void RunInMemory(const std::string& problem);

    std::filesystem::path _file;
    bool _inMemoryOnly = false;   // the file is there but unreadable: saving would replace it
    bool _saveFailing = false;    // the last save failed and said so; quiet until one succeeds
    int _batchDepth = 0;
    bool _batchWrote = false;
    // Keeps the file's key order. A getter drops a value of the wrong type it finds.
    mutable nlohmann::ordered_json _values = nlohmann::ordered_json::object();
    mutable std::filesystem::path _wrongTypeCopy;   // the copy made this run of a file with such a value
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextListenerId = 1;
};

}  // namespace engine
