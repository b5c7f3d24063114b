#include "engine/scene/Asset.h"

#include "engine/scene/Content.h"
#include "engine/scene/EngineContext.h"

namespace engine {

std::map<std::string, AssetLibrary::Factory, std::less<>>& AssetLibrary::Factories() {
    static std::map<std::string, Factory, std::less<>> factories;   // registered at set-up: code, not loaded state
    return factories;
}

const Asset& AssetLibrary::LoadAny(std::string_view path) {
    if (auto it = _loaded.find(path); it != _loaded.end()) return *it->second;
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
    Fields fields(json, file, "", nullptr, nullptr, nullptr, &_context);
    fields.MarkRead("type");
    asset->ReadFields(fields);
    fields.CheckAllRead();
    return *_loaded.emplace(file, std::move(asset)).first->second;
}

AssetLibrary& AssetsOf(EngineContext& context) { return context.Assets(); }

}  // namespace engine
