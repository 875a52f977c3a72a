// Callbacks bound to their owner do not outlive it.

#include "online/Callback.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"

namespace {

using game::Callback;

TEST(CallbackTest, BoundCallbackStopsWhenItsOwnerIsDestroyed) {
    engine::testing::Harness h;
    engine::GameObject* screen = nullptr;
    h.BuildScene([&] { screen = &engine::GameObject::Create("Screen"); });
    int total = 0;
    Callback<int> bound(*screen, [&](int v) { total += v; });
    Callback<int> free([&](int v) { total += 10 * v; });
    EXPECT_TRUE(bound(1));
    EXPECT_TRUE(free(1));
    EXPECT_EQ(total, 11);

    engine::Destroy(*screen);
    h.Step(1);
    EXPECT_TRUE(static_cast<bool>(bound)) << "still set";
    EXPECT_FALSE(bound.OwnerAlive());
    EXPECT_FALSE(bound(1));
    EXPECT_TRUE(free(1));
    EXPECT_EQ(total, 21);
}

TEST(CallbackTest, EmptyCallbackDoesNothing) {
    Callback<> none;
    Callback<> null = nullptr;
    EXPECT_FALSE(none());
    EXPECT_FALSE(null());
}

TEST(CallbackTest, MayReplaceTheStoredCallbackWhileItRuns) {
    Callback<> stored;
    int runs = 0;
    stored = [&] {
        ++runs;
        stored = [&] { runs += 100; };
    };
    EXPECT_TRUE(stored());
    EXPECT_TRUE(stored());
    EXPECT_EQ(runs, 101);
}

}  // namespace
