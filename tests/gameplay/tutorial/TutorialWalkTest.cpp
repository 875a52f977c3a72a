// The tutorial played step by step: what each of the nine steps sets (run speed, touch locks,
// prompts, spawners, publications, text and entry index), how the waiting steps wait for the
// player's action and the timed steps for their display time, the completion mark, and the
// completed branch at scene start.

#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "content/hud/HudContent.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/headless/EventSpy.h"
#include "engine/headless/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/util/EventBroadcaster.h"
#include "foundation/EventVariables.h"
#include "foundation/GameVariables.h"
#include "foundation/ScreenManager.h"
#include "gameplay/GameTime.h"
#include "gameplay/hud/Screen_Gameplay.h"
#include "gameplay/tutorial/Screen_Tutorial.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialTestSupport.h"

namespace game {
namespace {

using Flags = std::vector<std::tuple<bool>>;
using tutorialtest::StepsDocument;
using tutorialtest::TutorialFolder;

// Display times of the steps in these tests, seconds.
const std::vector<float> kTimes = {2.f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.f, 1.f, 1.f};
constexpr double kFrame = 1.0 / 60.0;

class TutorialWalkTest : public ::testing::Test {
protected:
    void Build(const std::vector<float>& times = kTimes) {
        folder = std::make_unique<TutorialFolder>(StepsDocument(times));
        h.BuildScene([&] {
            engine::GameObject::Create("ScreenManager").AddComponent<ScreenManager>();
            collectibles = &engine::GameObject::Create("PickupSpawner");
            obstacles = &engine::GameObject::Create("ObstacleSpawner");
            ASSERT_TRUE(content::BuildHudAndTutorial(folder->path()));
        });
        // The scene's objects have woken; the controller starts at the first frame.
        tm = TutorialManager::Get();
        ASSERT_NE(tm, nullptr);
        tm->spawnCollectible = *collectibles;
        tm->spawnObstacle = *obstacles;
        sm = ScreenManager::Instance();
        hud = sm->GetScreen<Screen_Gameplay>();
        screen = sm->GetScreen<Screen_Tutorial>();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(screen, nullptr);
    }

    /// Runs frames until the step machine is in `step`; the number of frames it took.
    int RunUntilStep(const std::string& step, int maxFrames = 2000) {
        int frames = 0;
        while (tm->CurrentStepName() != step && frames < maxFrames) {
            h.Step(1);
            ++frames;
        }
        EXPECT_EQ(tm->CurrentStepName(), step);
        return frames;
    }

    bool PromptL() const {
        EXPECT_EQ(tm->IsTapPromptLeftPlaying(), screen->tapScreenPrompt_L->isPlaying());
        return screen->tapScreenPrompt_L->isPlaying();
    }
    bool PromptR() const {
        EXPECT_EQ(tm->IsTapPromptRightPlaying(), screen->tapScreenPrompt_R->isPlaying());
        return screen->tapScreenPrompt_R->isPlaying();
    }
    bool HeatBarShown() const { return hud->heatBar->gameObject().activeSelf(); }

