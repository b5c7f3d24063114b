#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Range.h"
#include "engine/math/Vec.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"

namespace engine {

class EngineContext;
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
    // `context` is where fields naming content (assets, sprites, templates) load it; fields read
    // without one (settings files) name no content.
    Fields(const nlohmann::json& json, std::string file, std::string object, SceneObject* self = nullptr,
           SceneObject* root = nullptr, const ObjectIds* ids = nullptr, EngineContext* context = nullptr);

    bool Has(std::string_view name) const { return _json.contains(name); }

    template <class T>
    void Read(std::string_view name, T& out) {
        auto it = _json.find(name);
        if (it == _json.end()) return;
        _read.emplace(name);
        FieldCodec<T>::Read(*this, *it, out, name);
    }

    // A number field (or a vector or list of them) whose every number must lie in `range`.
    template <class T>
    void Read(std::string_view name, T& out, Range range) {
        auto it = _json.find(name);
        if (it == _json.end()) return;
        _read.emplace(name);
        FieldCodec<T>::Read(*this, *it, out, name, range);
    }

    // One authored number: finite and within the range, else the field fails.
    double Number(const nlohmann::json& v, std::string_view name, Range range) const;
    // One authored whole number within the range (which lies within int64_t).
    int64_t Integer(const nlohmann::json& v, std::string_view name, Range range) const;

    // An enumeration written as one of the given names (or as its number).
    template <class E>
    void ReadEnum(std::string_view name, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        ReadEnum(name, out, std::span<const std::pair<const char*, E>>(names.begin(), names.size()));
    }
    // The same from a table of names kept by the type's own header.
    template <class E, size_t N>
    void ReadEnum(std::string_view name, E& out, const std::array<std::pair<const char*, E>, N>& names) {
        ReadEnum(name, out, std::span<const std::pair<const char*, E>>(names));
    }
    template <class E>
    void ReadEnum(std::string_view name, E& out, std::span<const std::pair<const char*, E>> names) {
        auto it = _json.find(name);
        if (it == _json.end()) return;
        _read.emplace(name);
        if (it->is_number_integer())
            for (auto& [n, v] : names)
                if (*it == static_cast<int64_t>(v)) {
                    out = v;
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
    // The context the content named by `field` loads into; the field fails where there is none.
    EngineContext& Context(std::string_view field) const;
    EngineContext* ContextOrNull() const { return _context; }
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
    EngineContext* _context;
    std::set<std::string, std::less<>> _read;
};

template <>
struct FieldCodec<bool> {
    static void Read(Fields& f, const nlohmann::json& v, bool& out, std::string_view name) {
        if (!v.is_boolean()) f.Fail(name, "expected true or false");
        out = v.get<bool>();
    }
};
// Plain number reads accept anything the type holds; fields with a meaning pass their own range.
template <>
struct FieldCodec<int> {
    static constexpr Range ALL{-2147483648.0, 2147483647.0};
    static void Read(Fields& f, const nlohmann::json& v, int& out, std::string_view name, Range range = ALL) {
        out = static_cast<int>(f.Integer(v, name, {std::max(range.min, ALL.min), std::min(range.max, ALL.max)}));
    }
};
template <>
struct FieldCodec<float> {
    static constexpr Range ALL{-3.4028234663852886e38, 3.4028234663852886e38};
    static void Read(Fields& f, const nlohmann::json& v, float& out, std::string_view name, Range range = ALL) {
        out = static_cast<float>(f.Number(v, name, {std::max(range.min, ALL.min), std::min(range.max, ALL.max)}));
    }
};
template <>
struct FieldCodec<double> {
    static constexpr Range ALL{-1.7976931348623157e308, 1.7976931348623157e308};
    static void Read(Fields& f, const nlohmann::json& v, double& out, std::string_view name, Range range = ALL) {
        out = f.Number(v, name, range);
    }
};
template <>
struct FieldCodec<std::string> {
    static void Read(Fields& f, const nlohmann::json& v, std::string& out, std::string_view name) {
        if (!v.is_string()) f.Fail(name, "expected a string");
        out = v.get<std::string>();
    }
};
// Each coordinate is checked on its own and named as "Field.x", "Field.y", "Field.z".
template <>
struct FieldCodec<Vec2> {
    static void Read(Fields& f, const nlohmann::json& v, Vec2& out, std::string_view name,
                     Range range = FieldCodec<float>::ALL) {
        const nlohmann::json *x = nullptr, *y = nullptr;
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            x = &v[0];
            y = &v[1];
        } else if (v.is_object() && v.contains("x") && v.contains("y") && v["x"].is_number() && v["y"].is_number()) {
            x = &v["x"];
            y = &v["y"];
        } else {
            f.Fail(name, "expected [x, y]");
        }
        const std::string n(name);
        out = {Coordinate(f, *x, n + ".x", range), Coordinate(f, *y, n + ".y", range)};
    }
    static float Coordinate(Fields& f, const nlohmann::json& v, const std::string& name, Range range) {
        float c = 0;
        FieldCodec<float>::Read(f, v, c, name, range);
        return c;
    }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(Fields& f, const nlohmann::json& v, Vec3& out, std::string_view name,
                     Range range = FieldCodec<float>::ALL) {
        auto num = [](const nlohmann::json& n) { return n.is_number(); };
        if (!(v.is_array() && (v.size() == 2 || v.size() == 3) && num(v[0]) && num(v[1]) && (v.size() == 2 || num(v[2]))))
            f.Fail(name, "expected [x, y] or [x, y, z]");
        const std::string n(name);
        out = {FieldCodec<Vec2>::Coordinate(f, v[0], n + ".x", range), FieldCodec<Vec2>::Coordinate(f, v[1], n + ".y", range),
               v.size() == 3 ? FieldCodec<Vec2>::Coordinate(f, v[2], n + ".z", range) : 0.f};
    }
};
template <class T>
struct FieldCodec<std::vector<T>> {
    template <class... RangeOrNothing>
    static void Read(Fields& f, const nlohmann::json& v, std::vector<T>& out, std::string_view name,
                     RangeOrNothing... range) {
        if (!v.is_array()) f.Fail(name, "expected an array");
        out.clear();
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            T item{};
            std::string element = std::string(name) + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(f, v[i], item, element, range...);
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
