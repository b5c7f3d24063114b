#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Channel.h"

using engine::Channel;
using engine::ChannelObserver;

namespace {

// A subscriber that records its calls under its own name into a shared log.
struct Listener {
    std::string name;
    std::vector<std::string>* calls;
    void OnRaised() { calls->push_back(name); }
    void OnValue(const int& value) { calls->push_back(name + ":" + std::to_string(value)); }
    void OnOtherValue(const int&) { calls->push_back(name); }
};

struct ObserverGuard {
    ~ObserverGuard() { ChannelObserver::Set(nullptr); }
};

}  // namespace

TEST(Channel, HandlerEditsDuringARaiseTakeEffectFromTheNextRaise) {
    Channel<> channel("Hub", "Edited");
    std::vector<std::string> calls;
    Listener late{"late", &calls};
    Listener after{"after", &calls};
    struct Editor {
        Channel<>* channel;
        Listener* late;
        std::vector<std::string>* calls;
        void OnRaised() {
            calls->push_back("editor");
            channel->Unsubscribe<&Editor::OnRaised>(this);
            channel->Subscribe<&Listener::OnRaised>(late);
        }
    } editor{&channel, &late, &calls};
    channel.Subscribe<&Editor::OnRaised>(&editor);
    channel.Subscribe<&Listener::OnRaised>(&after);

    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"editor", "after"}));

    calls.clear();
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "late"}));
}

TEST(Channel, HandlerRemovingALaterSubscriberStillLetsItBeCalledByThatRaise) {
    Channel<> channel("Hub", "Removed");
    std::vector<std::string> calls;
    Listener victim{"victim", &calls};
    struct Remover {
        Channel<>* channel;
        Listener* victim;
        void OnRaised() { channel->Unsubscribe<&Listener::OnRaised>(victim); }
    } remover{&channel, &victim};
    channel.Subscribe<&Remover::OnRaised>(&remover);
    channel.Subscribe<&Listener::OnRaised>(&victim);

    channel.Raise();
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"victim"}));
}

TEST(Channel, UnsubscribeRemovesTheLastEqualEntryOnly) {
    Channel<int> channel("Hub", "Twice");
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls};
    channel.Subscribe<&Listener::OnValue>(&a);
    channel.Subscribe<&Listener::OnValue>(&b);
    channel.Subscribe<&Listener::OnValue>(&a);
    channel.Subscribe<&Listener::OnOtherValue>(&b);   // same owner, other handler: not equal

    channel.Unsubscribe<&Listener::OnValue>(&a);
    channel.Unsubscribe<&Listener::OnValue>(&b);   // the only (b, OnValue)
    channel.Unsubscribe<&Listener::OnOtherValue>(&a);  // not there: nothing happens
    channel.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b"}));
    EXPECT_EQ(channel.SubscriberCount(), 2u);
}

TEST(Channel, RaiseWithoutSubscribersComputesNoPayloadAndIsNotObserved) {
    ObserverGuard guard;
    int observed = 0;
    ChannelObserver::Set([&](const char*, const char*, const nlohmann::json&) { ++observed; });
    Channel<int> channel("Hub", "Quiet");
    int computed = 0;
    channel.RaiseWith([&] { return ++computed; });
    EXPECT_EQ(computed, 0);
    EXPECT_EQ(observed, 0);
    EXPECT_FALSE(channel.HasSubscribers()) << "observing must not count as subscribing";

    std::vector<std::string> calls;
    Listener a{"a", &calls};
    channel.Subscribe<&Listener::OnValue>(&a);
    channel.RaiseWith([&] { return ++computed; });
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
    EXPECT_EQ(observed, 1);
}

TEST(Channel, ObserverSeesHubChannelAndPayloadBeforeTheHandlers) {
    ObserverGuard guard;
    std::vector<std::string> calls;
    ChannelObserver::Set([&](const char* hub, const char* name, const nlohmann::json& payload) {
        calls.push_back(std::string(hub) + "." + name + " " + payload.dump());
    });
    Channel<int> withValue("Hub", "Value");
    Channel<> withoutValue("Hub", "Plain");
    Listener a{"a", &calls};
    withValue.Subscribe<&Listener::OnValue>(&a);
    withoutValue.Subscribe<&Listener::OnRaised>(&a);
    withValue.Raise(3);
    withoutValue.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"Hub.Value {\"value\":3}", "a:3", "Hub.Plain {}", "a"}));
}

TEST(Channel, NestedRaisesRunToCompletionInsideTheHandler) {
    Channel<int> outer("Hub", "Outer");
    std::vector<std::string> calls;
    Listener first{"first", &calls}, last{"last", &calls};
    struct Reraiser {
        Channel<int>* channel;
        std::vector<std::string>* calls;
        void OnValue(const int& value) {
            calls->push_back("reraise:" + std::to_string(value));
            if (value > 0) channel->Raise(value - 1);   // the same channel, re-entered
        }
    } reraiser{&outer, &calls};
    outer.Subscribe<&Listener::OnValue>(&first);
    outer.Subscribe<&Reraiser::OnValue>(&reraiser);
    outer.Subscribe<&Listener::OnValue>(&last);

    outer.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "reraise:1", "first:0", "reraise:0", "last:0", "last:1"}));
}
