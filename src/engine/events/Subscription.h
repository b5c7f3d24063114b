#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace detail {

// What a list of handlers shares with the subscriptions to it, so that either may go first.
struct HandlerListCore {
    size_t listed = 0;       // handlers that count as subscribers
    bool pruneDue = false;   // dropped entries stay in the list until it is next edited or called
};

// One handler's place in a list.
struct SubscriptionLink {
    enum class State : uint8_t { Listed, Removed, Dropped };
    std::weak_ptr<HandlerListCore> list;
    State state = State::Listed;

    // Off the list from the next call on; a call under way still reaches it.
    void Remove() {
        if (state != State::Listed) return;
        Unlist();
        state = State::Removed;
    }
    // Never called again, not even by a call under way: what it calls into may be going.
    void Drop() {
        if (state == State::Listed) Unlist();
        state = State::Dropped;
    }

private:
    void Unlist() {
        if (auto core = list.lock()) {
            --core->listed;
            core->pruneDue = true;
        }
    }
};

}  // namespace detail

// A handler's subscription, held by whoever subscribed it: letting it go unsubscribes the handler
// at once, so it is not called even by a raise under way. It may outlive the channel.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::SubscriptionLink> link) : _link(std::move(link)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _link = std::move(other._link);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (_link) std::exchange(_link, nullptr)->Drop();
    }
    // Still listed: neither let go nor unsubscribed.
    bool Active() const { return _link && _link->state == detail::SubscriptionLink::State::Listed; }

private:
    std::shared_ptr<detail::SubscriptionLink> _link;
};

// The subscriptions an owner holds (a component holds its own and clears them at its teardown).
class SubscriptionList {
public:
    void Add(Subscription subscription) {
        std::erase_if(_subscriptions, [](const Subscription& s) { return !s.Active(); });
        _subscriptions.push_back(std::move(subscription));
    }
    void Clear() {
        std::vector<Subscription> dropped;
        dropped.swap(_subscriptions);
    }

private:
    std::vector<Subscription> _subscriptions;
};

// Something that owns the subscriptions made for it: channel.Subscribe<&C::Handler>(owner) and
// UiEvent::AddListener(owner, ...) hand the subscription to it instead of to the caller.
template <class T>
concept SubscriptionOwner = requires(T& owner, Subscription s) { owner.Subscriptions().Add(std::move(s)); };

}  // namespace engine
