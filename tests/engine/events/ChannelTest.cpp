/*
 * Checks how a channel delivers raises while its subscriber list changes. Handlers write into a
 * shared log in call order, so one comparison shows who was called, how often and in what order.
 * The tests cover edits from inside a handler, nested raises, the observer, and the ways a
 * subscription ends: explicit removal, letting go of its handle, or the teardown of the component
 * that owns it. The component cases need a scene, since that teardown comes from the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Channel.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/scene/FrameLoop.h"

using engine::Channel;
using engine::ChannelObserver;

namespace {

// A subscriber that records its calls under its own name into a shared log.
struct Listener {
    std::string name;
    // Borrowed: the log must outlive the listener. Listeners that share one log make the call
    // order between them visible.
    std::vector<std::string>* calls;
    void OnRaised() { calls->push_back(name); }
    void OnValue(const int& value) { calls->push_back(name + ":" + std::to_string(value)); }
    void OnOtherValue(const int&) { calls->push_back(name); }
};

// The tests' observers capture locals by reference. Clearing the observer in a destructor also
// covers a test left early by a failed ASSERT; otherwise later raises would call it with dangling
// references.
struct ObserverGuard {
    ~ObserverGuard() { ChannelObserver::Set(nullptr); }
};

}  // namespace

// First raise: the editor removes itself and adds late, yet after is still called and late is not.
// The list is then after, late, which is the order of the second raise.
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
            // The handle goes into a member because dropping it would end the new subscription as
            // soon as this handler returned.
            lateSubscription = channel->Subscribe<&Listener::OnRaised>(late);
        }
        engine::Subscription lateSubscription;
    } editor{&channel, &late, &calls, {}};
    auto editing = channel.Subscribe<&Editor::OnRaised>(&editor);
    auto following = channel.Subscribe<&Listener::OnRaised>(&after);

    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"editor", "after"}));

    calls.clear();
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "late"}));
}

// The first raise still reaches the victim although the remover, subscribed ahead of it, has just
// taken it off the list. The second raise does not, and its repeated Unsubscribe finds nothing to
// remove.
TEST(Channel, HandlerRemovingALaterSubscriberStillLetsItBeCalledByThatRaise) {
    Channel<> channel("Hub", "Removed");
    std::vector<std::string> calls;
    Listener victim{"victim", &calls};
    struct Remover {
        Channel<>* channel;
        Listener* victim;
        void OnRaised() { channel->Unsubscribe<&Listener::OnRaised>(victim); }
    } remover{&channel, &victim};
    auto removing = channel.Subscribe<&Remover::OnRaised>(&remover);
    auto removed = channel.Subscribe<&Listener::OnRaised>(&victim);

    channel.Raise();
    channel.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"victim"}));
}

// An entry is identified by owner and handler together. Of a, b, a and b's other handler, the
// first two calls take away one (a, OnValue) and the only (b, OnValue). Two entries remain, so
// raising 7 logs a:7 and then b.
TEST(Channel, UnsubscribeRemovesTheLastEqualEntryOnly) {
    Channel<int> channel("Hub", "Twice");
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls};
    auto a1 = channel.Subscribe<&Listener::OnValue>(&a);
    auto b1 = channel.Subscribe<&Listener::OnValue>(&b);
    auto a2 = channel.Subscribe<&Listener::OnValue>(&a);
    auto b2 = channel.Subscribe<&Listener::OnOtherValue>(&b);   // same owner, other handler: not equal

    channel.Unsubscribe<&Listener::OnValue>(&a);
    channel.Unsubscribe<&Listener::OnValue>(&b);   // the only (b, OnValue)
    channel.Unsubscribe<&Listener::OnOtherValue>(&a);  // not there: nothing happens
    channel.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b"}));
    EXPECT_EQ(channel.SubscriberCount(), 2u);
}

// Both RaiseWith and Raise given a callable run it only when someone is subscribed. The counter
// shows each run: 0 at first, then the payloads 1 and 2, and still 2 once the listener's handle
// has left its scope.
TEST(Channel, RaiseWithoutSubscribersComputesNoPayloadAndIsNotObserved) {
    ObserverGuard guard;
    int observed = 0;
    ChannelObserver::Set([&](const char*, const char*, const nlohmann::json&) { ++observed; });
    Channel<int> channel("Hub", "Quiet");
    int computed = 0;
    channel.RaiseWith([&] { return ++computed; });
    channel.Raise([&] { return ++computed; });
    EXPECT_EQ(computed, 0);
    EXPECT_EQ(observed, 0);
    EXPECT_FALSE(channel.HasSubscribers()) << "observing must not count as subscribing";

    std::vector<std::string> calls;
    Listener a{"a", &calls};
    {
        auto listening = channel.Subscribe<&Listener::OnValue>(&a);
        channel.RaiseWith([&] { return ++computed; });
        channel.Raise([&] { return ++computed; });
    }
    channel.Raise([&] { return ++computed; });   // its subscription has gone
    EXPECT_EQ(computed, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2"}));
    EXPECT_EQ(observed, 2);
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
    auto valued = withValue.Subscribe<&Listener::OnValue>(&a);
    auto plain = withoutValue.Subscribe<&Listener::OnRaised>(&a);
    withValue.Raise(3);
    withoutValue.Raise();
    // Observer and listener share one log, so its order proves that the observer runs first. An
    // int is wrapped in an object under the key value; a channel without a payload gives an empty
    // object.
    EXPECT_EQ(calls, (std::vector<std::string>{"Hub.Value {\"value\":3}", "a:3", "Hub.Plain {}", "a"}));
}

// Raise(1) calls first, then the reraiser, whose nested Raise(0) goes through the three handlers
// before the outer raise reaches last. That is why last:0 comes before last:1.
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
    auto s1 = outer.Subscribe<&Listener::OnValue>(&first);
    auto s2 = outer.Subscribe<&Reraiser::OnValue>(&reraiser);
    auto s3 = outer.Subscribe<&Listener::OnValue>(&last);

    outer.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first:1", "reraise:1", "first:0", "reraise:0", "last:0", "last:1"}));
}

namespace {

// Subscribes to a channel in one of its callbacks and never unsubscribes.
struct Subscriber : engine::Component {
    enum class In { Creation, Enable, Start, Frame, Never };
    Subscriber(In when, Channel<int>* to, std::vector<int>* log) : in(when), channel(to), heard(log) {}
    In in;
    Channel<int>* channel;
    std::vector<int>* heard;
    // OnFrame runs again in later frames; without this flag each run would add another entry.
    bool subscribed = false;

    void OnValue(const int& value) { heard->push_back(value); }
    void SubscribeIn(In callback) {
        if (in != callback || subscribed) return;
        subscribed = true;
        // The returned handle is dropped here, yet the subscription stays: with a component as the
        // owner it lasts until that component's teardown.
        channel->Subscribe<&Subscriber::OnValue>(this);
    }
    void OnCreate() override { SubscribeIn(In::Creation); }
    void OnEnable() override { SubscribeIn(In::Enable); }
    void OnStart() override { SubscribeIn(In::Start); }
    void OnFrame() override { SubscribeIn(In::Frame); }
};

// Destroys another subscriber's object and frees it on the spot, from inside a raise.
struct Destroyer : engine::Component {
    engine::SceneObject* victim = nullptr;
    void OnValue(const int&) {
        GetScene()->Destroy(*victim);
        // Destroy alone leaves the object until destruction completes. Completing it here frees
        // the victim while the channel is still working through its subscribers, and leaves the
        // pointer dangling, so this handler may run only once.
        GetScene()->CompleteDestruction();
    }
};

}  // namespace

TEST(Channel, AComponentsSubscriptionGoesAtItsTeardownWhicheverCallbackMadeIt) {
    using In = Subscriber::In;
    for (In in : {In::Creation, In::Enable, In::Start, In::Frame}) {
        SCOPED_TRACE(static_cast<int>(in));
        engine::VirtualClock clock;
        engine::Scene scene(clock);
        engine::FrameLoop loop(scene, false);
        Channel<int> channel("Hub", "Owned");
        std::vector<int> heard;
        engine::SceneObject& object = scene.CreateObject("Subscriber");
        object.AddComponent<Subscriber>(in, &channel, &heard);
        // One whole frame, so that the start and frame callbacks have run too before the raise.
        loop.RunFrame();
        channel.Raise(1);

        scene.Destroy(object);
        loop.RunFrame();
        EXPECT_EQ(channel.SubscriberCount(), 0u);
        channel.Raise(2);
        EXPECT_EQ(heard, std::vector<int>{1});
    }
}

// The destroyer is subscribed first, so the victim is already freed when its turn comes. A living
// subscriber that is unsubscribed during a raise is still called by it; a freed one must be
// skipped.
TEST(Channel, AHandlerWhoseComponentIsFreedDuringTheRaiseIsNotCalled) {
    engine::VirtualClock clock;
    engine::Scene scene(clock);
    Channel<int> channel("Hub", "Freed");
    std::vector<int> heard;
    engine::SceneObject& doomed = scene.CreateObject("Doomed");
    auto& destroyer = scene.CreateObject("Destroyer").AddComponent<Destroyer>();
    destroyer.victim = &doomed;
    channel.Subscribe<&Destroyer::OnValue>(&destroyer);
    auto& victim = doomed.AddComponent<Subscriber>(Subscriber::In::Never, &channel, &heard);
    channel.Subscribe<&Subscriber::OnValue>(&victim);

    channel.Raise(1);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(channel.SubscriberCount(), 1u);
}

TEST(Subscription, LettingItGoUnsubscribesEvenAfterTheChannelHasGone) {
    std::vector<std::string> calls;
    engine::Subscription kept;
    {
        Channel<> channel("Hub", "Short-lived");
        kept = channel.Subscribe([&](auto&) { calls.push_back("kept"); });
        engine::Subscription moved = channel.Subscribe([&](auto&) { calls.push_back("moved"); });
        // Moving hands the subscription over: target now ends it, and moved is inactive.
        engine::Subscription target = std::move(moved);
        {
            engine::Subscription scoped = channel.Subscribe([&](auto&) { calls.push_back("scoped"); });
            EXPECT_EQ(channel.SubscriberCount(), 3u);
        }
        EXPECT_TRUE(kept.Active());
        EXPECT_FALSE(moved.Active());
        channel.Raise();
        target.Reset();
        target.Reset();   // twice does nothing
        channel.Raise();
        EXPECT_EQ(channel.SubscriberCount(), 1u);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "moved", "kept"}));
    kept.Reset();   // its channel has gone
    EXPECT_FALSE(kept.Active());
}
