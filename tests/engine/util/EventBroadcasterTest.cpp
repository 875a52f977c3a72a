/*
 * Exercises a process-wide event broadcaster: listeners register under an event name, and a
 * broadcast calls them in order with its arguments. The first listener of an event fixes its
 * argument types; later listeners and broadcasts that do not fit are logged as errors and dropped
 * instead of throwing. Much of the suite changes the listener list from inside a running callback,
 * where removal acts at once but additions wait for the next broadcast. Because the broadcaster's
 * state is static, the fixture empties it around each test and captures the log so that errors can
 * be counted.
 */
#include "engine/util/EventBroadcaster.h"

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/util/Log.h"

namespace {

using engine::EventBroadcaster;
using engine::kInvalidListenerId;
using engine::ListenerId;
using engine::log::Level;

// Tests reuse names such as "ev" with different argument types, so a registration left over from
// one test would make the next one fail with a type mismatch.
class EventBroadcasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventBroadcaster::Cleanup();
        // Many tests provoke errors on purpose. Console output is turned off for them, while the
        // capture sink still records the entries.
        engine::log::SetConsoleEnabled(false);
    }
    // Listeners capture locals of the test body by reference, and those locals are already gone
    // here. The registrations have to go before anything broadcasts again.
    void TearDown() override {
        EventBroadcaster::Cleanup();
        engine::log::SetConsoleEnabled(true);
    }
    size_t Errors() const { return log.Count(Level::Error); }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so it covers the
    // whole test. GoogleTest makes a new fixture for each test, so counts do not carry over.
    engine::log::CaptureSink log;
};

// The digit tells which listener ran and the sign which value it got, so one vector proves both
// the order and the argument.
TEST_F(EventBroadcasterTest, CallsListenersInTheOrderTheyWereAdded) {
    std::vector<int> calls;
    EventBroadcaster::AddListener("updateScore", [&](bool on) { calls.push_back(on ? 1 : -1); });
    EventBroadcaster::AddListener("updateScore", [&](bool on) { calls.push_back(on ? 2 : -2); });
    EventBroadcaster::AddListener("updateScore", [&](bool on) { calls.push_back(on ? 3 : -3); });
    EventBroadcaster::Broadcast("updateScore", true);
    EventBroadcaster::Broadcast("updateScore", false);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, -1, -2, -3}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(EventBroadcasterTest, CarriesZeroToThreeArguments) {
    int zero = 0;
    int one = 0;
    std::string two;
    std::string three;
    EventBroadcaster::AddListener("zero", [&] { ++zero; });
    EventBroadcaster::AddListener("one", [&](int v) { one = v; });
    // The signature is taken from the lambda itself. A const reference parameter matches a
    // broadcast std::string, giving "0.500000km" here.
    EventBroadcaster::AddListener(
        "two", [&](float a, const std::string& b) { two = std::to_string(a) + b; });
    // A ready-made std::function is accepted as well as a bare lambda.
    EventBroadcaster::AddListener(
        "three", std::function<void(int, bool, double)>([&](int a, bool b, double c) {
            three = std::to_string(a) + (b ? "y" : "n") + std::to_string(c);
        }));
    EventBroadcaster::Broadcast("zero");
    EventBroadcaster::Broadcast("one", 250);
    EventBroadcaster::Broadcast("two", 0.5f, std::string("km"));
    EventBroadcaster::Broadcast("three", 7, true, 0.25);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(one, 250);
    EXPECT_EQ(two, std::to_string(0.5f) + "km");
    EXPECT_EQ(three, "7y" + std::to_string(0.25));
    EXPECT_EQ(Errors(), 0u);
}

void TakeValue(int value);
// A plain function cannot capture anything, so its result has to leave through a global.
int g_lastValue = 0;
void TakeValue(int value) {
    g_lastValue = value;
}

TEST_F(EventBroadcasterTest, AcceptsPlainFunctions) {
    EventBroadcaster::AddListener("RefreshPlayerScore", &TakeValue);
    EventBroadcaster::Broadcast("RefreshPlayerScore", 1234);
    EXPECT_EQ(g_lastValue, 1234);
}