    engine::testing::Harness h;
    engine::testing::EventSpy<bool> score{EventVariables::updateScore};
    engine::testing::EventSpy<bool> burnOut{EventVariables::updateBurnOut};
    std::unique_ptr<TutorialFolder> folder;
    engine::GameObject* collectibles = nullptr;
    engine::GameObject* obstacles = nullptr;
    TutorialManager* tm = nullptr;
    ScreenManager* sm = nullptr;
    Screen_Gameplay* hud = nullptr;
    Screen_Tutorial* screen = nullptr;
};

TEST_F(TutorialWalkTest, AllNineSteps) {
    // A retried tutorial: the score keeper survived the last run still counting.
    engine::EventBroadcaster::Broadcast(EventVariables::updateScore, true);
    Build();

    // Start: speed 1, no touch, spawners off, score and heat off, heat bar hidden.
    RunUntilStep("Tutorial_Start", 10);
    EXPECT_TRUE(screen->IsScreenEnabled());
    EXPECT_FLOAT_EQ(GameTime::timeScale, 1.f);
    EXPECT_FLOAT_EQ(GameTime::deltaTime, 0.02f);
    EXPECT_FALSE(tm->allowTouchInput_Full);
    EXPECT_FALSE(collectibles->activeSelf());
    EXPECT_FALSE(obstacles->activeSelf());
    EXPECT_EQ(score.values(), (Flags{{true}, {false}}));
    EXPECT_EQ(burnOut.values(), (Flags{{false}}));
    EXPECT_FALSE(HeatBarShown());
    EXPECT_EQ(tm->CurrentPrompt(), "message 0");
    EXPECT_EQ(tm->currentTutorialIndex, 0);

    // MoveLeft after the Start text's 2 s: only the left half, slow motion, the left prompt.
    const int startFrames = RunUntilStep("Tutorial_MoveLeft");
    EXPECT_NEAR(startFrames * kFrame, 2.0, 3 * kFrame);
    EXPECT_FLOAT_EQ(GameTime::timeScale, 0.2f);
    EXPECT_TRUE(tm->allowTouchInput_Full);
    EXPECT_FALSE(tm->restrictTouchInput_Left);
    EXPECT_TRUE(tm->restrictTouchInput_Right);
    EXPECT_TRUE(PromptL());
    EXPECT_FALSE(PromptR());
    EXPECT_EQ(tm->CurrentPrompt(), "message 1");
    EXPECT_EQ(tm->currentTutorialIndex, 1);
    EXPECT_TRUE(tm->IsWaitingForAction());
    // It waits for the player however long that takes.
    h.Step(300);
    EXPECT_EQ(tm->CurrentStepName(), "Tutorial_MoveLeft");
    EXPECT_FLOAT_EQ(GameTime::timeScale, 0.2f);
    // The ship reports steering left: full speed, prompts and text go at once...
    tm->movedLeft = true;
    EXPECT_FALSE(tm->IsWaitingForAction());
    h.Step(1);
    EXPECT_FLOAT_EQ(GameTime::timeScale, 1.f);
    EXPECT_FALSE(PromptL());
    EXPECT_FALSE(PromptR());
    EXPECT_EQ(tm->CurrentPrompt(), "");
    // ... and the next step begins the entry's display time later.
    const int leftFrames = RunUntilStep("Tutorial_MoveRight");
    EXPECT_NEAR((leftFrames + 1) * kFrame, 0.5, 3 * kFrame);

    // MoveRight: only the right half.
    EXPECT_FLOAT_EQ(GameTime::timeScale, 0.2f);
    EXPECT_TRUE(tm->restrictTouchInput_Left);
    EXPECT_FALSE(tm->restrictTouchInput_Right);
    EXPECT_FALSE(PromptL());
    EXPECT_TRUE(PromptR());
    EXPECT_EQ(tm->CurrentPrompt(), "message 2");
    EXPECT_EQ(tm->currentTutorialIndex, 2);
    tm->movedRight = true;
    h.Step(1);
    EXPECT_FLOAT_EQ(GameTime::timeScale, 1.f);

    // Roll: both halves free, both prompts.
    RunUntilStep("Tutorial_Roll");
    EXPECT_FLOAT_EQ(GameTime::timeScale, 0.2f);
    EXPECT_FALSE(tm->restrictTouchInput_Left);
    EXPECT_FALSE(tm->restrictTouchInput_Right);
    EXPECT_TRUE(PromptL());
    EXPECT_TRUE(PromptR());
    EXPECT_EQ(tm->CurrentPrompt(), "message 3");
    EXPECT_EQ(tm->currentTutorialIndex, 3);
    h.Step(60);
    EXPECT_EQ(tm->CurrentStepName(), "Tutorial_Roll");
    tm->rolled = true;
    h.Step(1);
    EXPECT_FLOAT_EQ(GameTime::timeScale, 1.f);
    EXPECT_FALSE(PromptL());

    // NearMiss: the obstacles come on; speed stays at 1.
    RunUntilStep("Tutorial_NearMiss");
    EXPECT_TRUE(obstacles->activeSelf());
    EXPECT_FALSE(collectibles->activeSelf());
    EXPECT_FLOAT_EQ(GameTime::timeScale, 1.f);
    EXPECT_EQ(tm->CurrentPrompt(), "message 4");
    EXPECT_EQ(tm->currentTutorialIndex, 4);
    h.Step(60);
    EXPECT_EQ(tm->CurrentStepName(), "Tutorial_NearMiss");
    tm->nearMissed = true;
    h.Step(1);
    EXPECT_EQ(tm->CurrentPrompt(), "");

    // Collect: the pick-ups come on; any contact passes it.
    RunUntilStep("Tutorial_Collect");
    EXPECT_TRUE(collectibles->activeSelf());
    EXPECT_TRUE(obstacles->activeSelf());
    EXPECT_EQ(tm->CurrentPrompt(), "message 5");
    EXPECT_EQ(tm->currentTutorialIndex, 5);
    EXPECT_EQ(score.values(), (Flags{{true}, {false}}));
    tm->collected = true;

    // Score: counting on; the text stays its display time.
    RunUntilStep("Tutorial_Score");
    EXPECT_EQ(score.values(), (Flags{{true}, {false}, {true}}));
    EXPECT_EQ(burnOut.values(), (Flags{{false}}));
    EXPECT_FALSE(HeatBarShown());
    EXPECT_EQ(tm->CurrentPrompt(), "message 6");
    EXPECT_EQ(tm->currentTutorialIndex, 6);
    EXPECT_FALSE(tm->IsWaitingForAction());

    // BurnOut after 1 s: heat on, the heat bar back.
    const int scoreFrames = RunUntilStep("Tutorial_BurnOut");
    EXPECT_NEAR(scoreFrames * kFrame, 1.0, 3 * kFrame);
    EXPECT_EQ(burnOut.values(), (Flags{{false}, {true}}));
    EXPECT_TRUE(HeatBarShown());
    EXPECT_EQ(tm->CurrentPrompt(), "message 7");
    EXPECT_EQ(tm->currentTutorialIndex, 7);

    // Completed: its text for 1 s, then the mark, the screen closed and the machine off.
    RunUntilStep("Tutorial_Completed");
    EXPECT_EQ(tm->CurrentPrompt(), "message 8");
    EXPECT_EQ(tm->currentTutorialIndex, 8);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameVariables::tutorialCompleted));
    ASSERT_TRUE(h.RunUntil([&] { return !tm->IsTutorialRunning(); }, 120));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameVariables::tutorialCompleted, -1), 1);
    EXPECT_FALSE(tm->animator->enabled());
    EXPECT_FALSE(screen->IsScreenEnabled());
    EXPECT_EQ(tm->CurrentStepName(), "");
    EXPECT_EQ(tm->currentTutorialIndex, 8);

    // The run goes on as set: touch free, spawners on, full speed.
    h.Step(30);
    EXPECT_TRUE(tm->allowTouchInput_Full);
    EXPECT_TRUE(collectibles->activeSelf());
    EXPECT_TRUE(obstacles->activeSelf());
    EXPECT_FLOAT_EQ(GameTime::timeScale, 1.f);
    EXPECT_EQ(score.count(), 3u);
    EXPECT_EQ(burnOut.count(), 2u);
}

