#pragma once
#include <functional>
#include <utility>

#include "engine/events/HandlerList.h"
#include "engine/events/Subscription.h"

namespace sdk::ads {

// One of the SDK's callbacks: the handlers the game adds, called in the order added when the SDK
// delivers the callback on the main thread. A component's handler goes at its teardown; anything
// else keeps the subscription it is given.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    engine::Subscription Add(Handler handler) { return _handlers.Add(nullptr, nullptr, std::move(handler)); }
    template <engine::SubscriptionOwner O>
    void Add(O& owner, Handler handler) {
        owner.Subscriptions().Add(_handlers.Add(&owner, nullptr, std::move(handler)));
    }
    size_t HandlerCount() const { return _handlers.Count(); }

    void Deliver(const Args&... args) { _handlers.Call(args...); }

private:
    engine::HandlerList<Args...> _handlers;
};

}  // namespace sdk::ads
