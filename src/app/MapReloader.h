#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
class TemplateLibrary;
}

namespace tagalong {

// Plays a designer's map again each time it is saved: once a second it looks at the files the map
// was made from (the map, its tilesets and their images, the object templates it places) and, when
// one has changed, loads the map anew and restarts the level on it. A map that no longer loads
// leaves the old level playing and its problem on a line at the top of the screen until a save
// that loads.
class MapReloader : public engine::Component {
public:
    static constexpr double POLL_SECONDS = 1;

    std::string map;   // the map's content path; it is level 0 of the catalogue

    void OnStart() override;
    void OnFrame() override;

private:
    struct WatchedFile {
        std::string path;   // relative to the content folder
        std::filesystem::file_time_type modified;
        uintmax_t size = 0;
        bool present = false;
    };

    static std::vector<WatchedFile> FilesOf(engine::TemplateLibrary& templates, const std::string& map);
    static bool Changed(std::vector<WatchedFile>& files);   // and takes their state now
    void Reload();
    void ShowProblem(const std::string& problem);

    std::vector<WatchedFile> _files;
    double _nextPoll = 0;
    engine::Ref<engine::SceneObject> _problemLine;
};

}  // namespace tagalong
