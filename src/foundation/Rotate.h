#pragma once
// Spins a decorative object about its y axis at 100 degrees per second of scaled time.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace game {

class Rotate : public engine::Behaviour {
public:
    /// The object's Euler angles in degrees; y grows without wrapping.
    glm::vec3 angle{0.f};

    void Start() override;
    void Update() override;
};

}  // namespace game