TEST_F(TutorialWalkTest, PauseHoldsATimedStep) {
    Build();
    RunUntilStep("Tutorial_Start", 10);
    h.Step(30);
    engine::Time::timeScale = 0.f;
    h.Step(600);
    EXPECT_EQ(tm->CurrentStepName(), "Tutorial_Start");
    engine::Time::timeScale = 1.f;
    const int rest = RunUntilStep("Tutorial_MoveLeft");
    EXPECT_NEAR((rest + 30) * kFrame, 2.0, 4 * kFrame);
}

TEST_F(TutorialWalkTest, HeatBarReturnsWhenTheHudWasClosedDuringTheTutorial) {
    Build();
    RunUntilStep("Tutorial_Start", 10);
    EXPECT_FALSE(HeatBarShown());
    // Paused during the Start step and back later: the heat step must still show the bar.
    sm->DeactivateScreen<Screen_Gameplay>();
    h.Step(5);
    sm->ActivateScreen<Screen_Gameplay>();
    EXPECT_FALSE(HeatBarShown());
    for (const char* step : {"Tutorial_MoveLeft", "Tutorial_MoveRight", "Tutorial_Roll",
                             "Tutorial_NearMiss", "Tutorial_Collect"}) {
        RunUntilStep(step);
        tm->movedLeft = tm->movedRight = tm->rolled = tm->nearMissed = tm->collected = true;
    }
    RunUntilStep("Tutorial_BurnOut");
    EXPECT_TRUE(HeatBarShown());
}

