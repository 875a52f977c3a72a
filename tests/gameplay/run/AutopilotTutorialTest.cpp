// The autopilot in the real gameplay scene with the tutorial on: every policy plays the nine
// steps through the touch reader (held fingers, a double tap, flying past obstacles), the
// tutorial stores its completion mark, and then the policy's own run ends. With the mark
// already stored the policy plays from the first frame.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/AppManagers.h"
#include "content/GameplayScene.h"
#include "content/RunSeed.h"
#include "engine/headless/Harness.h"
#include "engine/input/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/run/RunTestSupport.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTestSupport.h"

namespace game {
namespace {

constexpr int32_t kRunSeed = 2;

constexpr int kFps = 60;

struct PolicyCase {
    const char* name;
    AutopilotPolicy policy;
    /// Least engine seconds the policy flies after the tutorial with a cap of kCap: the avoid
    /// policy lasts until the cap sends it into the wall.
    float leastAfterTutorial;
};

constexpr float kCap = 10.f;

void PrintTo(const PolicyCase& c, std::ostream* os) {
    *os << c.name;
}

const PolicyCase kPolicies[] = {
    {"Idle", AutopilotPolicy::Idle, 0.f},
    {"Wall", AutopilotPolicy::Wall, 0.f},
    {"Avoid", AutopilotPolicy::Avoid, kCap},
};

class AutopilotTutorialTest : public ::testing::TestWithParam<PolicyCase> {
protected:
    void BuildScene() {
        engine::Screen::Set(1080, 1920);
        // One course for every run of these tests.
        content::RunSeed::Set(kRunSeed);
        h.BuildScene([] {
            content::BuildAppManagers();
            content::BuildGameplayScene();
        });
        tm = TutorialManager::Get();
        ship = PlayableSpaceship::Instance.get();
    }
    void TearDown() override {
        content::RunSeed::Clear();
        GameTime::SetGameplaySpeed(0.f);
        GameplayManager::hasLastRun = false;
        GameplayManager::lastRun = {};
    }

    engine::testing::Harness h;
    TutorialManager* tm = nullptr;
    PlayableSpaceship* ship = nullptr;
};

std::vector<std::string> AllSteps() {
    std::vector<std::string> steps;
    for (const char* name : tutorialtest::kStepNames)
        steps.push_back(std::string("Tutorial_") + name);
    return steps;
}

TEST_P(AutopilotTutorialTest, PlaysTheTutorialThenThePolicyEndsTheRun) {
    BuildScene();
    ASSERT_NE(tm, nullptr);
    ASSERT_NE(ship, nullptr);
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(GameVariables::tutorialCompleted));
    // A short cap, counted after the tutorial, keeps the run after it brief for every policy.
    Autopilot& pilot = Autopilot::Attach(GetParam().policy, kCap);
    // The step machine starts with the scene's first frames.
    ASSERT_TRUE(h.RunUntil([&] { return tm->IsTutorialRunning(); }, 10));

    std::vector<std::string> seen;
    const bool ended = h.RunUntil(
        [&] {
            const std::string step = tm->CurrentStepName();
            if (!step.empty() && (seen.empty() || seen.back() != step)) seen.push_back(step);
            return !tm->IsTutorialRunning() || ship->isDead();
        },
        kFps * 200);
    ASSERT_TRUE(ended);
    EXPECT_EQ(seen, AllSteps());
    ASSERT_FALSE(ship->isDead()) << "died in " << (seen.empty() ? "" : seen.back());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameVariables::tutorialCompleted, -1), 1);
    // The steps were passed by the player's own actions, as the ship reported them.
    EXPECT_TRUE(tm->movedLeft);
    EXPECT_TRUE(tm->movedRight);
    EXPECT_TRUE(tm->rolled);
    EXPECT_TRUE(tm->nearMissed);
    EXPECT_TRUE(tm->collected);
    EXPECT_GT(run_test::LogCount(h, "Double Tap Detected!"), 0u);
    // Nine steps of which the timed ones alone last over 10 s, none of them stalled for long.
    EXPECT_GT(pilot.tutorialTime, 10.f);
    EXPECT_LT(pilot.tutorialTime, 90.f);

    // Then the policy plays, its cap counted from here, until the run ends.
    const float tutorialTime = pilot.tutorialTime;
    ASSERT_TRUE(h.RunUntil([&] { return ship->isDead(); }, kFps * 60));
    EXPECT_FLOAT_EQ(pilot.tutorialTime, tutorialTime);
    EXPECT_GT(pilot.elapsed - tutorialTime, GetParam().leastAfterTutorial);
    EXPECT_LT(pilot.elapsed - tutorialTime, kCap + 30.f);
}

TEST_P(AutopilotTutorialTest, WithTheTutorialDoneThePolicyPlaysAtOnce) {
    engine::PlayerPrefs::SetInt(GameVariables::tutorialCompleted, 1);
    BuildScene();
    ASSERT_NE(tm, nullptr);
    Autopilot& pilot = Autopilot::Attach(GetParam().policy, 2.f);
    ASSERT_TRUE(h.RunUntil([&] { return ship->isDead(); }, kFps * 60));
    EXPECT_FALSE(tm->IsTutorialRunning());
    EXPECT_FLOAT_EQ(pilot.tutorialTime, 0.f);
    // The wall past the 2 s cap ended the run soon after it.
    EXPECT_LT(pilot.elapsed, 20.f);
}

INSTANTIATE_TEST_SUITE_P(Policies, AutopilotTutorialTest, ::testing::ValuesIn(kPolicies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
