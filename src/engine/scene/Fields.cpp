#include "engine/scene/Fields.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Fields::Fields(const nlohmann::json& json, std::string file, std::string object, SceneObject* self, SceneObject* root)
    : _json(json), _file(std::move(file)), _object(std::move(object)), _self(self), _root(root) {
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

void Fields::CheckAllRead() const {
    for (auto it = _json.begin(); it != _json.end(); ++it)
        if (!_read.contains(it.key())) Fail(it.key(), "unknown field");
}

void Fields::ReadLayerMask(std::string_view name, LayerMask& out) {
    const nlohmann::json* v = Raw(name);
    if (!v) return;
    if (v->is_number_unsigned() || v->is_number_integer()) {
        out = v->get<LayerMask>();
        return;
    }
    if (!v->is_array()) Fail(name, "expected a list of layer names");
    LayerMask mask = 0;
    for (const auto& layer : *v) {
        if (!layer.is_string()) Fail(name, "expected a list of layer names");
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
    SceneObject* at = _self;
    if (!path.empty() && path.front() == '/') {
        at = _root;
        path.remove_prefix(1);
    }
    if (!at) Fail(field, "references need an object template");
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!at->Parent()) Fail(field, "the reference leaves the template");
            at = at->Parent();
            continue;
        }
        SceneObject* child = at->FindChild(part);
        if (!child) Fail(field, "no object '" + std::string(part) + "' under '" + at->Name() + "'");
        at = child;
    }
    return at;
}

void FieldCodec<Ref<SceneObject>>::Read(Fields& f, const nlohmann::json& v, Ref<SceneObject>& out,
                                        std::string_view name) {
    if (v.is_null()) {
        out.Reset();
        return;
    }
    std::string path;
    if (v.is_string()) path = v.get<std::string>();
    else if (v.is_object() && v.contains("object") && v["object"].is_string()) path = v["object"].get<std::string>();
    else f.Fail(name, "expected an object path");
    out = Ref<SceneObject>(f.ResolveObject(path, name));
}

}  // namespace engine
