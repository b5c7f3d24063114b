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
        if (m_ShuttingDown) {
            engine::Log::Warning("[Singleton] Instance '" + TypeName<T>() + "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Instance) {
            engine::Scene* scene = engine::Scene::Current();
            m_Instance = scene ? scene->FindComponent<T>() : nullptr;
        }
        return m_Instance.Get();
    }

    // Back to the state of a fresh process, for tests that quit and start again.
    static void ResetForTests() {
        m_ShuttingDown = false;
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Instance.Reset();
    }

protected:
    ToSingleton() = default;
    void OnApplicationQuit() override { m_ShuttingDown = true; }

private:
    static inline std::atomic<bool> m_ShuttingDown{false};   // set at quit, never cleared; read without the lock
    static inline std::mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};

}  // namespace tagalong
