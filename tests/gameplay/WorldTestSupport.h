#pragma once
// Small pieces shared by the world tests: plain templates, readers of a row of cells and a
// run clock reset per test (it is process-wide, like the game's).

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "gameplay/GameTime.h"

namespace game::testsupport {

/// A template that builds an empty object of that name.
inline engine::Prefab Plain(std::string name) {
    return engine::Prefab{std::move(name), [](engine::GameObject&) {}};
}

/// The z of each cell centre of a row, rearmost first.
template <class Row>
std::vector<float> CentresZ(const Row& row) {
    std::vector<float> out;
    for (const auto& cell : row) out.push_back(cell->centerPosition.z);
    return out;
}

template <class Row>
std::vector<int> Ids(const Row& row) {
    std::vector<int> out;
    for (const auto& cell : row) out.push_back(cell->id);
    return out;
}

/// Puts the run clock back to the state of a fresh process, then to `scale` when given.
inline void ResetRunClock(float scale = -1.f) {
    GameTime::timeScale = 0.f;
    GameTime::deltaTime = 0.f;
    if (scale >= 0.f) GameTime::SetGameplaySpeed(scale);
}

}  // namespace game::testsupport
