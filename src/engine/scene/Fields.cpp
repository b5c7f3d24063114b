#include "engine/scene/Fields.h"

#include <cmath>
#include <limits>

#include "engine/scene/ObjectIds.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Fields::Fields(const nlohmann::json& json, std::string file, std::string object, SceneObject* self, SceneObject* root,
               const ObjectIds* ids, EngineContext* context)
    : _json(json), _file(std::move(file)), _object(std::move(object)), _self(self), _root(root), _ids(ids),
      _context(context) {
    if (!_json.is_object()) throw ContentError(_file, _object, "", "expected a JSON object of fields");
}

const nlohmann::json* Fields::Raw(std::string_view name) {
    auto it = _json.find(name);
    if (it == _json.end()) return nullptr;
    _read.emplace(name);
    return &*it;
}

void Fields::Fail(std::string_view field, const std::string& problem) const {
    throw ContentError(_file, _object, std::string(field), problem);
}

EngineContext& Fields::Context(std::string_view field) const {
    if (!_context) Fail(field, "names content, which this file cannot load");
    return *_context;
}

double Fields::Number(const nlohmann::json& v, std::string_view name, Range range) const {
    if (!v.is_number()) Fail(name, "expected a number");
    const double number = v.get<double>();
    // Tested before the range so that NaN and infinity get their own message.
    if (!std::isfinite(number)) Fail(name, "expected a finite number, not " + Range::FormatNumber(number));
    if (!range.Contains(number)) Fail(name, range.OutOfRange(number));
    return number;
}

int64_t Fields::Integer(const nlohmann::json& v, std::string_view name, Range range) const {
    // A value written as 2.0 is parsed as floating point and fails here, even though it is whole.
    if (!v.is_number_integer()) Fail(name, "expected an integer");
    // Unsigned values above 9223372036854775807 would turn negative when read as int64_t, so they
    // are refused while still unsigned. The message uses the JSON text, not a converted number.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        Fail(name, range.OutOfRange(v.dump()));
    const int64_t number = v.get<int64_t>();
    if (!range.Contains(static_cast<double>(number))) Fail(name, range.OutOfRange(v.dump()));
    return number;
}

void Fields::CheckAllRead() const {
    for (auto it = _json.begin(); it != _json.end(); ++it)
        if (!_read.contains(it.key())) Fail(it.key(), "unknown field");
}

void Fields::ReadLayerMask(std::string_view name, LayerMask& out) {
    const nlohmann::json* v = Raw(name);
    if (!v) return;
    if (v->is_number_unsigned() || v->is_number_integer()) {
        // A number is taken as the mask bits themselves: 5 selects layers 0 and 2.
        out = static_cast<LayerMask>(Integer(*v, name, {0, static_cast<double>(std::numeric_limits<LayerMask>::max())}));
        return;
    }
    if (!v->is_array()) Fail(name, "expected a list of layer names");
    // Collected in a local so that a bad name leaves out unchanged. An empty list gives 0, no
    // layers.
    LayerMask mask = 0;
    for (const auto& layer : *v) {
        if (!layer.is_string()) Fail(name, "expected a list of layer names");
        // Index adds an unknown name while the layer list is open, so this fails only once the
        // list is closed or full.
        int index = Layers::Index(layer.get<std::string>());
        if (index < 0) Fail(name, "unknown layer '" + layer.get<std::string>() + "'");
        mask |= Layers::Mask(index);
    }
    out = mask;
}

void Fields::ReadLayer(std::string_view name, int& out) {
    const nlohmann::json* v = Raw(name);
    if (!v) return;
    if (v->is_number_integer() && v->get<int>() >= 0 && v->get<int>() < Layers::MAX) {
        out = v->get<int>();
        return;
    }
    if (!v->is_string()) Fail(name, "expected a layer name");
    int index = Layers::Index(v->get<std::string>());
    if (index < 0) Fail(name, "unknown layer '" + v->get<std::string>() + "'");
    out = index;
}

SceneObject* Fields::ResolveObject(std::string_view path, std::string_view field) const {
    std::string problem;
    SceneObject* object = FindObject(path, problem);
    if (!object) Fail(field, problem);
    return object;
}

SceneObject* Fields::ResolveReference(const nlohmann::json& reference, std::string_view field) const {
    std::string problem;
    SceneObject* object = FindReference(reference, problem);
    if (!object) Fail(field, problem);
    return object;
}

SceneObject* Fields::FindObject(std::string_view path, std::string& problem) const {
    SceneObject* at = _self;
    if (!path.empty() && path.front() == '/') {
        at = _root;
        path.remove_prefix(1);
    }
    // Without a tree even an empty path fails, because there is no own object to return.
    if (!at) {
        problem = "references need an object template";
        return nullptr;
    }
    while (!path.empty()) {
        // "A//B" splits into "A", "" and "B"; the empty part is skipped, so it finds the same
        // object as "A/B".
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!at->Parent()) {
                problem = "the reference leaves the template";
                return nullptr;
            }
            at = at->Parent();
            continue;
        }
        SceneObject* child = at->FindChild(part);
        if (!child) {
            problem = "no object '" + std::string(part) + "' under '" + at->Name() + "'";
            return nullptr;
        }
        at = child;
    }
    return at;
}

SceneObject* Fields::FindReference(const nlohmann::json& v, std::string& problem) const {
    static const char* expected = "expected an object path, {\"object\": path} or {\"id\": id}";
    if (v.is_string()) return FindObject(v.get<std::string>(), problem);
    // An object counts only with exactly one key, so one holding both "id" and "object" ends at
    // the expected-format message instead of one key silently winning.
    auto id = v.is_object() && v.size() == 1 ? v.find("id") : v.end();
    auto path = v.is_object() && v.size() == 1 ? v.find("object") : v.end();
    if (id != v.end() && id->is_string()) {
        if (!_ids) {
            problem = "references need an object template";
            return nullptr;
        }
        return _ids->Find(id->get<std::string>(), problem);
    }
    if (path != v.end() && path->is_string()) return FindObject(path->get<std::string>(), problem);
    if (v.is_object() && v.empty()) return FindObject("", problem);
    problem = expected;
    return nullptr;
}

void FieldCodec<Ref<SceneObject>>::Read(Fields& f, const nlohmann::json& v, Ref<SceneObject>& out,
                                        std::string_view name) {
    if (v.is_null()) {
        out.Reset();
        return;
    }
    out = Ref<SceneObject>(f.ResolveReference(v, name));
}

}  // namespace engine
