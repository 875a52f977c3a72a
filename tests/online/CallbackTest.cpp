// Callbacks bound to their owner do not outlive it; their functions live in the block pool,
// shared by copies and destroyed once.

#include "online/Callback.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/BlockPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"

namespace {

using game::Callback;
using game::SharedFunction;

/// A capture that counts how many of it exist and how often it was copied.
struct Tally {
    // Counts objects, not functions: a moved-from Counted is still included until its own
    // destructor has run.
    int live = 0;
    // Raised by the copy constructor alone, so moves do not show up here.
    int copies = 0;
};
// Holds a bare pointer to its Tally, so the Tally must outlive every function that captured a
// Counted. The tests declare the Tally first for that reason.
struct Counted {
    explicit Counted(Tally& t) : tally(&t) { ++tally->live; }
    Counted(const Counted& other) : tally(other.tally) {
        ++tally->live;
        ++tally->copies;
    }
    // The source keeps its pointer and goes on counting, because its destructor will still take
    // one off. Moving a lone Counted therefore takes live from 1 to 2, and back to 1 once the
    // source is destroyed.
    Counted(Counted&& other) noexcept : tally(other.tally) { ++tally->live; }
    // Without assignment an object stays with one Tally for life, so each increment is matched by
    // a decrement on the same counter.
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --tally->live; }
    Tally* tally;
};

// The two callbacks add different amounts, so the total shows which of them ran: 1 + 10 = 11 while
// the owner lives, then only 10 more.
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
    // The owner is looked at only after a step has followed Destroy; the test does not settle what
    // a call between the two would do.
    h.Step(1);
    // Being set and having a live owner are separate questions. The conversion to bool cannot tell
    // whether a call will run; the call's own result does.
    EXPECT_TRUE(static_cast<bool>(bound)) << "still set";
    EXPECT_FALSE(bound.OwnerAlive());
    EXPECT_FALSE(bound(1));
    EXPECT_TRUE(free(1));
    // 11 + 10 = 21. Had the bound callback run as well, it would have added its 1 and given 22.
    EXPECT_EQ(total, 21);
}

// Calling an empty callback reports false, where an empty std::function would throw.
TEST(CallbackTest, EmptyCallbackDoesNothing) {
    Callback<> none;
    Callback<> null = nullptr;
    EXPECT_FALSE(none());
    EXPECT_FALSE(null());
}

// The first call adds 1 and swaps in the second lambda, which adds 100 on the next call, hence
// 101.
TEST(CallbackTest, MayReplaceTheStoredCallbackWhileItRuns) {
    Callback<> stored;
    int runs = 0;
    stored = [&] {
        ++runs;
        // The assignment gives up the stored hold on the lambda that is running. The new lambda
        // refers to the test's own `runs`, not to anything inside the old one, so it stays valid
        // after the old one has gone.
        stored = [&] { runs += 100; };
    };
    EXPECT_TRUE(stored());
    EXPECT_TRUE(stored());
    EXPECT_EQ(runs, 101);
}

// The owner binding has to travel with both a copy and a move, or the moved callback would still
// run after the owner is gone and make runs 2.
TEST(CallbackTest, ACopyOfABoundCallbackIsSkippedOnceItsOwnerIsGone) {
    engine::testing::Harness h;
    engine::GameObject* screen = nullptr;
    h.BuildScene([&] { screen = &engine::GameObject::Create("Screen"); });
    int runs = 0;
    Callback<> bound(*screen, [&] { ++runs; });
    Callback<> copy = bound;
    Callback<> moved = std::move(copy);
    EXPECT_TRUE(moved());
    engine::Destroy(*screen);
    h.Step(1);
    EXPECT_FALSE(bound());
    EXPECT_FALSE(moved());
    EXPECT_EQ(runs, 1);
}

TEST(CallbackTest, MayClearItselfWhileItRunsAndStillUseItsCaptures) {
    Tally tally;
    Callback<> stored;
    std::string seen;
    // The counter and the text are captured by value, so they live inside the function itself.
    // Reading them after the callback is cleared only works if the running call keeps the function
    // alive.
    stored = [&, keep = Counted(tally), text = std::string(40, 'k')] {
        stored = nullptr;
        // The lambda is still whole here, though nothing stores it any more.
        seen = text;
        // Exactly 1 here means that the temporaries made while storing the lambda are gone and
        // that the lambda itself has not yet been destroyed.
        EXPECT_EQ(keep.tally->live, 1);
    };
    EXPECT_TRUE(stored());
    EXPECT_EQ(seen, std::string(40, 'k'));
    EXPECT_FALSE(stored());
    EXPECT_EQ(tally.live, 0) << "its captures went when the call ended";
}

TEST(CallbackTest, RunningACallbackDoesNotCopyItsFunction) {
    Tally tally;
    Callback<int> fn([keep = Counted(tally)](int) {});
    // Storing the lambda may copy it, so the count is taken afterwards and only copies made by the
    // three calls could change it.
    const int copiesToStore = tally.copies;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(fn(i));
    EXPECT_EQ(tally.copies, copiesToStore);
    // Calls must not leave an extra capture behind either, not even one made by a move.
    EXPECT_EQ(tally.live, 1);
}

// However a function is handed around, its captures exist once while some copy holds it and are
// destroyed exactly once, with the last copy.
struct LifetimeCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and free of
    // spaces.
    const char* name;
    // Gets the test's own function by reference and must leave no holder of the original captures
    // when it returns.
    std::function<void(SharedFunction<int()>&&)> juggle;
};

class SharedFunctionLifetimeTest : public ::testing::TestWithParam<LifetimeCase> {};

