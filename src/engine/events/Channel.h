#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Sees every raise of a channel that has subscribers, with the payload as JSON. The trace uses it;
// observing never counts as subscribing.
class ChannelObserver {
public:
    using Callback = std::function<void(const char* hub, const char* channel, const nlohmann::json& payload)>;
    static void Set(Callback callback) { Instance() = std::move(callback); }
    static bool Active() { return static_cast<bool>(Instance()); }
    static void Notify(const char* hub, const char* channel, const nlohmann::json& payload) {
        Instance()(hub, channel, payload);
    }

private:
    static Callback& Instance() {
        static Callback callback;
        return callback;
    }
};

inline nlohmann::json ToTracePayload(int value) { return {{"value", value}}; }

namespace detail {
struct NoPayload {};
inline nlohmann::json ToTracePayload(NoPayload) { return nlohmann::json::object(); }
}  // namespace detail

// A process-wide, ordered list of handlers that take the same payload (or none, Channel<>).
// Subscribing appends; unsubscribing removes the last equal (owner, handler) entry. A raise with no
// subscribers does nothing and never computes its payload; otherwise it calls a snapshot of the
// list in order, so changes made by handlers take effect from the next raise on.
template <class... P>
class Channel {
    static_assert(sizeof...(P) <= 1, "a channel carries no payload or exactly one");

public:
    using Payload = std::conditional_t<sizeof...(P) == 0, detail::NoPayload, std::tuple_element_t<0, std::tuple<P..., int>>>;
    using Handler = std::function<void(const Payload&)>;

    constexpr Channel(const char* hub, const char* name) : _hub(hub), _name(name) {}
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    const char* Hub() const { return _hub; }
    const char* Name() const { return _name; }

    // Member-function handlers: channel.Subscribe<&GameManager::StartGame>(this).
    template <auto Method, class C>
    void Subscribe(C* owner) {
        Add(owner, MethodKey<Method>(), [owner](const Payload& p) { Call<Method>(owner, p); });
    }
    template <auto Method, class C>
    void Unsubscribe(C* owner) {
        Remove(owner, MethodKey<Method>());
    }
    // Any callable, identified by (owner, key) for unsubscribing.
    void Subscribe(const void* owner, const void* key, Handler handler) { Add(owner, key, std::move(handler)); }
    void Unsubscribe(const void* owner, const void* key) { Remove(owner, key); }

    bool HasSubscribers() const { return _entries && !_entries->empty(); }
    size_t SubscriberCount() const { return _entries ? _entries->size() : 0; }

    void Raise()
        requires(sizeof...(P) == 0)
    {
        RaiseWith([] { return detail::NoPayload{}; });
    }
    template <class... A>
        requires(sizeof...(P) == 1 && sizeof...(A) == 1)
    void Raise(A&&... payload) {
        if (!HasSubscribers()) return;
        Dispatch(Payload(std::forward<A>(payload)...));
    }
    // Computes the payload only when someone listens.
    template <class F>
    void RaiseWith(F&& makePayload) {
        if (!HasSubscribers()) return;
        Dispatch(Payload(makePayload()));
    }

private:
    struct Entry {
        const void* owner;
        const void* key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <auto Method>
    static const void* MethodKey() {
        static const char key = 0;   // one address per handler
        return &key;
    }
    template <auto Method, class C>
    static void Call(C* owner, const Payload& p) {
        if constexpr (sizeof...(P) == 0) (owner->*Method)();
        else (owner->*Method)(p);
    }

    void Dispatch(const Payload& payload) {
        if (ChannelObserver::Active()) {
            using detail::ToTracePayload;
            using engine::ToTracePayload;
            ChannelObserver::Notify(_hub, _name, ToTracePayload(payload));
        }
        std::shared_ptr<const List> snapshot = _entries;   // no copy unless a handler edits the list
        for (const Entry& e : *snapshot) e.handler(payload);
    }
    List& Writable() {
        if (!_entries) _entries = std::make_shared<List>();
        else if (_entries.use_count() > 1) _entries = std::make_shared<List>(*_entries);   // a raise holds it
        return *_entries;
    }
    void Add(const void* owner, const void* key, Handler handler) {
        Writable().push_back({owner, key, std::move(handler)});
    }
    void Remove(const void* owner, const void* key) {
        if (!_entries) return;
        for (auto it = _entries->rbegin(); it != _entries->rend(); ++it)
            if (it->owner == owner && it->key == key) {
                auto index = std::distance(_entries->begin(), it.base()) - 1;
                List& list = Writable();
                list.erase(list.begin() + index);
                return;
            }
    }

    const char* _hub;
    const char* _name;
    std::shared_ptr<List> _entries;
};

}  // namespace engine
