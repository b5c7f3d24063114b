#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/events/HandlerList.h"
#include "engine/events/Subscription.h"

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
// A component's subscriptions belong to it and go at its teardown; anything else holds the
// Subscription it is given. Unsubscribing removes the last equal (owner, handler) entry. A raise
// with no subscribers does nothing and never computes its payload; otherwise it calls a snapshot of
// the list in order, so changes made by handlers take effect from the next raise on (a handler
// whose subscription is dropped meanwhile, by its component's teardown or its token, is skipped).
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

    // A component's handler, kept until its teardown: channel.Subscribe<&GameManager::StartGame>(this).
    template <auto Method, class C>
        requires SubscriptionOwner<C>
    void Subscribe(C* owner) {
        auto handler = [owner](const Payload& p) { Call<Method>(owner, p); };
        owner->Subscriptions().Add(_handlers.Add(owner, MethodKey<Method>(), std::move(handler)));
    }
    // Any other object's handler, kept while the returned subscription lives.
    template <auto Method, class C>
        requires(!SubscriptionOwner<C>)
    Subscription Subscribe(C* object) {
        return _handlers.Add(object, MethodKey<Method>(), [object](const Payload& p) { Call<Method>(object, p); });
    }
    // A callable kept until the owner's teardown, or while the returned subscription lives.
    template <SubscriptionOwner O>
    void Subscribe(O& owner, Handler handler) {
        owner.Subscriptions().Add(_handlers.Add(&owner, nullptr, std::move(handler)));
    }
    Subscription Subscribe(Handler handler) { return _handlers.Add(nullptr, nullptr, std::move(handler)); }

    template <auto Method, class C>
    void Unsubscribe(C* owner) {
        _handlers.Remove(owner, MethodKey<Method>());
    }

    bool HasSubscribers() const { return _handlers.Count() > 0; }
    size_t SubscriberCount() const { return _handlers.Count(); }

    void Raise()
        requires(sizeof...(P) == 0)
    {
        if (HasSubscribers()) Dispatch(detail::NoPayload{});
    }
    // The payload, or a callable that makes it: Raise([&] { return Costly(); }) computes nothing
    // when nobody listens.
    template <class A>
        requires(sizeof...(P) == 1)
    void Raise(A&& payload) {
        if (!HasSubscribers()) return;
        if constexpr (MakesPayload<A>) Dispatch(Payload(std::forward<A>(payload)()));
        else Dispatch(Payload(std::forward<A>(payload)));
    }
    template <class F>
    void RaiseWith(F&& makePayload) {
        if (HasSubscribers()) Dispatch(Payload(makePayload()));
    }

private:
    template <class A>
    static constexpr bool MakesPayload = std::is_invocable_v<A&> && !std::is_convertible_v<A, Payload>;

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
        _handlers.Call(payload);
    }

    const char* _hub;
    const char* _name;
    HandlerList<const Payload&> _handlers;
};

}  // namespace engine
