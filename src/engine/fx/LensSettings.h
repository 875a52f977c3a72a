#pragma once
// What a virtual camera asks of the real camera's lens.

namespace engine {

struct LensSettings {
    /// Vertical field of view in degrees.
    float fieldOfView = 60.f;
    /// Roll about the view axis in degrees. Positive rolls the camera counter-clockwise as seen
    /// from behind it (its right side rises), so the picture turns clockwise.
    float dutch = 0.f;
};

}  // namespace engine
