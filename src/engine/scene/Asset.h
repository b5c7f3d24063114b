#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/Fields.h"

namespace engine {

// A definition asset: authored data in a JSON file with a "type" member, read-only at run time.
// A new asset's values are its member initialisers; the file overrides them.
class Asset {
public:
    virtual ~Asset() = default;
    virtual void ReadFields(Fields&) {}
    const std::string& File() const { return _file; }

private:
    friend class AssetLibrary;
    std::string _file;
};

// The asset a field points at, or the values of a new asset when the field is empty (components
// made in code rather than from a template).
template <class T>
const T& OrNewAsset(const T* asset) {
    static const T newAsset;
    return asset ? *asset : newAsset;
}

class EngineContext;

// Definition assets by content path, each loaded once per context.
class AssetLibrary {
public:
    using Factory = std::function<std::unique_ptr<Asset>()>;

    explicit AssetLibrary(EngineContext& context) : _context(context) {}
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // The asset types are the program's code, the same for every context.
    template <class T>
    static void Register(std::string typeName) {
        Factories()[std::move(typeName)] = [] { return std::unique_ptr<Asset>(std::make_unique<T>()); };
    }

    // The asset in `path`; its declared type must be T or derive from it.
    template <class T>
    const T& Load(std::string_view path) {
        const Asset& asset = LoadAny(path);
        if (auto* t = dynamic_cast<const T*>(&asset)) return *t;
        throw ContentError(std::string(path), "", "type", "the asset is not of the expected type");
    }
    const Asset& LoadAny(std::string_view path);

private:
    static std::map<std::string, Factory, std::less<>>& Factories();

    EngineContext& _context;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> _loaded;
};

// The context's asset library, for the field below.
AssetLibrary& AssetsOf(EngineContext& context);

// A definition asset field: the asset's path relative to the content folder.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct FieldCodec<const T*> {
    static void Read(Fields& f, const nlohmann::json& v, const T*& out, std::string_view name) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) f.Fail(name, "expected the path of an asset");
        try {
            out = &AssetsOf(f.Context(name)).template Load<T>(v.get<std::string>());
        } catch (const ContentError& e) {
            f.Fail(name, e.what());
        }
    }
};

}  // namespace engine