// The three parameter forms count as one event type; otherwise the second and third registrations
// would be refused. Four broadcasts to three listeners give twelve entries, whether the text was
// sent as a std::string, a literal, a char pointer or a string_view.
TEST_F(EventBroadcasterTest, TextReachesEveryKindOfTextListener) {
    std::vector<std::string> got;
    EventBroadcaster::AddListener("RefreshPlayerName", [&](std::string s) { got.push_back(s); });
    EventBroadcaster::AddListener("RefreshPlayerName",
                                  [&](const std::string& s) { got.push_back(s); });
    EventBroadcaster::AddListener("RefreshPlayerName",
                                  [&](std::string_view s) { got.push_back(std::string(s)); });
    const std::string name = "Ace";
    const char* cName = "Bo";
    EventBroadcaster::Broadcast("RefreshPlayerName", name);
    EventBroadcaster::Broadcast("RefreshPlayerName", "Cy");
    EventBroadcaster::Broadcast("RefreshPlayerName", cName);
    EventBroadcaster::Broadcast("RefreshPlayerName", std::string_view("Di"));
    EXPECT_EQ(got, (std::vector<std::string>{"Ace", "Ace", "Ace", "Cy", "Cy", "Cy", "Bo", "Bo",
                                             "Bo", "Di", "Di", "Di"}));
    EXPECT_EQ(Errors(), 0u);
}

// One row of the mismatch table: a first step that fixes the event's types, then a call that
// conflicts with them.
struct MismatchCase {
    const char* name;
    // Registers the event's first listeners; they add to the counter when called.
    std::function<void(int& calls)> arrange;
    // The call that does not fit the event.
    std::function<void()> act;
    // Substrings the single logged line must contain, such as the event name, the offered types
    // and the types the event has.
    std::vector<std::string> mentions;
    // A refused listener is not added and the existing one stays, so the count remains what the
    // first step left.
    size_t listenersAfter;
};

// Types must match exactly, with no numeric conversion: an int does not reach a bool listener, nor
// a double a float listener.
TEST_F(EventBroadcasterTest, MismatchedTypesAreLoggedAndIgnored) {
    const MismatchCase cases[] = {
        {"float listener on an int event",
         [](int& n) { EventBroadcaster::AddListener("ev", [&n](int) { ++n; }); },
         [] { EXPECT_EQ(EventBroadcaster::AddListener("ev", [](float) {}), kInvalidListenerId); },
         {"\"ev\"", "(float)", "(int)"},
         1},
        {"int publication to a bool event",
         [](int& n) { EventBroadcaster::AddListener("ev", [&n](bool) { ++n; }); },
         [] { EventBroadcaster::Broadcast("ev", 5); },
         {"\"ev\"", "(int)", "(bool)"},
         1},
        {"double publication to a float event",
         [](int& n) { EventBroadcaster::AddListener("ev", [&n](float) { ++n; }); },
         [] { EventBroadcaster::Broadcast("ev", 0.25); },
         {"(double)", "(float)"},
         1},
        {"two arguments to a one-argument event",
         [](int& n) { EventBroadcaster::AddListener("ev", [&n](int) { ++n; }); },
         [] { EventBroadcaster::Broadcast("ev", 1, 2); },
         {"(int, int)", "(int)"},
         1},
        {"no argument to a one-argument event",
         [](int& n) { EventBroadcaster::AddListener("ev", [&n](int) { ++n; }); },
         [] { EventBroadcaster::Broadcast("ev"); },
         {"()", "(int)"},
         1},
        {"an argument to a zero-argument event",
         [](int& n) { EventBroadcaster::AddListener("ev", [&n] { ++n; }); },
         [] { EventBroadcaster::Broadcast("ev", 1); },
         {"(int)", "()"},
         1},
        {"text to an int event",
         [](int& n) { EventBroadcaster::AddListener("ev", [&n](int) { ++n; }); },
         [] { EventBroadcaster::Broadcast("ev", "12"); },
         {"(std::string)", "(int)"},
         1},
        {"swapped argument order",
         [](int& n) {
             // The const reference is reported as plain "std::string" in the log, as the expected
             // text of this row shows.
             EventBroadcaster::AddListener("ev", [&n](int, const std::string&) { ++n; });
         },
         [] { EventBroadcaster::Broadcast("ev", std::string("a"), 1); },
         {"(std::string, int)", "(int, std::string)"},
         1},
        {"typed listener on an any event",
         [](int& n) { EventBroadcaster::AddAnyListener("ev", [&n](const std::any&) { ++n; }); },
         [] { EXPECT_EQ(EventBroadcaster::AddListener("ev", [](int) {}), kInvalidListenerId); },
         {"(int)", "(any)"},
         1},
        {"any listener on a two-argument event",
         [](int& n) { EventBroadcaster::AddListener("ev", [&n](int, float) { ++n; }); },
         [] {
             // An any-listener takes exactly one value, so it cannot join an event that carries
             // two.
             EXPECT_EQ(EventBroadcaster::AddAnyListener("ev", [](const std::any&) {}),
                       kInvalidListenerId);
         },
         {"(any)", "(int, float)"},
         1},
        {"nothing to an any event",
         [](int& n) { EventBroadcaster::AddAnyListener("ev", [&n](const std::any&) { ++n; }); },
         [] { EventBroadcaster::Broadcast("ev"); },
         {"()", "(any)"},
         1},
        {"require-listener publication of the wrong type",
         [](int& n) { EventBroadcaster::AddListener("ev", [&n](int) { ++n; }); },
         [] { EventBroadcaster::BroadcastRequireListener("ev", 1.5f); },
         {"(float)", "(int)"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows use the name "ev". Without this, the types fixed by the previous row would
        // still apply, and its listeners would still refer to a counter that no longer exists.
        EventBroadcaster::Cleanup();
        log.Clear();
        int calls = 0;
        c.arrange(calls);
        EXPECT_NO_THROW(c.act());
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), c.listenersAfter);
        // This has to be an ASSERT, since the next line reads the last entry and back() on an
        // empty list is undefined.
        ASSERT_EQ(Errors(), 1u);
        const std::string line = log.Entries().back().message;
        for (const auto& m : c.mentions) EXPECT_NE(line.find(m), std::string::npos) << line;
    }
}

