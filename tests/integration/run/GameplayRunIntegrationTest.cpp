// A whole run against the development back end: the start-up scenes make the app-wide managers
// and sign in, the gameplay scene is flown by the autopilot through the touch path, the run
// ends, the back end receives exactly one score save and one distance save with the values the
// game showed, and the game-over scene loads once. The same seed and the same input give the
// same result.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/autopilot/FrontEndAutopilot.h"
#include "frontend/screens/Screen_LoadingInfo.h"
#include <nlohmann/json.hpp>

#include "content/RunSeed.h"
#include "content/Scenes.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/Harness.h"
#include "engine/store/PlayerPrefs.h"
#include "frontend/screens/Screen_GameOver.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "integration/DevServerTest.h"
#include "online/ServerVariables.h"
#include "online/WebSocketManager.h"

namespace game {
namespace {

struct RunOutcome {
    bool ended = false;
    int gameOverLoads = 0;
    std::vector<int> scenes;
    int score = -1;
    int distance = -1;
    std::string scoreLabel;
    std::string distanceLabel;
    float flown = 0.f;
    bool gameOverWithoutReply = false;
};

/// Plays one run from scene 0 with the policy; returns what the game did and showed.
RunOutcome PlayRun(const std::string& baseUrl, AutopilotPolicy policy, uint32_t seed) {
    RunOutcome out;
    const std::string savedUrl = ServerVariables::baseApiURL;
    EXPECT_TRUE(ServerVariables::SetBaseApiURL(baseUrl));
    engine::testing::HarnessOptions options;
    options.seed = seed;
    engine::testing::Harness h(options);
    // The run's course comes from the run's seed, as the binary's --seed gives it.
    content::RunSeed::Set(static_cast<int32_t>(seed));
    engine::PlayerPrefs::SetInt("tutorialCompleted", 1);
    h.SetScenes(content::Scenes::BuildList());
    Autopilot* pilot = nullptr;
    engine::SceneManager::AddSceneLoaded([&](engine::Scene& s, engine::LoadSceneMode) {
        out.scenes.push_back(s.buildIndex());
        if (s.buildIndex() == 0 && WebSocketManager::Instance) {
            // Engine time runs far ahead of wall time here: keep the acknowledgement wait
            // beyond any real round trip.
            WebSocketManager::Instance->requestTimeout = 600.f;
            // The start-up screens are played as a player would: as a guest, then play.
            FrontEndAutopilot::Attach().AddRule("Screen_MainMenu", "btn_Play");
        }
        if (s.buildIndex() == 1) {
            // Likewise the loading screen's own waits.
            if (auto* loading = engine::FindObjectOfType<Screen_LoadingInfo>(true)) {
                loading->socketConnectTimeout = 600.f;
                loading->loginDataTimeout = 600.f;
                loading->userDetailsTimeout = 600.f;
            }
        }
        if (s.buildIndex() == 4) pilot = &Autopilot::Attach(policy);
        if (s.buildIndex() == 5) ++out.gameOverLoads;
    });
    h.LoadScene(0);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    const int frameLimit = 60 * 400;
    for (int frame = 0; frame < frameLimit && out.gameOverLoads == 0; ++frame) {
        if (std::chrono::steady_clock::now() > deadline) break;
        // The start-up scenes wait for the network in frames of no length, so the run starts at
        // the same point of the physics-step cadence however long the network took.
        const bool beforeRun = engine::SceneManager::ActiveSceneIndex() < 4;
        h.Step(1, beforeRun ? 0.0 : 1.0 / 60.0);
        // The network runs on wall time: give it some whenever the game waits for it.
        const PlayableSpaceship* ship = PlayableSpaceship::Instance.get();
        const bool flying =
            engine::SceneManager::ActiveSceneIndex() == 4 && ship && !ship->isDead();
        if (!flying) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (pilot && engine::SceneManager::ActiveSceneIndex() == 4) out.flown = pilot->elapsed;
    }
    out.ended = out.gameOverLoads > 0;
    // A little more time: a late score reply, and no second game-over load.
    for (int i = 0; i < 120; ++i) {
        h.Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    out.gameOverWithoutReply = h.log().Contains("no reply to the distance save");
    out.score = GameplayManager::lastRun.score;
    out.distance = GameplayManager::lastRun.distance;
    if (Screen_GameOver* screen = engine::FindObjectOfType<Screen_GameOver>()) {
        if (screen->currentscore) out.scoreLabel = screen->currentscore->text();
        if (screen->txt_PlayerDistance) out.distanceLabel = screen->txt_PlayerDistance->text();
    }
    GameplayManager::hasLastRun = false;
    GameplayManager::lastRun = {};
    content::RunSeed::Clear();
    ServerVariables::baseApiURL = savedUrl;
    return out;
}

class GameplayRunTest : public integration::DevServerTest,
                        public ::testing::WithParamInterface<const char*> {
protected:
    nlohmann::json Saves() {
        return Server().Control("GET", "/log?kind=socket&event=reqSaveScore").body;
    }
};

TEST_P(GameplayRunTest, RunEndsWithOneSavePairAndOneGameOver) {
    const AutopilotPolicy policy = *ParseAutopilotPolicy(GetParam());
    const RunOutcome run = PlayRun(Server().BaseUrl(), policy, 7);
    ASSERT_TRUE(run.ended) << "flown " << run.flown << " s without reaching game over";
    EXPECT_EQ(run.gameOverLoads, 1);
    EXPECT_EQ(run.scenes, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    const nlohmann::json saves = Saves();
    ASSERT_TRUE(saves.is_array()) << saves.dump();
    ASSERT_EQ(saves.size(), 2u) << saves.dump();
    int scoreSaves = 0;
    int distanceSaves = 0;
    for (const auto& entry : saves) {
        const auto& payload = entry["payload"];
        if (payload.contains("nScore")) {
            ++scoreSaves;
            EXPECT_EQ(payload["nScore"].get<int>(), run.score);
        }
        if (payload.contains("nDistance")) {
            ++distanceSaves;
            EXPECT_EQ(payload["nDistance"].get<int>(), run.distance);
        }
    }
    EXPECT_EQ(scoreSaves, 1);
    EXPECT_EQ(distanceSaves, 1);
    EXPECT_EQ(run.scoreLabel, std::to_string(run.score));
    EXPECT_EQ(run.distanceLabel, Screen_GameOver::FormatDistance(run.distance));
    EXPECT_GT(run.distance, 0);
}

INSTANTIATE_TEST_SUITE_P(Policies, GameplayRunTest, ::testing::Values("idle", "wall", "avoid"),
                         [](const auto& info) { return std::string(info.param); });

class GameplayRunRepeatTest : public integration::DevServerTest {};

TEST_F(GameplayRunRepeatTest, UnansweredDistanceSaveStillLeadsToGameOverOnce) {
    ASSERT_EQ(Server().Control("POST", "/ack", {{"event", "reqSaveScore"}, {"drop", true}}).status,
              200);
    const RunOutcome run = PlayRun(Server().BaseUrl(), AutopilotPolicy::Wall, 5);
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.gameOverWithoutReply);
    EXPECT_EQ(run.gameOverLoads, 1);
    EXPECT_EQ(run.distanceLabel, Screen_GameOver::FormatDistance(run.distance))
        << "the run's own distance, since the save was never confirmed";
}

TEST_F(GameplayRunRepeatTest, SameSeedAndInputGiveTheSameResult) {
    const RunOutcome first = PlayRun(Server().BaseUrl(), AutopilotPolicy::Idle, 11);
    ASSERT_TRUE(Server().Reset());
    const RunOutcome second = PlayRun(Server().BaseUrl(), AutopilotPolicy::Idle, 11);
    ASSERT_TRUE(first.ended && second.ended);
    EXPECT_EQ(first.score, second.score);
    EXPECT_EQ(first.distance, second.distance);
}

TEST_F(GameplayRunRepeatTest, AvoidingFliesFartherThanTheWall) {
    const RunOutcome wall = PlayRun(Server().BaseUrl(), AutopilotPolicy::Wall, 3);
    ASSERT_TRUE(Server().Reset());
    const RunOutcome avoid = PlayRun(Server().BaseUrl(), AutopilotPolicy::Avoid, 3);
    ASSERT_TRUE(wall.ended && avoid.ended);
    EXPECT_GT(avoid.distance, wall.distance);
    EXPECT_GT(avoid.flown, wall.flown);
}

}  // namespace
}  // namespace game
