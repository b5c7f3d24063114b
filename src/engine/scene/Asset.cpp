/*
 * Builds each asset from its JSON on first request and hands out the same object afterwards. The
 * "type" member selects the factory, which must have been registered before the load.
 */
#include "engine/scene/Asset.h"

#include "engine/scene/Content.h"

namespace engine {

std::map<std::string, AssetLibrary::Factory, std::less<>>& AssetLibrary::Factories() {
    static std::map<std::string, Factory, std::less<>> factories;
    return factories;
}

std::map<std::string, std::unique_ptr<Asset>, std::less<>>& AssetLibrary::Loaded() {
    static std::map<std::string, std::unique_ptr<Asset>, std::less<>> loaded;
    return loaded;
}

const Asset& AssetLibrary::LoadAny(std::string_view path) {
    auto& loaded = Loaded();
    // The key is the path text as given, so two spellings of one file are two entries.
    if (auto it = loaded.find(path); it != loaded.end()) return *it->second;
    const nlohmann::json json = Content::ReadJson(path);
    const std::string file(path);
    if (!json.is_object()) throw ContentError(file, "", "", "an asset file holds one JSON object");
    auto type = json.find("type");
    if (type == json.end() || !type->is_string()) throw ContentError(file, "", "type", "missing asset type");
    auto factory = Factories().find(type->get<std::string>());
    if (factory == Factories().end())
        throw ContentError(file, "", "type", "unknown asset type '" + type->get<std::string>() + "'");
    std::unique_ptr<Asset> asset = factory->second();
    asset->_file = file;
    Fields fields(json, file, "");
    // "type" was read straight from the JSON, so it is marked before CheckAllRead runs.
    fields.MarkRead("type");
    asset->ReadFields(fields);
    fields.CheckAllRead();
    // Stored last, so a load that throws leaves no half-read asset behind.
    return *loaded.emplace(file, std::move(asset)).first->second;
}

// Destroys the assets, so references and field pointers obtained earlier must not be used
// afterwards.
void AssetLibrary::Clear() { Loaded().clear(); }

}  // namespace engine