TEST_F(EventBroadcasterTest, AListenerRemovedDuringAPublicationIsNotCalledInIt) {
    std::vector<char> calls;
    // Captured by reference because the id is not known until the second listener is registered.
    // It holds the real id by the time the broadcast runs.
    ListenerId b = kInvalidListenerId;
    EventBroadcaster::AddListener("ev", [&](int) {
        calls.push_back('a');
        EventBroadcaster::RemoveListener("ev", b);
        // The count drops from three to two at once, although the broadcast is still walking the
        // list.
        EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), 2u);
    });
    b = EventBroadcaster::AddListener("ev", [&](int) { calls.push_back('b'); });
    EventBroadcaster::AddListener("ev", [&](int) { calls.push_back('c'); });

    EventBroadcaster::Broadcast("ev", 1);
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
    calls.clear();
    // The first listener now removes an id that is already gone, which must do nothing and log
    // nothing.
    EventBroadcaster::Broadcast("ev", 2);
    EXPECT_EQ(calls, (std::vector<char>{'a', 'c'}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(EventBroadcasterTest, AListenerMayRemoveItselfOrItsOwner) {
    int self = 0;
    int owned = 0;
    int other = 0;
    // Just the address matters: it serves as the key that groups listeners for removal.
    const int owner = 0;
    ListenerId selfId = kInvalidListenerId;
    selfId = EventBroadcaster::AddListener("ev", [&] {
        ++self;
        EventBroadcaster::RemoveListener("ev", selfId);
    });
    EventBroadcaster::AddListener("ev", &owner, [&] {
        ++owned;
        // Removes this listener and the next one with the same owner, which has not run yet. That
        // is why the owned counter ends at 1 and not 2.
        EventBroadcaster::RemoveListeners(&owner);
    });
    EventBroadcaster::AddListener("ev", &owner, [&] { ++owned; });
    EventBroadcaster::AddListener("ev", [&] { ++other; });

    EventBroadcaster::Broadcast("ev");
    EventBroadcaster::Broadcast("ev");
    EXPECT_EQ(self, 1);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(other, 2);
    // Of the four listeners, just the one without an owner that does not remove itself is left.
    EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), 1u);
}

TEST_F(EventBroadcasterTest, AListenerAddedDuringAPublicationWaitsForTheNextOne) {
    std::vector<char> calls;
    // Without this guard the second broadcast would add another twenty listeners.
    bool added = false;
    EventBroadcaster::AddListener("ev", [&](int) {
        calls.push_back('a');
        if (!added) {
            added = true;
            // Several, so the list has to grow while it is being walked.
            for (int i = 0; i < 20; ++i) {
                EventBroadcaster::AddListener("ev", [&](int) { calls.push_back('n'); });
            }
        }
    });
    EventBroadcaster::AddListener("ev", [&](int) { calls.push_back('b'); });

    EventBroadcaster::Broadcast("ev", 1);
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b'}));
    // The 2 original listeners and the 20 new ones are counted straight away, although the new
    // ones have not been called yet.
    EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), 22u);
    calls.clear();
    EventBroadcaster::Broadcast("ev", 1);
    EXPECT_EQ(calls.size(), 22u);
    EXPECT_EQ(calls[0], 'a');
    EXPECT_EQ(calls[1], 'b');
}

