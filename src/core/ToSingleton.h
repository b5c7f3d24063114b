#pragma once
#include <atomic>
#include <mutex>
#include <string>

#include "core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace tagalong {

// The base of the managers of which the game has exactly one. Instance finds the one component of
// type T in the scene on first use and caches it; once the application quits it answers none.
template <class T>
class ToSingleton : public engine::Component {
public:
    static T* Instance() {
        if (_shuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() + "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(_lock);
        if (!_instance) {
            engine::Scene* scene = engine::Scene::Current();
            _instance = scene ? scene->FindComponent<T>() : nullptr;
        }
        return _instance.Get();
    }

    // Back to the state of a fresh process, for tests that quit and start again.
    static void ResetForTests() {
        _shuttingDown = false;
        std::lock_guard<std::mutex> lock(_lock);
        _instance.Reset();
    }

protected:
    ToSingleton() = default;
    void OnApplicationQuit() override { _shuttingDown = true; }

private:
    static inline std::atomic<bool> _shuttingDown{false};   // set at quit, never cleared; read without the lock
    static inline std::mutex _lock;
    static inline engine::Ref<T> _instance;
};

}  // namespace tagalong