TEST_F(TutorialWalkTest, ShortInfoListGivesLaterStepsNoTextAndNoTime) {
    Build();
    tm->tutorialInfo.resize(2);
    RunUntilStep("Tutorial_Start", 10);
    for (const char* step : {"Tutorial_MoveLeft", "Tutorial_MoveRight", "Tutorial_Roll"}) {
        RunUntilStep(step);
        tm->movedLeft = tm->movedRight = tm->rolled = true;
    }
    // From the Roll step on there is no entry: the box keeps what it had (nothing: the
    // MoveRight action cleared it) and every countdown is already up.
    EXPECT_EQ(tm->CurrentInfo(), nullptr);
    EXPECT_FLOAT_EQ(tm->GetTutorialTime(), 0.f);
    for (const char* step : {"Tutorial_NearMiss", "Tutorial_Collect"}) {
        RunUntilStep(step, 5);
        EXPECT_EQ(tm->CurrentPrompt(), "");
        tm->nearMissed = tm->collected = true;
    }
    // The timed steps are over at their first count.
    EXPECT_EQ(RunUntilStep("Tutorial_Score", 5), 1);
    EXPECT_EQ(RunUntilStep("Tutorial_BurnOut", 5), 1);
    ASSERT_TRUE(h.RunUntil([&] { return !tm->IsTutorialRunning(); }, 60));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameVariables::tutorialCompleted, -1), 1);
    EXPECT_EQ(tm->currentTutorialIndex, 8);
}

TEST_F(TutorialWalkTest, AStepShowsItsEntrysTextAsItIsWhenTheStepBegins) {
    Build();
    RunUntilStep("Tutorial_Start", 10);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameVariables::tutorialCompleted))
        << "the mark is readied while the tutorial runs, not set";
    const std::string changed = "Steer left now: this text was changed after the tutorial began";
    tm->tutorialInfo[1].tutorialMessage = changed;
    RunUntilStep("Tutorial_MoveLeft");
    EXPECT_EQ(tm->CurrentPrompt(), changed);
    tm->DisplayMessage();
    EXPECT_EQ(tm->CurrentPrompt(), changed) << "shown again, the same text";
    tm->movedLeft = true;
    RunUntilStep("Tutorial_MoveRight");
    EXPECT_EQ(tm->CurrentPrompt(), "message 2");
    tm->DisplayMessage();
    tm->DisplayMessage();
    EXPECT_EQ(tm->CurrentPrompt(), "message 2");
}

struct StoredMark {
    const char* name;
    int value;
};

class TutorialCompletedBranchTest : public TutorialWalkTest,
                                    public ::testing::WithParamInterface<StoredMark> {};

TEST_P(TutorialCompletedBranchTest, AnyStoredValueSkipsTheTutorial) {
    engine::PlayerPrefs::SetInt(GameVariables::tutorialCompleted, GetParam().value);
    GameTime::SetGameplaySpeed(0.f);
    Build();
    h.Step(3);
    EXPECT_FALSE(tm->IsTutorialRunning());
    EXPECT_EQ(tm->CurrentStepName(), "");
    EXPECT_FALSE(tm->animator->enabled());
    EXPECT_FLOAT_EQ(GameTime::timeScale, 1.f);
    EXPECT_TRUE(tm->allowTouchInput_Full);
    EXPECT_TRUE(collectibles->activeSelf());
    EXPECT_TRUE(obstacles->activeSelf());
    EXPECT_EQ(score.values(), (Flags{{true}}));
    EXPECT_EQ(burnOut.values(), (Flags{{true}}));
    EXPECT_FALSE(screen->IsScreenEnabled());
    EXPECT_TRUE(hud->IsScreenEnabled());
    EXPECT_TRUE(HeatBarShown());
    EXPECT_EQ(tm->currentTutorialIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TutorialCompletedBranchTest,
                         ::testing::Values(StoredMark{"One", 1}, StoredMark{"Zero", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
