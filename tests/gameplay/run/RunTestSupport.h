#pragma once
// A run scene for unit tests: the score keeper, a run controller and the player ship with ship
// 0's tuning and a model, in a fresh headless app. No world, no HUD and no back end unless a
// test adds them; the run clock is set by the test.

#include <string_view>

#include "content/ShipContent.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "engine/util/Log.h"
#include "gameplay/GameTime.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/PlayerSettings.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/ships/PlayableSpaceship.h"
#include "gameplay/ships/SpaceshipStateManager.h"

namespace run_test {

/// Ship 0's tuning from the design's starting values.
inline game::PlayerSettings Ship0() {
    game::PlayerSettings s;
    s.forwardSpeed = 400.f;
    s.maxSpeed = 900.f;
    s.strafeSpeed = 450.f;
    s.dashRollForce = 600.f;
    s.fireRate = 0.25f;
    s.fireDuration = 3.f;
    s.initBurnOut = 0;
    s.burnOutRate = 2;
    s.ScoreSpeed_Increment = 50.f;
    s.ScoreSpeed_IncrementMultiplier = 25.f;
    s.ScoreSpeed_Threshold = 250;
    s.jalaValue = 25;
    s.kavachValue = 5.f;
    s.heartValue = 3;
    s.starScoreValue = 25;
    s.scoreMultiplierDuration = 4.f;
    return s;
}

/// Counts the captured log lines that contain `text`.
inline size_t LogCount(engine::testing::Harness& h, std::string_view text) {
    size_t n = 0;
    for (const auto& e : h.log().Entries())
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

/// The run clock at speed 1 while a test scene lives; afterwards stopped and the last run
/// forgotten, so that the next test starts clean. A member declared after the scene's harness.
class RunClock {
public:
    RunClock() { game::GameTime::SetGameplaySpeed(1.f); }
    ~RunClock() {
        game::GameTime::SetGameplaySpeed(0.f);
        game::GameplayManager::hasLastRun = false;
        game::GameplayManager::lastRun = {};
    }
    RunClock(const RunClock&) = delete;
    RunClock& operator=(const RunClock&) = delete;
};

/// What every run scene holds, built inside the harness's scene builder: the score keeper, the
/// run controller and the player ship with `settings` and a test model.
inline void BuildRunObjects(const game::PlayerSettings& settings, game::ScoreManager*& score,
                            game::GameplayManager*& manager, game::PlayableSpaceship*& ship) {
    score = &engine::GameObject::Create("ScoreManager").AddComponent<game::ScoreManager>();
    manager =
        &engine::GameObject::Create("GameplayManager").AddComponent<game::GameplayManager>();
    const engine::Prefab model = game::content::ShipContent::MakeShipModel("Ship_Test");
    ship = &game::content::ShipContent::BuildPlayerShip(settings, &model);
}

class RunScene {
public:
    explicit RunScene(game::PlayerSettings settings = Ship0()) {
        h.BuildScene([&] { BuildRunObjects(settings, score, manager, ship); }, "Gameplay", 4);
        h.Step(1);
        states = ship->stateManager.get();
    }

    engine::testing::Harness h;
    RunClock runClock;
    game::ScoreManager* score = nullptr;
    game::GameplayManager* manager = nullptr;
    game::PlayableSpaceship* ship = nullptr;
    game::SpaceshipStateManager* states = nullptr;
};

}  // namespace run_test
