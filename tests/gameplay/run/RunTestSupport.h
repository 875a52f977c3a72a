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

class RunScene {
public:
    explicit RunScene(game::PlayerSettings settings = Ship0()) {
        game::GameTime::SetGameplaySpeed(1.f);
        h.BuildScene(
            [&] {
                score =
                    &engine::GameObject::Create("ScoreManager").AddComponent<game::ScoreManager>();
                manager = &engine::GameObject::Create("GameplayManager")
                               .AddComponent<game::GameplayManager>();
                const engine::Prefab model = game::content::ShipContent::MakeShipModel("Ship_Test");
                ship = &game::content::ShipContent::BuildPlayerShip(settings, &model);
            },
            "Gameplay", 4);
        h.Step(1);
        states = ship->stateManager.get();
    }
    ~RunScene() {
        game::GameTime::SetGameplaySpeed(0.f);
        game::GameplayManager::hasLastRun = false;
        game::GameplayManager::lastRun = {};
    }

    engine::testing::Harness h;
    game::ScoreManager* score = nullptr;
    game::GameplayManager* manager = nullptr;
    game::PlayableSpaceship* ship = nullptr;
    game::SpaceshipStateManager* states = nullptr;
};

}  // namespace run_test