// An inner broadcast runs to its end before the outer one moves on. Depths 1, 2 and 3 are recorded
// on the way in by the first listener, then the second adds -3, -2 and -1 on the way out.
TEST_F(EventBroadcasterTest, NestedPublicationOfTheSameEvent) {
    std::vector<int> calls;
    EventBroadcaster::AddListener("ev", [&](int depth) {
        calls.push_back(depth);
        if (depth < 3) EventBroadcaster::Broadcast("ev", depth + 1);
    });
    EventBroadcaster::AddListener("ev", [&](int depth) { calls.push_back(-depth); });
    EventBroadcaster::Broadcast("ev", 1);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, -3, -2, -1}));
}

TEST_F(EventBroadcasterTest, CleanupDuringAPublicationStopsIt) {
    int later = 0;
    EventBroadcaster::AddListener("ev", [&](int) {
        // This drops the registration of the very callback that is running, which then goes on
        // using its captures. The broadcaster must keep the callable alive until it returns.
        EventBroadcaster::Cleanup();
        EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), 0u);
        // The event has no listeners now, so a listener of another type may start it afresh.
        EXPECT_NE(EventBroadcaster::AddListener("ev", [&](float) { ++later; }), kInvalidListenerId);
    });
    EventBroadcaster::AddListener("ev", [&](int) { ADD_FAILURE() << "called after Cleanup"; });
    EventBroadcaster::AddListener("other", [&] { ADD_FAILURE() << "other event survived"; });

    EventBroadcaster::Broadcast("ev", 1);
    EventBroadcaster::Broadcast("other");
    // The one listener left is the float one added inside the callback. It was not called by the
    // int broadcast that was under way, so the later counter reaches 1 with the next line.
    EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), 1u);
    EventBroadcaster::Broadcast("ev", 2.0f);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(EventBroadcasterTest, PublishingWithoutListeners) {
    EventBroadcaster::Broadcast("onLeaderboardUpdated", 3);
    EventBroadcaster::Broadcast("RefreshPlayerName", "Ace");
    // An ordinary broadcast to nobody is normal and leaves no log entry of any level, unlike the
    // variant below that requires a listener.
    EXPECT_TRUE(log.Entries().empty());

    EventBroadcaster::BroadcastRequireListener("RefreshPlayerName", "Ace");
    ASSERT_EQ(Errors(), 1u);
    EXPECT_NE(log.Entries().back().message.find("\"RefreshPlayerName\""), std::string::npos);

    // An event whose listeners are all gone forgets its types; publishing to it is again silent.
    log.Clear();
    const ListenerId id = EventBroadcaster::AddListener("ev", [](int) {});
    EventBroadcaster::RemoveListener("ev", id);
    EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), 0u);
    // The event took an int before. Text now causes no mismatch, and neither does the float
    // listener after it.
    EventBroadcaster::Broadcast("ev", "text");
    EXPECT_NE(EventBroadcaster::AddListener("ev", [](float) {}), kInvalidListenerId);
    EXPECT_EQ(Errors(), 0u);
}

// An event started by an any-listener accepts a different type with each broadcast. any_cast needs
// the exact stored type, so the literal must arrive as a std::string rather than a char pointer,
// and 2.5f as a float rather than a double.
TEST_F(EventBroadcasterTest, AnyListenersReceiveTheArgumentBoxed) {
    std::vector<std::any> got;
    EventBroadcaster::AddAnyListener("Error_Server", [&](const std::any& v) { got.push_back(v); });
    EventBroadcaster::Broadcast("Error_Server", 404);
    EventBroadcaster::Broadcast("Error_Server", "Server Error");
    EventBroadcaster::Broadcast("Error_Server", 2.5f);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(std::any_cast<int>(got[0]), 404);
    EXPECT_EQ(std::any_cast<std::string>(got[1]), "Server Error");
    EXPECT_EQ(std::any_cast<float>(got[2]), 2.5f);
    EXPECT_EQ(Errors(), 0u);
}

