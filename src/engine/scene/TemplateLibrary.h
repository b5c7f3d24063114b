#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class EngineContext;
class ObjectTemplate;

// Object templates by content path, each loaded once per context.
class TemplateLibrary {
public:
    explicit TemplateLibrary(EngineContext& context);
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // A template file relative to the content folder, read on its first load.
    const ObjectTemplate& Load(std::string_view path);
    bool IsLoaded(std::string_view path) const { return _loaded.count(path) != 0; }
    // Templates being loaded, each by the one before.
    int LoadingDepth() const { return static_cast<int>(_stack.size()); }
    // The next Load of each of `paths` reads its file again (a file saved while the game runs). The
    // templates forgotten stay alive, since clones and catalogues may still point into them.
    void Forget(const std::vector<std::string>& paths);
    // Puts back what Forget took for each of `paths` that has not loaded again since (its file
    // now broken), so that clones of the old ones still build.
    void KeepForgotten(const std::vector<std::string>& paths);

    // Template files in another format (a level editor's maps): a file ending in `extension` is
    // read by `reader`, which returns the template's JSON or throws a ContentError. The readers
    // are the program's code, the same for every context.
    using Reader = std::function<nlohmann::json(EngineContext& context, std::string_view file)>;
    static void RegisterReader(std::string extension, Reader reader);
    // The template JSON of a file, read by the reader registered for its extension, else as JSON.
    nlohmann::json ReadSource(std::string_view file);

private:
    EngineContext& _context;
    std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> _loaded;
    std::vector<std::string> _stack;
    // What Forget took out of the loaded templates: the latest of each path last.
    std::map<std::string, std::vector<std::unique_ptr<ObjectTemplate>>, std::less<>> _forgotten;
};

}  // namespace engine
