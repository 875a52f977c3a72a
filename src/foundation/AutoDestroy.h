#pragma once
// Removes its object `destroyTime` seconds (scaled time) after the object first starts.

#include "engine/core/Component.h"

namespace game {

class AutoDestroy : public engine::Behaviour {
public:
    float destroyTime = 0.f;

    void Start() override;
};

}  // namespace game