TEST_P(SharedFunctionLifetimeTest, CapturesAreDestroyedExactlyOnce) {
    Tally tally;
    {
        // The result is the live count plus a zero from the array, so a call that returns 1
        // confirms from the inside that just one set of captures exists.
        SharedFunction<int()> fn([keep = Counted(tally), big = std::array<char, 200>{}] {
            return keep.tally->live + big[0];
        });
        EXPECT_EQ(tally.live, 1);
        // std::move is only a cast here: the parameter refers to `fn` itself, and whatever the
        // case does not take out or clear stays in it.
        GetParam().juggle(std::move(fn));
        // Checked while `fn` is still in scope, so its destructor cannot hide a hold that the case
        // failed to release.
        EXPECT_EQ(tally.live, 0);
    }
    // A second destruction of the captures by the destructor of `fn` would bring this to -1.
    EXPECT_EQ(tally.live, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SharedFunctionLifetimeTest,
                         ::testing::Values(LifetimeCase{"Copied",
                                                        [](SharedFunction<int()>&& fn) {
                                                            {
                                                                SharedFunction<int()> a = fn;
                                                                SharedFunction<int()> b(a);
                                                                EXPECT_EQ(b(), 1)
                                                                    << "one capture, shared";
                                                                // The holders are `fn`, `a` and `b`; when the inner
                                                                // block ends, the last two let go and the count is 1
                                                                // again.
                                                                EXPECT_EQ(fn.use_count(), 3);
                                                            }
                                                            EXPECT_EQ(fn.use_count(), 1);
                                                            fn = nullptr;
                                                        }},
                                           LifetimeCase{"Moved",
                                                        [](SharedFunction<int()>&& fn) {
                                                            SharedFunction<int()> a(std::move(fn));
                                                            SharedFunction<int()> b;
                                                            // `b` is now the only holder and a local, so the
                                                            // captures go when the case returns, with no
                                                            // explicit clearing.
                                                            b = std::move(a);
                                                            EXPECT_FALSE(fn);
                                                            EXPECT_FALSE(a);
                                                            EXPECT_EQ(b(), 1);
                                                        }},
                                           LifetimeCase{"ReassignedOver",
                                                        [](SharedFunction<int()>&& fn) {
                                                            SharedFunction<int()> other(
                                                                [] { return 7; });
                                                            SharedFunction<int()> copy = fn;
                                                            // `fn` drops the counted function, which lives on
                                                            // through `copy` alone.
                                                            fn = other;
                                                            EXPECT_EQ(copy(), 1);
                                                            // This releases the last hold on the counted
                                                            // function. `fn` still holds the one that returns 7,
                                                            // which has no Counted, so the live count is 0
                                                            // although `fn` is not empty.
                                                            copy = std::move(other);
                                                            EXPECT_EQ(fn(), 7);
                                                        }},
                                           LifetimeCase{"AssignedToItself",
                                                        [](SharedFunction<int()>&& fn) {
                                                            SharedFunction<int()>& same = fn;
                                                            // With a single holder, an assignment that released
                                                            // the old function before taking the new one would
                                                            // destroy the very function it is about to keep.
                                                            fn = same;
                                                            EXPECT_EQ(fn(), 1);
                                                            fn = std::move(same);
                                                            EXPECT_EQ(fn.use_count(), 1);
                                                            fn = nullptr;
                                                        }},
                                           LifetimeCase{"InsideACallback",
                                                        [](SharedFunction<int()>&& fn) {
                                                            // The lambda captures a copy of `fn`, so one shared
                                                            // function sits inside another. Clearing `fn` below
                                                            // leaves that copy as the last holder, and it goes
                                                            // with `a` and `b`.
                                                            Callback<> a([fn] { fn(); });
                                                            Callback<> b = a;
                                                            EXPECT_TRUE(b());
                                                            fn = nullptr;
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A null function pointer or an empty std::function must not be wrapped as if it could be called;
// otherwise the emptiness would only come to light at the call.
TEST(SharedFunctionTest, EmptyFunctionsGiveAnEmptyOne) {
    void (*none)() = nullptr;
    EXPECT_FALSE(SharedFunction<void()>(none));
    EXPECT_FALSE(SharedFunction<void()>(std::function<void()>()));
    // The final parentheses call the new callback, so this checks the result of the call and not
    // the conversion to bool.
    EXPECT_FALSE(Callback<>(std::function<void()>())());
    EXPECT_TRUE(SharedFunction<void()>(std::function<void()>([] {})));
}

TEST(SharedFunctionTest, ItsFunctionLivesInTheBlockPool) {
    if (!engine::pool::Enabled()) GTEST_SKIP() << "the pool is off under the address sanitizer";
    const auto make = [] { return Callback<>([big = std::array<char, 300>{}] { (void)big; }); };
    make();  // so that the pool has a block of this size to hand out again
    // Read after the warm-up callback has been destroyed, so its block is already free again.
    const engine::pool::Stats before = engine::pool::GetStats();
    {
        Callback<> fn = make();
        Callback<> copy = fn;
        EXPECT_TRUE(copy());
    }
    const engine::pool::Stats after = engine::pool::GetStats();
    // Creating, copying and calling together may take one block only; a second one for the copy or
    // for the call would make this differ by 2.
    EXPECT_EQ(after.reuses, before.reuses + 1) << "one pooled block, shared by the copies";
    EXPECT_EQ(after.heapRequests, before.heapRequests);
    EXPECT_EQ(after.blocksFree, before.blocksFree) << "and given back";
}

}  // namespace
