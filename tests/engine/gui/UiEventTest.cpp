#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/UiEvent.h"

using namespace engine;

TEST(UiEvent, RunsListenersInOrderAndRemovesByIdOnly) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    const int first = event.AddListener([&](int v) { calls.push_back("first " + std::to_string(v)); });
    event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
    event.Invoke(1);
    event.RemoveListener(first);
    event.RemoveListener(first);   // removing twice does nothing
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1", "second 2"}));
    event.RemoveAllListeners();
    EXPECT_FALSE(event.HasListeners());
}

TEST(UiEvent, ChangesMadeWhileRunningTakeEffectFromTheNextRun) {
    UiEvent<> event;
    std::vector<std::string> calls;
    int self = 0;
    self = event.AddListener([&] {
        calls.push_back("removes itself and adds many");
        event.RemoveListener(self);
        for (int i = 0; i < 64; ++i) event.AddListener([&] { calls.push_back("added"); });   // moves the buffer
        calls.push_back("still running");
    });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"removes itself and adds many", "still running"}));
    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls.size(), 64u);
    EXPECT_EQ(calls.front(), "added");
}
