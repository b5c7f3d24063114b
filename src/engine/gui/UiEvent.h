#pragma once
#include <functional>
#include <utility>

#include "engine/events/HandlerList.h"
#include "engine/events/Subscription.h"

namespace engine {

// A widget's list of listeners, such as a button's click handlers. Listeners run in the order
// they were added, on a snapshot: listeners added or removed while the event runs take effect from
// the next run, but a listener whose subscription goes (its component's teardown, its token) is
// never called again. A component's listeners belong to it; anything else holds a Subscription.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    Subscription AddListener(Listener listener) { return _listeners.Add(nullptr, nullptr, std::move(listener)); }
    template <SubscriptionOwner O>
    void AddListener(O& owner, Listener listener) {
        owner.Subscriptions().Add(_listeners.Add(&owner, nullptr, std::move(listener)));
    }
    void RemoveAllListeners() { _listeners.RemoveAll(); }
    bool HasListeners() const { return _listeners.Count() > 0; }

    void Invoke(Args... args) { _listeners.Call(args...); }

private:
    HandlerList<Args...> _listeners;
};

}  // namespace engine
