#pragma once
// An arrow on the screen edge pointing towards the rival ship while the rival is off screen or
// behind the camera. The arrow is positioned in screen pixels, so it sits on an overlay canvas
// whose units are pixels.
//
// When it first becomes active it takes the scene's main camera and the rival: the first
// NonPlayableSpaceship of the loaded scenes. Neither is looked up again; the rival respawns as
// the same object. With no rival or no camera at start the indicator does nothing for the scene.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

class NonPlayableSpaceship;

class AIShipIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> arrowRect;
    /// Pixels kept between the arrow's position and each screen edge.
    float edgePadding = 50.f;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<NonPlayableSpaceship> aiShip;

    /// Where the arrow goes and how it turns, for a rival projected to screen point `p`
    /// (pixels, z = depth) on a screen of w x h pixels.
    struct Placement {
        bool visible = false;
        /// Screen pixels, origin bottom-left.
        glm::vec3 position{0.f};
        /// Degrees about z.
        float angle = 0.f;
    };
    static Placement Place(const glm::vec3& p, float w, float h, float edgePadding);

    void Start() override;
    void Update() override;
};

}  // namespace game
