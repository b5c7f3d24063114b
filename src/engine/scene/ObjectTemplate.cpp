#include "engine/scene/ObjectTemplate.h"

#include <deque>
#include <initializer_list>
#include <map>

#include "engine/math/Limits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"
#include "engine/scene/ObjectIds.h"
#include "engine/scene/Scene.h"

namespace engine {


// Builds a template's tree in three passes: objects and components, then fields (so references
// to other objects of the tree, by path or by id, resolve), then the scene's creation callbacks.
// Every authored file in the tree (the template and each instance of another template in it) is a
// scope: its paths start at its own root and its ids are its own.
class ObjectBuilder {
public:
    ObjectBuilder(EngineContext& context, Scene* scene, std::vector<std::unique_ptr<SceneObject>>* inert)
        : _context(context), _scene(scene), _inert(inert) {}

    SceneObject& BuildRoot(const nlohmann::json& json, const std::string& file) {
        Scope& scope = _scopes.emplace_back(Scope{file, nullptr, nullptr, {}});
        SceneObject& root = BuildObject(json, scope, nullptr, "", 1);
        // Later scopes are nested in earlier ones: inner ids reach every enclosing file.
        for (auto it = _scopes.rbegin(); it != _scopes.rend(); ++it)
            if (it->parent) it->parent->ids.Include(it->ids);
        for (auto& pending : _pending) {
            const Scope& s = *pending.scope;
            Fields fields(*pending.json, s.file, pending.path, &pending.component->Owner(), s.root, &s.ids, &_context);
            fields.MarkRead("type");
            if (pending.isOverride) fields.MarkRead("index");
            pending.component->ReadFields(fields);
            fields.CheckAllRead();
        }
        return root;
    }

private:
    // One authored file's view of the tree. root stays null until the file's first object exists,
    // and parent is null for the outermost file.
    struct Scope {
        std::string file;
        SceneObject* root;
        Scope* parent;
        ObjectIds ids;
    };
    // A component whose fields wait until the whole tree exists. json points into the document
    // being built or into a loaded template's, so both must outlive the builder.
    struct PendingFields {
        Component* component;
        const nlohmann::json* json;
        const Scope* scope;   // the file the fields are authored in
        std::string path;
        bool isOverride;
    };

    // In the inert case parents are appended before their children, an order the destructor of
    // ObjectTemplate relies on.
    SceneObject& NewObject(std::string name, SceneObject* parent) {
        if (_scene) return _scene->CreateObject(std::move(name), parent);
        _inert->push_back(std::make_unique<SceneObject>(nullptr, std::move(name)));
        SceneObject& o = *_inert->back();
        if (parent) o.SetParent(parent);
        return o;
    }

    static std::string ChildPath(const std::string& parentPath, const std::string& name) {
        return parentPath.empty() ? name : parentPath + "/" + name;
    }