// The reverse order is refused: a typed listener cannot join an event that an any-listener
// started, as the mismatch table shows.
TEST_F(EventBroadcasterTest, AnyListenerMayJoinAOneArgumentEvent) {
    int typed = 0;
    std::any boxed;
    EventBroadcaster::AddListener("RefreshPlayerScore", [&](int v) { typed = v; });
    EXPECT_NE(EventBroadcaster::AddAnyListener("RefreshPlayerScore",
                                               [&](const std::any& v) { boxed = v; }),
              kInvalidListenerId);
    EventBroadcaster::Broadcast("RefreshPlayerScore", 77);
    EXPECT_EQ(typed, 77);
    EXPECT_EQ(std::any_cast<int>(boxed), 77);
    // The event stays typed: the any-listener does not widen it.
    EventBroadcaster::Broadcast("RefreshPlayerScore", 1.0f);
    // The float is rejected for the whole event, even though the any-listener could have held it.
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(typed, 77);
}

TEST_F(EventBroadcasterTest, RemovingByOwner) {
    const int a = 0;
    const int b = 0;
    // Each listener adds its own power of ten, so the total shows exactly which ones ran.
    int calls = 0;
    EventBroadcaster::AddListener("e1", &a, [&] { calls += 1; });
    EventBroadcaster::AddListener("e2", &a, [&](int) { calls += 10; });
    EventBroadcaster::AddListener("e1", &b, [&] { calls += 100; });
    EventBroadcaster::AddListener("e2", &b, [&](int) { calls += 1000; });
    EventBroadcaster::AddListener("e1", [&] { calls += 10000; });
    EventBroadcaster::AddAnyListener("e2", &a, [&](const std::any&) { calls += 100000; });

    // A null owner matches nothing. In particular it must not sweep away listeners that were
    // registered without an owner.
    EventBroadcaster::RemoveListeners(nullptr);
    EventBroadcaster::RemoveListener("e1", static_cast<const void*>(nullptr));
    EXPECT_EQ(EventBroadcaster::ListenerCount("e1"), 3u);

    // Removing by owner alone covers every event, here both of a's typed listeners and its
    // any-listener. Naming the event as well limits the removal, so b keeps its listener on "e2"
    // and adds 1000.
    EventBroadcaster::RemoveListeners(&a);
    EventBroadcaster::RemoveListener("e1", &b);
    EventBroadcaster::Broadcast("e1");
    EventBroadcaster::Broadcast("e2", 0);
    EXPECT_EQ(calls, 10000 + 1000);
    EXPECT_EQ(EventBroadcaster::ListenerCount("e1"), 1u);
    EXPECT_EQ(EventBroadcaster::ListenerCount("e2"), 1u);
}

TEST_F(EventBroadcasterTest, RemovingUnknownListenersIsHarmless) {
    int calls = 0;
    const ListenerId id = EventBroadcaster::AddListener("ev", [&] { ++calls; });
    EventBroadcaster::RemoveListener("ev", id + 1000);
    // The id is real but belongs to another event, so the listener on "ev" must survive.
    EventBroadcaster::RemoveListener("missing", id);
    EventBroadcaster::RemoveListener("ev", kInvalidListenerId);
    // Any address may be passed as an owner, even one that was never registered.
    EventBroadcaster::RemoveListeners(&calls);
    EventBroadcaster::Broadcast("ev");
    EXPECT_EQ(calls, 1);
    EventBroadcaster::RemoveListener("ev", id);
    EventBroadcaster::RemoveListener("ev", id);
    EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

// The exception stays inside the broadcast. The throwing listener also remains registered, so it
// is the one still counted at the end.
TEST_F(EventBroadcasterTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
    int after = 0;
    EventBroadcaster::AddListener("ev", [](int) { throw std::runtime_error("boom"); });
    const ListenerId id = EventBroadcaster::AddListener("ev", [&](int) { ++after; });
    EXPECT_NO_THROW(EventBroadcaster::Broadcast("ev", 1));
    EXPECT_EQ(after, 1);
    ASSERT_EQ(Errors(), 1u);
    EXPECT_NE(log.Entries().back().message.find("boom"), std::string::npos);
    // The publication finished cleanly: removal takes effect at once again.
    EventBroadcaster::RemoveListener("ev", id);
    EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), 1u);
}

TEST_F(EventBroadcasterTest, EmptyFunctionsAreRefused) {
    EXPECT_EQ(EventBroadcaster::AddListener("ev", std::function<void(int)>()), kInvalidListenerId);
    // nullptr converts to an empty std::function. Each refusal logs its own error, which gives the
    // two counted below.
    EXPECT_EQ(EventBroadcaster::AddAnyListener("ev", nullptr), kInvalidListenerId);
    EXPECT_EQ(EventBroadcaster::ListenerCount("ev"), 0u);
    EXPECT_EQ(Errors(), 2u);
}

}  // namespace
