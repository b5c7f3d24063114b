#pragma once
#include "engine/storage/Preferences.h"
#include "TempFolder.h"

// Points the game's preference store at a fresh file for the life of a test.
class GlobalPrefsFile {
public:
    GlobalPrefsFile() { engine::Preferences::Global().Open(File()); }
    ~GlobalPrefsFile() { engine::Preferences::Global().Open({}); }
    GlobalPrefsFile(const GlobalPrefsFile&) = delete;
    GlobalPrefsFile& operator=(const GlobalPrefsFile&) = delete;

    std::filesystem::path File() const { return _folder / "prefs.json"; }

private:
    TempFolder _folder;
};
