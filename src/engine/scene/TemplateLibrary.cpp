#include "engine/scene/TemplateLibrary.h"

#include "engine/scene/Content.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {
namespace {
// Registered once by the program's set-up, before any context loads: code, not loaded state.
std::map<std::string, TemplateLibrary::Reader, std::less<>>& TemplateReaders() {
    static std::map<std::string, TemplateLibrary::Reader, std::less<>> readers;
    return readers;
}
}  // namespace

TemplateLibrary::TemplateLibrary(EngineContext& context) : _context(context) {}

TemplateLibrary::~TemplateLibrary() = default;

const ObjectTemplate& TemplateLibrary::Load(std::string_view path) {
    if (auto it = _loaded.find(path); it != _loaded.end()) return *it->second;
    for (const auto& p : _stack)
        if (p == path) throw ContentError(std::string(path), "", "template", "the template includes itself");
    if (_stack.size() >= static_cast<size_t>(ObjectTemplate::MAX_DEPTH))
        throw ContentError(std::string(path), "", "template",
                           "templates nest more than " + std::to_string(ObjectTemplate::MAX_DEPTH) + " deep");
    _stack.emplace_back(path);
    try {
        auto t = std::make_unique<ObjectTemplate>(ReadSource(path), std::string(path), _context);
        _stack.pop_back();
        return *_loaded.emplace(std::string(path), std::move(t)).first->second;
    } catch (...) {
        _stack.pop_back();
        throw;
    }
}

void TemplateLibrary::RegisterReader(std::string extension, Reader reader) {
    TemplateReaders()[std::move(extension)] = std::move(reader);
}

nlohmann::json TemplateLibrary::ReadSource(std::string_view file) {
    for (const auto& [extension, reader] : TemplateReaders())
        if (file.size() >= extension.size() && file.substr(file.size() - extension.size()) == extension)
            return reader(_context, file);
    return Content::ReadJson(file);
}

void TemplateLibrary::Forget(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (auto it = _loaded.find(path); it != _loaded.end()) {
            _forgotten[path].push_back(std::move(it->second));
            _loaded.erase(it);
        }
}

void TemplateLibrary::KeepForgotten(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        auto it = _forgotten.find(path);
        if (IsLoaded(path) || it == _forgotten.end() || it->second.empty()) continue;
        _loaded.emplace(path, std::move(it->second.back()));
        it->second.pop_back();
    }
}

}  // namespace engine
