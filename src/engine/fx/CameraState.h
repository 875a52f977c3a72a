#pragma once
// Where a virtual camera wants the real camera, and with which lens.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/fx/LensSettings.h"

namespace engine {

struct CameraState {
    glm::vec3 position{0.f};
    /// The final orientation: aim, Dutch roll and noise included.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    LensSettings lens;
};

}  // namespace engine
