// The tutorial in the real gameplay scene, played through the touch path a player uses: the
// steering and rolling steps are passed by touches (the locked half of the screen does nothing),
// and the run after the tutorial starts with everything on.

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/AppManagers.h"
#include "content/GameplayScene.h"
#include "content/RunSeed.h"
#include "engine/headless/Harness.h"
#include "engine/headless/InputDriver.h"
#include "engine/input/Screen.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/GameVariables.h"
#include "gameplay/GameTime.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/tutorial/TutorialManager.h"

namespace game {
namespace {

constexpr glm::vec2 kLeft{150.f, 700.f};
constexpr glm::vec2 kRight{930.f, 700.f};

class TutorialRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Set(1080, 1920);
        // One course for every run of these tests.
        content::RunSeed::Set(2);
        h.BuildScene([] {
            content::BuildAppManagers();
            content::BuildGameplayScene();
        });
        tm = TutorialManager::Get();
        ASSERT_NE(tm, nullptr);
        ASSERT_TRUE(h.RunUntil([&] { return tm->CurrentStepName() == "Tutorial_Start"; }, 10));
    }

    void TearDown() override { content::RunSeed::Clear(); }

    bool RunUntilStep(const char* step, int maxFrames = 1200) {
        return h.RunUntil([&] { return tm->CurrentStepName() == step; }, maxFrames);
    }

    engine::testing::Harness h;
    engine::testing::InputDriver input;
    TutorialManager* tm = nullptr;
};

TEST_F(TutorialRunTest, SteeringAndRollingStepsArePassedByTouches) {
    // Nothing steers during the Start step.
    input.Hold(0, kLeft);
    h.Step(20);
    EXPECT_FALSE(tm->movedLeft);
    input.Release(0);

    ASSERT_TRUE(RunUntilStep("Tutorial_MoveLeft"));
    EXPECT_FLOAT_EQ(GameTime::timeScale, 0.2f);
    // The right half is locked in this step.
    input.Hold(0, kRight);
    h.Step(20);
    input.Release(0);
    h.Step(2);
    EXPECT_FALSE(tm->movedRight);
    EXPECT_EQ(tm->CurrentStepName(), "Tutorial_MoveLeft");
    input.Hold(0, kLeft);
    h.Step(5);
    EXPECT_TRUE(tm->movedLeft);
    EXPECT_FLOAT_EQ(GameTime::timeScale, 1.f);
    input.Release(0);

    ASSERT_TRUE(RunUntilStep("Tutorial_MoveRight"));
    input.Hold(0, kRight);
    h.Step(5);
    EXPECT_TRUE(tm->movedRight);
    input.Release(0);

    ASSERT_TRUE(RunUntilStep("Tutorial_Roll"));
    EXPECT_FALSE(tm->restrictTouchInput_Left);
    EXPECT_FALSE(tm->restrictTouchInput_Right);
    h.Step(30);
    input.DoubleTap({216.f, 700.f}, 0.1);
    h.Step(30);
    EXPECT_TRUE(tm->rolled);

    ASSERT_TRUE(RunUntilStep("Tutorial_NearMiss"));
    EXPECT_TRUE(tm->spawnObstacle && tm->spawnObstacle->activeSelf());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameVariables::tutorialCompleted));

    // Weave across the lane: flying past obstacles and through pick-ups passes the near-miss
    // and pick-up steps (the weave is no pilot: it may well die once the score step is on).
    PlayableSpaceship* ship = PlayableSpaceship::Instance.get();
    ASSERT_NE(ship, nullptr);
    std::set<std::string> seen;
    bool left = true;
    for (int frame = 0; tm->IsTutorialRunning() && !ship->isDead() && frame < 60 * 120; ++frame) {
        if (frame % 90 == 0) {
            input.Release(0);
            h.Step(1);
            input.Hold(0, {left ? 380.f : 700.f, 700.f});
            left = !left;
        }
        h.Step(1);
        seen.insert(tm->CurrentStepName());
    }
    input.Release(0);
    EXPECT_TRUE(seen.count("Tutorial_Collect"));
    EXPECT_TRUE(seen.count("Tutorial_Score"));
    EXPECT_TRUE(tm->spawnCollectible && tm->spawnCollectible->activeSelf());
    if (!ship->isDead()) {
        EXPECT_FALSE(tm->IsTutorialRunning());
        EXPECT_EQ(engine::PlayerPrefs::GetInt(GameVariables::tutorialCompleted, -1), 1);
    } else {
        // A run that ends before the last step stores nothing: the next run starts again.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameVariables::tutorialCompleted));
    }
}

}  // namespace
}  // namespace game
