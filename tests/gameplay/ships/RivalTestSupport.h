#pragma once
// A run scene with the rival: the player ship (ship 0's tuning and a model), the score keeper,
// the run controller and the rival built from the game's rival.json, drawing its ship from the
// game's own registry (or one a test gives). The rival's graph runs unless the test switches
// it off.

#include <memory>
#include <string>

#include "content/RivalContent.h"
#include "engine/ai/BehaviourGraphRunner.h"
#include "engine/core/GameObject.h"
#include "engine/headless/Harness.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/ScoreManager.h"
#include "gameplay/run/RunTestSupport.h"
#include "gameplay/ships/NP_StateManager.h"
#include "gameplay/ships/NonPlayableSpaceship.h"
#include "gameplay/ships/PlayableSpaceship.h"

namespace rival_test {

/// The game's registry with its ship templates bound.
inline std::shared_ptr<const game::GamePrefabs> GameRegistry() {
    std::string error;
    auto registry = game::content::ShipContent::LoadRegistry(error);
    return registry ? std::make_shared<const game::GamePrefabs>(std::move(*registry)) : nullptr;
}

inline game::content::RivalData GameRivalData() {
    std::string error;
    auto data = game::content::RivalData::Load(error);
    return data ? *data : game::content::RivalData{};
}

struct RivalSceneOptions {
    bool graph = true;
    uint32_t seed = 1;
    /// nullptr: the game's registry.
    std::shared_ptr<const game::GamePrefabs> registry;
    bool useGameRegistry = true;
    glm::vec3 rivalPosition{0.f, 0.f, 100.f};
};

class RivalScene {
public:
    explicit RivalScene(RivalSceneOptions options = {})
        : h(engine::testing::HarnessOptions{.seed = options.seed}) {
        auto registry = options.registry;
        if (!registry && options.useGameRegistry) registry = GameRegistry();
        if (!registry) registry = std::make_shared<const game::GamePrefabs>();
        game::content::RivalData data = GameRivalData();
        data.position = options.rivalPosition;
        h.BuildScene(
            [&] {
                run_test::BuildRunObjects(run_test::Ship0(), score, manager, player);
                player->transform().SetPosition({0.f, 0.f, -400.f});
                rival = &game::content::BuildRival(data, registry);
                runner = rival->GetComponent<engine::BehaviourGraphRunner>();
                if (!options.graph) runner->SetEnabled(false);
            },
            "Gameplay", 4);
        h.Step(1);
        states = rival->stateManager.get();
    }

    engine::testing::Harness h;
    run_test::RunClock runClock;
    game::ScoreManager* score = nullptr;
    game::GameplayManager* manager = nullptr;
    game::PlayableSpaceship* player = nullptr;
    game::NonPlayableSpaceship* rival = nullptr;
    engine::BehaviourGraphRunner* runner = nullptr;
    game::NP_StateManager* states = nullptr;
};

}  // namespace rival_test
