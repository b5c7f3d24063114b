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
// type T in the scene on first use and the scene keeps it; once the application quits it answers
// none. Each scene keeps its own, so two games in one process find their own managers.
template <class T>
class ToSingleton : public engine::Component {
public:
    // None without a scene.
    static T* Instance(engine::Scene* scene) {
        if (!scene) return nullptr;
        Found& found = scene->State<Found>();
        if (found.shuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() + "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(found.lock);
        if (!found.instance) found.instance = scene->FindComponent<T>();
        return found.instance.Get();
    }

protected:
    ToSingleton() = default;
    void OnApplicationQuit() override {
        if (engine::Scene* scene = GetScene()) scene->State<Found>().shuttingDown = true;
    }

private:
    struct Found {
        std::atomic<bool> shuttingDown{false};   // set at quit, never cleared; read without the lock
        std::mutex lock;
        engine::Ref<T> instance;
    };
};

}  // namespace tagalong
