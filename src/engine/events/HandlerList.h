#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/events/Subscription.h"

namespace engine {

// The ordered handlers behind a channel or a widget event. Adding appends and returns the
// subscription; a call runs a snapshot of the list in order, so handlers added or removed by a
// handler take effect from the next call, except that a dropped subscription is never called again.
template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    HandlerList() = default;
    HandlerList(const HandlerList&) = delete;
    HandlerList& operator=(const HandlerList&) = delete;

    // `owner` and `key` identify the entry for Remove; either may be null.
    Subscription Add(const void* owner, const void* key, Handler handler) {
        if (!_core) _core = std::make_shared<detail::HandlerListCore>();
        auto link = std::make_shared<detail::SubscriptionLink>();
        link->list = _core;
        Writable().push_back({link, owner, key, std::move(handler)});
        ++_core->listed;
        return Subscription(std::move(link));
    }
    // Removes the last listed entry equal to (owner, key), if any.
    void Remove(const void* owner, const void* key) {
        if (!_entries) return;
        for (size_t i = _entries->size(); i-- > 0;) {
            const Entry& e = (*_entries)[i];
            if (e.owner != owner || e.key != key || e.link->state != State::Listed) continue;
            e.link->Remove();
            Writable();   // prunes the removed entry
            return;
        }
    }
    void RemoveAll() {
        if (!_entries) return;
        for (const Entry& e : *_entries) e.link->Remove();
        Writable();
    }

    size_t Count() const { return _core ? _core->listed : 0; }

    template <class... A>
    void Call(A&&... args) {
        if (!_entries) return;
        if (_core->pruneDue) Writable();
        const std::shared_ptr<const List> snapshot = _entries;   // no copy unless a handler edits the list
        for (const Entry& e : *snapshot)
            if (e.link->state != State::Dropped) e.handler(args...);
    }

private:
    using State = detail::SubscriptionLink::State;
    struct Entry {
        std::shared_ptr<detail::SubscriptionLink> link;
        const void* owner;
        const void* key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // The list to edit, copied first while a call holds it, with entries no longer listed taken out.
    List& Writable() {
        if (!_entries) _entries = std::make_shared<List>();
        else if (_entries.use_count() > 1) _entries = std::make_shared<List>(*_entries);
        if (_core->pruneDue) {
            std::erase_if(*_entries, [](const Entry& e) { return e.link->state != State::Listed; });
            _core->pruneDue = false;
        }
        return *_entries;
    }

    std::shared_ptr<detail::HandlerListCore> _core;
    std::shared_ptr<List> _entries;
};

}  // namespace engine
