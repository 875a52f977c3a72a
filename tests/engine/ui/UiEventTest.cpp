/*
 * Covers the listener list of UiEvent: ids from AddListener, removal by id, and changes made while
 * Invoke runs. Listeners write to a list of strings, so their order is checked as well as their
 * number. The id 0 stands for no listener: an empty function gets it, and removing it fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiEvent.h"

using namespace engine;

namespace {

TEST(UiEventTest, RemovesExactlyTheListenerWhoseIdItIsGiven) {
    UiEvent<int> event;
    std::vector<std::string> calls;
    int a = event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    int b = event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    // The same function added twice is two listeners; each id takes away one of them.
    auto same = [&](int v) { calls.push_back("s" + std::to_string(v)); };
    int s1 = event.AddListener(same);
    int s2 = event.AddListener(same);
    EXPECT_NE(s1, s2);

    EXPECT_TRUE(event.RemoveListener(b));
    EXPECT_TRUE(event.RemoveListener(s1));
    EXPECT_FALSE(event.RemoveListener(b));  // already gone
    EXPECT_FALSE(event.RemoveListener(0));
    event.Invoke(1);
    // "s1" is the letter s with the invoked value 1, not the id s1; it comes from the listener
    // kept under s2.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "s1"}));
    EXPECT_TRUE(event.HasListener(a));
    EXPECT_TRUE(event.HasListener(s2));

    event.RemoveAllListeners();
    event.Invoke(2);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST(UiEventTest, ListenersChangedDuringInvokeTakeEffectSafely) {
    UiEvent<> event;
    std::vector<std::string> calls;
    // Captured by reference, because the first listener is added before this id exists.
    int second = 0;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);  // not called in this round
        event.AddListener([&] { calls.push_back("added"); });
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    event.Invoke();
    // The second round adds one more listener, which again has to wait, so "added" is heard once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(UiEventTest, EmptyFunctionsAreRefused) {
    UiEvent<> event;
    EXPECT_EQ(event.AddListener(nullptr), 0);
    EXPECT_EQ(event.listenerCount(), 0);
}

}  // namespace
