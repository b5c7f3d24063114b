#pragma once
#include <map>
#include <memory>
#include <typeindex>

#include "engine/scene/Asset.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/storage/Preferences.h"

namespace engine {

// What a running game has read from its content and keeps while it runs: the object templates,
// the definition assets and the caches of the modules above the scene (sprite images, sounds,
// fonts), each loaded once per context; and the preference store its progress is saved in. The
// program makes one and hands it to its scene; a scene made without one makes its own (with a
// store in memory), so two scenes share only what they are given.
class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    TemplateLibrary& Templates() { return _templates; }
    AssetLibrary& Assets() { return _assets; }
    Preferences& Prefs() { return _preferences; }

    // The cache a module above the scene keeps here (its type default-constructible), made on first use.
    template <class T>
    T& Cache() {
        std::shared_ptr<void>& slot = _caches[typeid(T)];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    // Declared in the order they may refer to each other: templates go first, then the assets and
    // caches their components point into.
    Preferences _preferences;
    std::map<std::type_index, std::shared_ptr<void>> _caches;
    AssetLibrary _assets;
    TemplateLibrary _templates;
};

}  // namespace engine
