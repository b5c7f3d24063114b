#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/scene/Fields.h"

namespace engine {

class Scene;
class SceneObject;

// An authored tree of scene objects and components with their fields, as JSON:
//   {"name": "Key", "id": "Key1", "active": true, "layer": "Keys", "position": [x, y], "rotation": 0,
//    "scale": [1, 1], "components": [{"type": "ClaimKeyCommand", ...fields}], "children": [...]}
// Any object, the root included, may instead be an instance of another template:
//   {"template": "path.json", "name", "id", "active", "layer", "position", "rotation", "scale",
//    "components": [{"type": "DownMover", "index": 0, ...fields to change}],
//    "addComponents": [{"type": "BoxCollider2D", ...}], "children": [...added objects],
//    "overrides": {"Child/Path": {"id", "active", "layer", "position", "rotation", "scale",
//                                 "components", "addComponents", "children"}}}
// Loading a template builds it once, inert, so that its authored fields can be read and every
// content error shows at load time; cloning builds a live copy in a scene.
class ObjectTemplate {
public:
    // Objects below this many levels (children and template instances alike) are a content error.
    static constexpr int MAX_DEPTH = 64;

    ObjectTemplate(nlohmann::json json, std::string file);
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    // A template file relative to the content folder, loaded once per process.
    static const ObjectTemplate& Load(std::string_view path);
    static void ClearLoaded();
    // The next Load of each of `paths` reads its file again (a file saved while the game runs). The
    // templates forgotten stay alive, since clones and catalogues may still point into them.
    static void Forget(const std::vector<std::string>& paths);
    // Puts back what Forget took for each of `paths` that has not loaded again since (its file
    // now broken), so that clones of the old ones still build.
    static void KeepForgotten(const std::vector<std::string>& paths);

    // Template files in another format (a level editor's maps): a file ending in `extension` is
    // read by `reader`, which returns the template's JSON or throws a ContentError.
    using Reader = std::function<nlohmann::json(std::string_view file)>;
    static void RegisterReader(std::string extension, Reader reader);
    // The template JSON of a file, read by the reader registered for its extension, else as JSON.
    static nlohmann::json ReadSource(std::string_view file);

    const std::string& File() const { return _file; }
    const nlohmann::json& Json() const { return _json; }
    SceneObject& Root() const { return *_root; }   // the inert instance: read, never run

    // Builds the tree into `scene` (or inert when null) as a new root object.
    SceneObject& Build(Scene* scene) const;

private:
    static int LoadingDepth();   // templates being loaded, each by the one before

    nlohmann::json _json;
    std::string _file;
    std::vector<std::unique_ptr<SceneObject>> _inertObjects;
    SceneObject* _root = nullptr;
    friend class ObjectBuilder;
};

// A template field: the template's path relative to the content folder.
template <>
struct FieldCodec<const ObjectTemplate*> {
    static void Read(Fields& f, const nlohmann::json& v, const ObjectTemplate*& out, std::string_view name);
};

}  // namespace engine
