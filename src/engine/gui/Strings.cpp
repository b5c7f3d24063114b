#include "engine/gui/Strings.h"

#include <algorithm>
#include <filesystem>

#include "engine/scene/Content.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/EngineContext.h"

namespace engine {

Strings& Strings::Of(EngineContext& context) { return context.Cache<Strings>(); }

void Strings::Load() {
    _tables.clear();
    _loaded = true;
    std::error_code ec;
    const std::filesystem::path folder = Content::Root() / FOLDER;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    for (const std::string& name : files) {
        const std::string file = std::string(FOLDER) + "/" + name;
        const nlohmann::json json = Content::ReadJson(file);
        if (!json.is_object()) throw ContentError(file, "", "", "expected an object of texts by key");
        Table& table = _tables[std::filesystem::path(name).stem().string()];
        for (const auto& [key, text] : json.items()) {
            if (!text.is_string()) throw ContentError(file, "", key, "expected a text");
            table.emplace(key, text.get<std::string>());
        }
    }
    ++_version;
}

void Strings::EnsureLoaded() {
    if (!_loaded) Load();
}

std::vector<std::string> Strings::Languages() const {
    std::vector<std::string> names;
    for (const auto& [language, table] : _tables) names.push_back(language);
    return names;
}

bool Strings::HasLanguage(std::string_view language) const { return _tables.find(language) != _tables.end(); }

void Strings::SetLanguage(std::string_view language) {
    EnsureLoaded();
    const std::string chosen(HasLanguage(language) ? language : FALLBACK_LANGUAGE);
    if (chosen == _language) return;
    _language = chosen;
    ++_version;
}

const Strings::Table* Strings::Current() const {
    auto it = _tables.find(_language);
    return it == _tables.end() ? nullptr : &it->second;
}

const std::string& Strings::Text(std::string_view key) {
    EnsureLoaded();
    if (const Table* table = Current())
        if (auto it = table->find(key); it != table->end()) return it->second;
    _missing.assign(key);
    return _missing;
}

const std::string& Strings::TextIn(std::string_view language, std::string_view key) {
    EnsureLoaded();
    if (auto table = _tables.find(language); table != _tables.end())
        if (auto it = table->second.find(key); it != table->second.end()) return it->second;
    _missing.assign(key);
    return _missing;
}

std::string Strings::Format(std::string_view key, std::initializer_list<std::string_view> arguments) {
    const std::string& pattern = Text(key);
    std::string out;
    auto next = arguments.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.compare(i, 2, "{}") == 0 && next != arguments.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

std::vector<std::string> Strings::TablesLacking(std::string_view key) {
    EnsureLoaded();
    std::vector<std::string> lacking;
    for (const auto& [language, table] : _tables)
        if (table.find(key) == table.end()) lacking.push_back(std::string(FOLDER) + "/" + language + ".json");
    if (_tables.empty()) lacking.push_back(std::string(FOLDER) + "/" + FALLBACK_LANGUAGE + ".json");
    return lacking;
}

std::vector<std::string> Strings::Keys(std::string_view language) {
    EnsureLoaded();
    std::vector<std::string> keys;
    if (auto it = _tables.find(language); it != _tables.end())
        for (const auto& [key, text] : it->second) keys.push_back(key);
    return keys;
}

}  // namespace engine
