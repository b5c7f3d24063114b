#pragma once
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vec.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Fields;
class ObjectIds;

// How one field type is read from JSON. Specialise it for new field types (sprites, fonts).
template <class T>
struct FieldCodec;

// The authored fields of one component or asset: typed reads with errors that name the file,
// the object and the field. Absent fields keep their initial value; fields nobody read are
// reported as unknown by CheckAllRead.
class Fields {
public:
    Fields(const nlohmann::json& json, std::string file, std::string object, SceneObject* self = nullptr,
           SceneObject* root = nullptr, const ObjectIds* ids = nullptr);

    bool Has(std::string_view name) const { return _json.contains(name); }

    template <class T>
    void Read(std::string_view name, T& out) {
        auto it = _json.find(name);
        if (it == _json.end()) return;
        _read.emplace(name);
        FieldCodec<T>::Read(*this, *it, out, name);
    }

    // An enumeration written as one of the given names (or as its number).
    template <class E>
    void ReadEnum(std::string_view name, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        auto it = _json.find(name);
        if (it == _json.end()) return;
        _read.emplace(name);
        if (it->is_number_integer()) {
            out = static_cast<E>(it->template get<int>());
            return;
        }
        if (it->is_string())
            for (auto& [n, v] : names)
                if (*it == n) {
                    out = v;
                    return;
                }
        std::string allowed;
        for (auto& [n, v] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
        Fail(name, "expected one of " + allowed);
    }

    // A layer mask written as a list of layer names (or its number); a layer written as its name.
    void ReadLayerMask(std::string_view name, LayerMask& out);
    void ReadLayer(std::string_view name, int& out);

    // The raw value, for fields with their own format; marks the field read.
    const nlohmann::json* Raw(std::string_view name);
    void MarkRead(std::string_view name) { _read.emplace(name); }

    [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;
    void CheckAllRead() const;

    const std::string& File() const { return _file; }
    const std::string& Object() const { return _object; }
    SceneObject* Self() const { return _self; }
    SceneObject* Root() const { return _root; }
    // An object of the template being built: "" or "." is the field's own object, "/" the root,
    // "/A/B" a path from the root, "A/B" a path from the own object, ".." the parent.
    SceneObject* ResolveObject(std::string_view path, std::string_view field) const;
    // An authored object reference: a path as above, {"object": path}, or {"id": "Door"} naming an
    // object of the tree being built by its stable id. `{}` is the own object.
    SceneObject* ResolveReference(const nlohmann::json& reference, std::string_view field) const;
    // The same without failing: nullptr, and `problem` says why.
    SceneObject* FindReference(const nlohmann::json& reference, std::string& problem) const;

private:
    SceneObject* FindObject(std::string_view path, std::string& problem) const;

    const nlohmann::json& _json;
    std::string _file;
    std::string _object;
    SceneObject* _self;
    SceneObject* _root;
    const ObjectIds* _ids;
    std::set<std::string, std::less<>> _read;
};

template <>
struct FieldCodec<bool> {
    static void Read(Fields& f, const nlohmann::json& v, bool& out, std::string_view name) {
        if (!v.is_boolean()) f.Fail(name, "expected true or false");
        out = v.get<bool>();
    }
};
template <>
struct FieldCodec<int> {
    static void Read(Fields& f, const nlohmann::json& v, int& out, std::string_view name) {
        if (!v.is_number_integer()) f.Fail(name, "expected an integer");
        out = v.get<int>();
    }
};
template <>
struct FieldCodec<float> {
    static void Read(Fields& f, const nlohmann::json& v, float& out, std::string_view name) {
        if (!v.is_number()) f.Fail(name, "expected a number");
        out = v.get<float>();
    }
};
template <>
struct FieldCodec<double> {
    static void Read(Fields& f, const nlohmann::json& v, double& out, std::string_view name) {
        if (!v.is_number()) f.Fail(name, "expected a number");
        out = v.get<double>();
    }
};
template <>
struct FieldCodec<std::string> {
    static void Read(Fields& f, const nlohmann::json& v, std::string& out, std::string_view name) {
        if (!v.is_string()) f.Fail(name, "expected a string");
        out = v.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec2> {
    static void Read(Fields& f, const nlohmann::json& v, Vec2& out, std::string_view name) {
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            out = {v[0].get<float>(), v[1].get<float>()};
        } else if (v.is_object() && v.contains("x") && v.contains("y") && v["x"].is_number() && v["y"].is_number()) {
            out = {v["x"].get<float>(), v["y"].get<float>()};
        } else {
            f.Fail(name, "expected [x, y]");
        }
    }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(Fields& f, const nlohmann::json& v, Vec3& out, std::string_view name) {
        auto num = [](const nlohmann::json& n) { return n.is_number(); };
        if (v.is_array() && (v.size() == 2 || v.size() == 3) && num(v[0]) && num(v[1]) && (v.size() == 2 || num(v[2]))) {
            out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.f};
        } else {
            f.Fail(name, "expected [x, y] or [x, y, z]");
        }
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(Fields& f, const nlohmann::json& v, std::vector<T>& out, std::string_view name) {
        if (!v.is_array()) f.Fail(name, "expected an array");
        out.clear();
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            T item{};
            std::string element = std::string(name) + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(f, v[i], item, element);
            out.push_back(std::move(item));
        }
    }
};

// A scene object of the template: a path string, {"object": path} or {"id": id}.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static void Read(Fields& f, const nlohmann::json& v, Ref<SceneObject>& out, std::string_view name);
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {

// A component of the template: {"object": path} or {"id": id} (the first component of the field's
// type on that object); an empty object or "." means the field's own object. null means none.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Fields& f, const nlohmann::json& v, Ref<T>& out, std::string_view name) {
        if (v.is_null()) {
            out.Reset();
            return;
        }
        SceneObject* object = f.ResolveReference(v, name);
        T* component = object->GetComponent<T>();
        if (!component) f.Fail(name, "object '" + object->Name() + "' has no component of the referenced type");
        out = Ref<T>(component);
    }
};

}  // namespace engine
