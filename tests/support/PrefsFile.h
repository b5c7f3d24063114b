#pragma once
#include "engine/storage/Preferences.h"
#include "TempFolder.h"

// Points a preference store at a fresh file for the life of a test.
class PrefsFile {
public:
    explicit PrefsFile(engine::Preferences& store) : _store(store) { _store.Open(File()); }
    ~PrefsFile() { _store.Open({}); }
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    std::filesystem::path File() const { return _folder / "prefs.json"; }

private:
    TempFolder _folder;
    engine::Preferences& _store;
};
