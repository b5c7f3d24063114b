/*
 * Checks who is called when an event runs while its list of listeners changes. Listeners are held
 * in two ways: by a Subscription that the caller keeps and resets, or by an owning component whose
 * teardown removes them. A run reaches the listeners present when it began, even those removed by
 * hand meanwhile, but skips those whose component has been torn down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/UiEvent.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

using namespace engine;

TEST(UiEvent, RunsListenersInOrderAndDropsOnlyTheOneLetGo) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    Subscription first = event.AddListener([&](int v) { calls.push_back("first " + std::to_string(v)); });
    Subscription second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    first.Reset();
    first.Reset();   // letting go twice does nothing
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
    event.RemoveAllListeners();
    EXPECT_FALSE(event.HasListeners());
}

TEST(UiEvent, ChangesMadeWhileRunningTakeEffectFromTheNextRun) {
    UiEvent<> event;
    std::vector<std::string> calls;
    Subscription self;
    std::vector<Subscription> added;
    // The listener lets go of itself and then keeps using its captures, so its closure must stay
    // alive until the call returns. Adding 64 more makes it likely that the list's storage moves
    // during the run.
    self = event.AddListener([&] {
        calls.push_back("removes itself and adds many");
        self.Reset();
        for (int i = 0; i < 64; ++i) added.push_back(event.AddListener([&] { calls.push_back("added"); }));
        calls.push_back("still running");
    });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"removes itself and adds many", "still running"}));
    calls.clear();
    event.Invoke();
    // The 64 added listeners run now, and the one that removed itself is gone; otherwise there
    // would be 65 calls or more.
    EXPECT_EQ(calls.size(), 64u);
    EXPECT_EQ(calls.front(), "added");
}

TEST(UiEvent, RemovingEveryListenerWhileRunningStillLetsThisRunReachThemAll) {
    UiEvent<> event;
    std::vector<std::string> calls;
    Subscription clearing = event.AddListener([&] {
        calls.push_back("clears");
        event.RemoveAllListeners();
    });
    Subscription later = event.AddListener([&] { calls.push_back("later"); });
    event.Invoke();
    // The second run finds the list empty, so each listener is recorded once.
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clears", "later"}));
}

namespace {
// A screen's button handler: listens with the component as owner and never removes itself.
struct ClickCounter : Component {
    UiEvent<>* click = nullptr;
    int* clicks = nullptr;
    // `click` is dereferenced here, so it must be set after AddComponent and before the scene runs
    // its starts.
    void OnStart() override {
        // No Subscription is kept: passing the component as owner ties the listener to its
        // teardown, which matters because the lambda captures `this`.
        click->AddListener(*this, [this] { ++*clicks; });
    }
};
// Destroys another object and frees it at once, from inside the click.
struct ClickDestroyer : Component {
    UiEvent<>* click = nullptr;
    SceneObject* victim = nullptr;
    void OnStart() override {
        click->AddListener(*this, [this] {
            GetScene()->Destroy(*victim);
            // Completes the destruction at once and not at the end of the frame, so the victim is
            // gone while the event is still going through its listeners.
            GetScene()->CompleteDestruction();
        });
    }
};
}  // namespace

TEST(UiEvent, AComponentsListenersGoAtItsTeardownEvenDuringARun) {
    VirtualClock clock;
    Scene scene(clock);
    UiEvent<> click;
    int clicks = 0;
    SceneObject& counterObject = scene.CreateObject("Counter");
    auto& counter = counterObject.AddComponent<ClickCounter>();
    counter.click = &click;
    counter.clicks = &clicks;
    scene.RunStarts();
    click.Invoke();
    EXPECT_EQ(clicks, 1);
    scene.Destroy(counterObject);
    // Destroy alone leaves the teardown pending; the end of the frame carries it out and takes the
    // listener away.
    scene.RunEndOfFrame();
    EXPECT_FALSE(click.HasListeners());
    click.Invoke();
    EXPECT_EQ(clicks, 1);

    // A listener torn down by an earlier one in the same run is not called into freed memory.
    SceneObject& destroyerObject = scene.CreateObject("Destroyer");
    SceneObject& victimObject = scene.CreateObject("Victim");
    // Added before the victim's counter so that its listener runs first. In the other order the
    // victim would count the click before being destroyed, and `clicks` would reach 2.
    auto& destroyer = destroyerObject.AddComponent<ClickDestroyer>();
    destroyer.click = &click;
    destroyer.victim = &victimObject;
    auto& victim = victimObject.AddComponent<ClickCounter>();
    victim.click = &click;
    victim.clicks = &clicks;
    scene.RunStarts();
    click.Invoke();
    EXPECT_EQ(clicks, 1);
}
