#include "engine/scene/ObjectTemplate.h"

#include <map>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"

namespace engine {

// Builds a template's tree in three passes: objects and components, then fields (so references
// to other objects of the tree resolve), then the scene's creation callbacks.
class ObjectBuilder {
public:
    ObjectBuilder(Scene* scene, std::vector<std::unique_ptr<SceneObject>>* inert) : _scene(scene), _inert(inert) {}

    SceneObject& BuildRoot(const nlohmann::json& json, const std::string& file) {
        SceneObject& root = BuildObject(json, file, nullptr, "");
        for (auto& pending : _pending) {
            Fields fields(*pending.json, pending.file, pending.path, &pending.component->Owner(), pending.root);
            fields.MarkRead("type");
            pending.component->ReadFields(fields);
            fields.CheckAllRead();
        }
        return root;
    }

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* json;
        std::string file;
        std::string path;
        SceneObject* root;
    };

    SceneObject& NewObject(std::string name, SceneObject* parent) {
        if (_scene) return _scene->CreateObject(std::move(name), parent);
        _inert->push_back(std::make_unique<SceneObject>(nullptr, std::move(name)));
        SceneObject& o = *_inert->back();
        if (parent) o.SetParent(parent);
        return o;
    }

    SceneObject& BuildObject(const nlohmann::json& json, const std::string& file, SceneObject* parent,
                             const std::string& parentPath) {
        if (!json.is_object()) throw ContentError(file, parentPath, "", "an object must be a JSON object");
        if (auto t = json.find("template"); t != json.end()) {
            if (!t->is_string()) throw ContentError(file, parentPath, "template", "expected a template path");
            const std::string nested = t->get<std::string>();
            if (++_depth > 16) throw ContentError(file, parentPath, "template", "templates nest too deeply");
            const nlohmann::json& nestedJson = ObjectTemplate::Load(nested).Json();
            SceneObject& o = BuildObject(nestedJson, nested, parent, parentPath);
            --_depth;
            ApplyObjectFields(o, json, file, parentPath, /*nestedOverride*/ true);
            return o;
        }
        std::string name = "Object";
        if (auto n = json.find("name"); n != json.end()) {
            if (!n->is_string()) throw ContentError(file, parentPath, "name", "expected a string");
            name = n->get<std::string>();
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        SceneObject& o = NewObject(name, parent);
        if (!parent) _root = &o;
        ApplyObjectFields(o, json, file, path, false);

        if (auto cs = json.find("components"); cs != json.end()) {
            if (!cs->is_array()) throw ContentError(file, path, "components", "expected an array");
            for (const auto& c : *cs) {
                auto type = c.is_object() ? c.find("type") : c.end();
                if (!c.is_object() || type == c.end() || !type->is_string())
                    throw ContentError(file, path, "components", "each component needs a \"type\"");
                auto component = ComponentRegistry::Create(type->get<std::string>());
                if (!component)
                    throw ContentError(file, path, "type", "unknown component type '" + type->get<std::string>() + "'");
                Component& added = o.AddComponent(std::move(component));
                _pending.push_back({&added, &c, file, path, _root});
            }
        }
        if (auto ch = json.find("children"); ch != json.end()) {
            if (!ch->is_array()) throw ContentError(file, path, "children", "expected an array");
            for (const auto& child : *ch) BuildObject(child, file, &o, path);
        }
        return o;
    }

    static void ApplyObjectFields(SceneObject& o, const nlohmann::json& json, const std::string& file,
                                  const std::string& path, bool nestedOverride) {
        static const char* known[] = {"name", "active", "layer", "position", "rotation", "scale",
                                      "components", "children", "template"};
        for (auto it = json.begin(); it != json.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) throw ContentError(file, path, it.key(), "unknown object field");
            if (nestedOverride && (it.key() == "components" || it.key() == "children"))
                throw ContentError(file, path, it.key(), "a template instance cannot add components or children");
        }
        Fields fields(json, file, path);
        if (nestedOverride) {
            std::string name = o.Name();
            fields.Read("name", name);
            o.SetName(name);
        }
        bool active = true;
        if (json.contains("active")) {
            fields.Read("active", active);
            o._activeSelf = active;
        }
        if (json.contains("layer")) {
            int layer = 0;
            fields.ReadLayer("layer", layer);
            o.SetLayer(layer);
        }
        Vec3 position = o.LocalPosition();
        fields.Read("position", position);
        o.SetLocalPosition(position);
        float rotation = o.LocalRotation();
        fields.Read("rotation", rotation);
        o.SetLocalRotation(rotation);
        Vec3 scale = o.LocalScale();
        if (auto s = json.find("scale"); s != json.end() && s->is_array() && s->size() == 2)
            scale = {(*s)[0].get<float>(), (*s)[1].get<float>(), 1};
        else
            fields.Read("scale", scale);
        o.SetLocalScale(scale);
    }

    Scene* _scene;
    std::vector<std::unique_ptr<SceneObject>>* _inert;
    SceneObject* _root = nullptr;
    std::vector<PendingFields> _pending;
    int _depth = 0;
};

ObjectTemplate::ObjectTemplate(nlohmann::json json, std::string file) : _json(std::move(json)), _file(std::move(file)) {
    ObjectBuilder builder(nullptr, &_inertObjects);
    _root = &builder.BuildRoot(_json, _file);
    _root->_template = this;
    _root->UpdateActiveInHierarchy(true);
}

ObjectTemplate::~ObjectTemplate() {
    // Children before parents, components with their objects.
    for (auto it = _inertObjects.rbegin(); it != _inertObjects.rend(); ++it) it->reset();
}

SceneObject& ObjectTemplate::Build(Scene* scene) const {
    if (!scene) throw ContentError(_file, "", "", "cannot build an inert copy of a loaded template");
    ObjectBuilder builder(scene, nullptr);
    SceneObject& root = builder.BuildRoot(_json, _file);
    // The builder sets each object's own flag after the object was created active; authored
    // inactive objects must be inactive in the clone too.
    root.UpdateActiveInHierarchy(true);
    return root;
}

namespace {
std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>>& LoadedTemplates() {
    static std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> loaded;
    return loaded;
}
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}
}  // namespace

const ObjectTemplate& ObjectTemplate::Load(std::string_view path) {
    auto& loaded = LoadedTemplates();
    if (auto it = loaded.find(path); it != loaded.end()) return *it->second;
    auto& stack = LoadingStack();
    for (const auto& p : stack)
        if (p == path) throw ContentError(std::string(path), "", "template", "the template includes itself");
    stack.emplace_back(path);
    try {
        auto t = std::make_unique<ObjectTemplate>(Content::ReadJson(path), std::string(path));
        stack.pop_back();
        return *loaded.emplace(std::string(path), std::move(t)).first->second;
    } catch (...) {
        stack.pop_back();
        throw;
    }
}

void ObjectTemplate::ClearLoaded() { LoadedTemplates().clear(); }

void FieldCodec<const ObjectTemplate*>::Read(Fields& f, const nlohmann::json& v, const ObjectTemplate*& out,
                                             std::string_view name) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) f.Fail(name, "expected the path of a template");
    try {
        out = &ObjectTemplate::Load(v.get<std::string>());
    } catch (const ContentError& e) {
        f.Fail(name, e.what());
    }
}

}  // namespace engine
