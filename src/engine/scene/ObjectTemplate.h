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

class EngineContext;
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
// content error shows at load time; cloning builds a live copy in a scene. Templates loaded by path
// are kept by the context's TemplateLibrary.
class ObjectTemplate {
public:
    // Objects below this many levels (children and template instances alike) are a content error.
    static constexpr int MAX_DEPTH = 64;

    // Builds the inert instance; what its fields name (assets, sprites, other templates) is loaded
    // into `context`.
    ObjectTemplate(nlohmann::json json, std::string file, EngineContext& context);
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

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
