#pragma once
// Sits on obstacle-chunk templates: the points where the chunk layer places one obstacle each.
// Their world positions are read right after the chunk has been placed, so points inside the
// chunk's hierarchy follow its position, scale and rotation.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ObstacleSpawnPoints : public engine::Component {
public:
    /// Where obstacles go; must be set on every chunk that carries the component.
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    /// Radius of the editor marker at each point (kept for tools; nothing draws).
    float gizmoSphereRadius = 5.f;
    /// Optional floor shown in the editor as a guide.
    engine::Ref<engine::Transform> debugFloor;
};

}  // namespace game