    // Throws on the first key outside the list, so a newly supported key must be added at each
    // call that should accept it.
    static void CheckKeys(const nlohmann::json& json, std::initializer_list<const char*> known, const std::string& file,
                          const std::string& path, const char* kind) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) throw ContentError(file, path, it.key(), std::string("unknown ") + kind + " field");
        }
    }

    // `instanceName`, when given, replaces the authored name (the root of a template instance).
    SceneObject& BuildObject(const nlohmann::json& json, Scope& scope, SceneObject* parent, const std::string& parentPath,
                             int depth, const std::string* instanceName = nullptr) {
        if (!json.is_object()) throw ContentError(scope.file, parentPath, "", "an object must be a JSON object");
        // The root is depth 1, and an instance's root takes the depth of the place it stands in,
        // so nesting through templates counts towards the same limit.
        if (depth > ObjectTemplate::MAX_DEPTH)
            throw ContentError(scope.file, parentPath, "children",
                               "objects nest more than " + std::to_string(ObjectTemplate::MAX_DEPTH) + " deep");
        // Handled before CheckKeys because an instance accepts other keys, such as "overrides".
        if (json.contains("template")) return BuildInstance(json, scope, parent, parentPath, depth, instanceName);
        std::string name = "Object";
        if (auto n = json.find("name"); n != json.end()) {
            if (!n->is_string()) throw ContentError(scope.file, parentPath, "name", "expected a string");
            name = n->get<std::string>();
        }
        if (instanceName) name = *instanceName;
        const std::string path = ChildPath(parentPath, name);
        CheckKeys(json, {"name", "id", "active", "layer", "position", "rotation", "scale", "components", "children"},
                  scope.file, path, "object");
        SceneObject& o = NewObject(name, parent);
        // The first object made for a scope is its root, since children are built further down.
        if (!scope.root) scope.root = &o;
        ApplyObjectFields(o, json, scope, path);
        if (auto cs = json.find("components"); cs != json.end()) AddComponents(o, *cs, "components", scope, path);
        if (auto ch = json.find("children"); ch != json.end()) AddChildren(o, *ch, scope, path, depth);
        return o;
    }

    // {"template": file, ...}: the template's tree, then what the instance sets, overrides and adds.
    SceneObject& BuildInstance(const nlohmann::json& json, Scope& scope, SceneObject* parent,
                               const std::string& parentPath, int depth, const std::string* outerName) {
        const auto& t = json["template"];
        if (!t.is_string()) throw ContentError(scope.file, parentPath, "template", "expected a template path");
        const std::string file = t.get<std::string>();
        TemplateLibrary& templates = _context.Templates();
        if (!templates.IsLoaded(file))
            if (const std::string problem = Content::PathProblem(file); !problem.empty())
                throw ContentError(scope.file, parentPath, "template", "'" + file + "' " + problem);
        if (templates.LoadingDepth() >= ObjectTemplate::MAX_DEPTH)
            throw ContentError(scope.file, parentPath, "template",
                               "templates nest more than " + std::to_string(ObjectTemplate::MAX_DEPTH) + " deep");
        // Loading checks the template on its own first; its errors name its own file.
        const nlohmann::json* templateJson = &templates.Load(file).Json();
        std::string name;
        if (auto n = json.find("name"); n != json.end()) {
            if (!n->is_string()) throw ContentError(scope.file, parentPath, "name", "expected a string");
            name = n->get<std::string>();
        }
        if (outerName) name = *outerName;
        Scope& inner = _scopes.emplace_back(Scope{file, nullptr, &scope, {}});
        SceneObject& o = BuildObject(*templateJson, inner, parent, parentPath, depth, name.empty() ? nullptr : &name);
        if (!scope.root) scope.root = &o;
        const std::string path = ChildPath(parentPath, o.Name());
        CheckKeys(json, {"template", "name", "id", "active", "layer", "position", "rotation", "scale", "components",
                         "addComponents", "children", "overrides"},
                  scope.file, path, "instance");
        ApplyOverride(o, json, scope, path, depth, false);
        if (auto ov = json.find("overrides"); ov != json.end()) {
            if (!ov->is_object())
                throw ContentError(scope.file, path, "overrides", "expected {\"Child/Path\": {fields to set}}");
            for (auto it = ov->begin(); it != ov->end(); ++it) {
                SceneObject* target = it.key().empty() ? nullptr : o.FindChild(it.key());
                if (!target)
                    throw ContentError(scope.file, path, "overrides",
                                       "the template '" + file + "' has no object '" + it.key() + "'");
                if (!it->is_object())
                    throw ContentError(scope.file, path + "/" + it.key(), "", "an override must be a JSON object");
                const std::string targetPath = path + "/" + it.key();
                CheckKeys(*it, {"id", "active", "layer", "position", "rotation", "scale", "components", "addComponents",
                                "children"},
                          scope.file, targetPath, "override");
                int targetDepth = depth;
                for (SceneObject* up = target; up != &o; up = up->Parent()) ++targetDepth;
                ApplyOverride(*target, *it, scope, targetPath, targetDepth, true);
            }
        }
        // Added children come last so that override paths name only the template's own objects.
        if (auto ch = json.find("children"); ch != json.end()) AddChildren(o, *ch, scope, path, depth);
        return o;
    }

    // The object fields, component overrides and added components of an instance or an override.
    void ApplyOverride(SceneObject& o, const nlohmann::json& json, Scope& scope, const std::string& path, int depth,
                       bool addChildren) {
        ApplyObjectFields(o, json, scope, path);
        // Existing components are overridden before new ones are added, so an "index" counts only
        // those the object already had.
        if (auto cs = json.find("components"); cs != json.end()) OverrideComponents(o, *cs, scope, path);
        if (auto cs = json.find("addComponents"); cs != json.end()) AddComponents(o, *cs, "addComponents", scope, path);
        if (auto ch = json.find("children"); addChildren && ch != json.end()) AddChildren(o, *ch, scope, path, depth);
    }

    void AddChildren(SceneObject& o, const nlohmann::json& children, Scope& scope, const std::string& path, int depth) {
        if (!children.is_array()) throw ContentError(scope.file, path, "children", "expected an array");
        for (const auto& child : children) BuildObject(child, scope, &o, path, depth + 1);
    }

    void AddComponents(SceneObject& o, const nlohmann::json& list, const char* field, Scope& scope,
                       const std::string& path) {
        if (!list.is_array()) throw ContentError(scope.file, path, field, "expected an array");
        for (const auto& c : list) {
            const std::string type = ComponentType(c, field, scope, path);
            auto component = ComponentRegistry::Create(type);
            if (!component) throw ContentError(scope.file, path, "type", "unknown component type '" + type + "'");
            Component& added = o.AddComponent(std::move(component));
            // The component is attached at once, but its fields wait because they may refer to
            // objects not built yet.
            _pending.push_back({&added, &c, &scope, path, false});
        }
    }

    // Each entry names a component the object has by its type and, when it has several, its
    // "index" among them (0 the first); only the fields it names change.
    void OverrideComponents(SceneObject& o, const nlohmann::json& list, Scope& scope, const std::string& path) {
        if (!list.is_array()) throw ContentError(scope.file, path, "components", "expected an array");
        for (const auto& c : list) {
            const std::string type = ComponentType(c, "components", scope, path);
            if (!ComponentRegistry::IsRegistered(type))
                throw ContentError(scope.file, path, "type", "unknown component type '" + type + "'");
            std::vector<Component*> matches;
            // Only components whose registered name equals the type match, in the order the object
            // holds them; that order is what "index" counts.
            for (const auto& existing : o.Components())
                if (ComponentRegistry::NameOf(*existing) == type) matches.push_back(existing.get());
            if (matches.empty())
                throw ContentError(scope.file, path, "type",
                                   "the template gives this object no '" + type +
                                       "' to override (new components go in \"addComponents\")");
            size_t index = 0;
            if (auto i = c.find("index"); i != c.end()) {
                if (!i->is_number_integer() || i->get<long long>() < 0 ||
                    i->get<unsigned long long>() >= matches.size())
                    throw ContentError(scope.file, path, "index",
                                       "expected 0 to " + std::to_string(matches.size() - 1) + ", the '" + type +
                                           "' to override");
                index = i->get<size_t>();
            } else if (matches.size() > 1) {
                // A sole match needs no "index"; with several, the build stops rather than picking
                // one.
                throw ContentError(scope.file, path, "type",
                                   "ambiguous: the object has " + std::to_string(matches.size()) + " '" + type +
                                       "' components; say which with \"index\"");
            }
            _pending.push_back({matches[index], &c, &scope, path, true});
        }
    }

    static std::string ComponentType(const nlohmann::json& c, const char* field, const Scope& scope,
                                     const std::string& path) {
        auto type = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || type == c.end() || !type->is_string())
            throw ContentError(scope.file, path, field, "each component needs a \"type\"");
        return type->get<std::string>();
    }

    void ApplyObjectFields(SceneObject& o, const nlohmann::json& json, Scope& scope, const std::string& path) {
        Fields fields(json, scope.file, path, nullptr, nullptr, nullptr, &_context);
        if (auto id = json.find("id"); id != json.end()) {
            if (!id->is_string() || id->get<std::string>().empty())
                throw ContentError(scope.file, path, "id", "expected a non-empty string");
            if (const std::string* other = scope.ids.Declare(id->get<std::string>(), o, path))
                throw ContentError(scope.file, path, "id",
                                   "duplicate id '" + id->get<std::string>() + "', also on '" + *other + "'");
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
        fields.Read("position", position, limits::POSITION);
        o.SetLocalPosition(position);
        float rotation = o.LocalRotation();
        fields.Read("rotation", rotation, limits::DEGREES);
        o.SetLocalRotation(rotation);
        Vec3 scale = o.LocalScale();
        if (auto s = json.find("scale"); s != json.end() && s->is_array() && s->size() == 2) {
            Vec2 flat;
            fields.Read("scale", flat, limits::SCALE);
            scale = {flat.x, flat.y, 1};
        } else {
            fields.Read("scale", scale, limits::SCALE);
        }
        o.SetLocalScale(scale);
    }

    EngineContext& _context;
    Scene* _scene;
    std::vector<std::unique_ptr<SceneObject>>* _inert;
    std::deque<Scope> _scopes;   // stable addresses: pending fields point at their scope
    std::vector<PendingFields> _pending;
};

ObjectTemplate::ObjectTemplate(nlohmann::json json, std::string file, EngineContext& context)
    : _json(std::move(json)), _file(std::move(file)) {
    ObjectBuilder builder(context, nullptr, &_inertObjects);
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
    ObjectBuilder builder(scene->Context(), scene, nullptr);
    SceneObject& root = builder.BuildRoot(_json, _file);
    // The builder sets each object's own flag after the object was created active; authored
    // inactive objects must be inactive in the clone too.
    root.UpdateActiveInHierarchy(true);
    return root;
}


void FieldCodec<const ObjectTemplate*>::Read(Fields& f, const nlohmann::json& v, const ObjectTemplate*& out,
                                             std::string_view name) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) f.Fail(name, "expected the path of a template");
    try {
        out = &f.Context(name).Templates().Load(v.get<std::string>());
    } catch (const ContentError& e) {
        f.Fail(name, e.what());
    }
}

}  // namespace engine
