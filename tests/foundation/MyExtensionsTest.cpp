// Value helpers and the real-time delayed action.

#include "foundation/MyExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

namespace game {
namespace {

// Checks the value helpers against tables and the delayed action against simulated frames. The
// helpers are pure functions, so their tests need no engine. Execute ties an action to a host
// component, so those tests build a scene with a Host, start the action and then advance time
// through the Harness.
TEST(MyExtensionsTest, RoundOffGoesToTheEvenTenthInSinglePrecision) {
    // Ties go to the even tenth: 0.15f * 10 is exactly 1.5 in single precision and becomes 2,
    // giving 0.2, while 0.05f gives 0.5 and drops to 0.
    const struct {
        float in;
        float out;
    } cases[] = {
        {0.25f, 0.2f},
        {0.75f, 0.8f},
        {-0.25f, -0.2f},
        {1.26f, 1.3f},
        // 0.35f is 0.34999999..., but 0.35f * 10 rounds to exactly 3.5 in single precision.
        {0.35f, 0.4f},
        {0.f, 0.f},
        {0.05f, 0.f},
        {2.f, 2.f},
        {-1.26f, -1.3f},
        {0.15f, 0.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(MyExtensions::RoundOff(c.in), c.out);
    }
}

TEST(MyExtensionsTest, RoundOffOfAVectorRoundsEachComponent) {
    EXPECT_EQ(MyExtensions::RoundOff(glm::vec3(0.25f, 0.75f, 1.26f)), glm::vec3(0.2f, 0.8f, 1.3f));
}

// The limit is ten characters, and the two dots come on top of it, so a shortened text has twelve.
// Cutting by bytes could split a UTF-8 sequence.
TEST(MyExtensionsTest, ToShortStringCountsCodePoints) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"abcdefghij", "abcdefghij"},
        {"abcdefghijk", "abcdefghij.."},
        // Ten two-byte characters are 20 bytes but still ten characters.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        // Eleven characters, the tenth a four-byte one: it is kept whole.
        {"abcdefghi\xF0\x9F\x9A\x80z", "abcdefghi\xF0\x9F\x9A\x80.."},
        {"Kapit\xC3\xA4nin Nova", "Kapit\xC3\xA4nin .."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(MyExtensions::ToShortString(c.in), c.out);
    }
}

TEST(MyExtensionsTest, ToIntTruncatesTowardZero) {
    EXPECT_EQ(MyExtensions::ToInt(-2.7f), -2);
    EXPECT_EQ(MyExtensions::ToInt(2.7f), 2);
    EXPECT_EQ(MyExtensions::ToInt(-0.5f), 0);
    // The value is far outside int, where a plain cast is undefined behaviour in C++, so the
    // result has to be held at the largest int.
    EXPECT_EQ(MyExtensions::ToInt(1e20f), 2147483647);
}

// Has no behaviour of its own and only gives Execute a component to run on.
struct Host : engine::Behaviour {};

TEST(MyExtensionsTest, ExecuteWithNoDelayRunsInTheNextFrameNotDuringTheCall) {
    engine::testing::Harness h;
    Host* host = nullptr;
    h.BuildScene([&] { host = &engine::GameObject::Create("Host").AddComponent<Host>(); });
    int runs = 0;
    // The returned handle is dropped here and the action still runs, so keeping it is optional.
    MyExtensions::Execute(
        *host, [&] { ++runs; }, 0.f);
    EXPECT_EQ(runs, 0);
    h.Step();
    EXPECT_EQ(runs, 1);
    // Five more frames show that the action runs once and does not repeat.
    h.Step(5);
    EXPECT_EQ(runs, 1);
}

TEST(MyExtensionsTest, ExecuteWaitsRealTimeWhileTheTimeScaleIsZero) {
    engine::testing::Harness h;
    Host* host = nullptr;
    h.BuildScene([&] { host = &engine::GameObject::Create("Host").AddComponent<Host>(); });
    engine::Time::timeScale = 0.f;
    bool ran = false;
    auto handle = MyExtensions::Execute(
        *host, [&] { ran = true; }, 0.5f);
    // Stops at 0.45 s, short of the 0.5 s delay. The next 0.1 s brings the total to 0.55 s and
    // past it.
    h.RunFor(0.45);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(handle.IsRunning());
    h.RunFor(0.1);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(handle.IsRunning());
}

TEST(MyExtensionsTest, ExecuteEndsWithItsHost) {
    engine::testing::Harness h;
    Host* host = nullptr;
    h.BuildScene([&] { host = &engine::GameObject::Create("Host").AddComponent<Host>(); });
    bool ran = false;
    MyExtensions::Execute(
        *host, [&] { ran = true; }, 0.1f);
    // Disabling the host is enough to cancel the action; it need not be destroyed. The 0.5 s that
    // follow are five times the delay.
    host->SetEnabled(false);
    h.RunFor(0.5);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace game
