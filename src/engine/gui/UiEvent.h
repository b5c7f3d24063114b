#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A widget's list of listeners, such as a button's click handlers. Listeners run in the order
// they were added; listeners added or removed while the event runs take effect from the next run.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        _entries.push_back({++_lastId, false, std::make_unique<Listener>(std::move(listener))});
        return _lastId;
    }
    void RemoveListener(int id) {
        for (auto& e : _entries)
            if (e.id == id) e.removed = true;
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& e : _entries) e.removed = true;
        Compact();
    }
    bool HasListeners() const {
        for (auto& e : _entries)
            if (!e.removed) return true;
        return false;
    }

    void Invoke(Args... args) {
        ++_running;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (_entries[i].removed) continue;
            // The listener lives on the heap, so listeners added meanwhile cannot move it.
            Listener& listener = *_entries[i].listener;
            listener(args...);
        }
        --_running;
        Compact();
    }

private:
    struct Entry {
        int id;
        bool removed;
        std::unique_ptr<Listener> listener;
    };
    // A listener that removes itself is still running: entries go only when no run is under way.
    void Compact() {
        if (_running == 0) std::erase_if(_entries, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> _entries;
    int _lastId = 0;
    int _running = 0;
};

}  // namespace engine
