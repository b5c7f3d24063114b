#pragma once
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
//   {"name": "Key", "active": true, "layer": "Keys", "position": [x, y], "rotation": 0, "scale": [1, 1],
//    "components": [{"type": "ClaimKeyCommand", ...fields}], "children": [...]}
// A child may be {"template": "path.json", ...overrides of name, active, layer and transform}.
// Loading a template builds it once, inert, so that its authored fields can be read and every
// content error shows at load time; cloning builds a live copy in a scene.
class ObjectTemplate {
public:
    ObjectTemplate(nlohmann::json json, std::string file);
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    // A template file relative to the content folder, loaded once per process.
    static const ObjectTemplate& Load(std::string_view path);
    static void ClearLoaded();

    const std::string& File() const { return _file; }
    const nlohmann::json& Json() const { return _json; }
    SceneObject& Root() const { return *_root; }   // the inert instance: read, never run

    // Builds the tree into `scene` (or inert when null) as a new root object.
    SceneObject& Build(Scene* scene) const;

private:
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
