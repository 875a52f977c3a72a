#pragma once
// Perlin jitter for a virtual camera, on the same object as the VirtualCamera: every frame the
// live camera is shaken by a smooth random offset of its position (along its own right, up and
// forward axes) and of its rotation (pitch, yaw, roll). The amplitudes below are the profile;
// amplitudeGain scales all of them (0: no jitter at all) and frequencyGain speeds the shaking
// up or slows it down. The noise runs on the camera brain's clock (scaled time by default), so it
// holds still while the game is paused.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class CameraNoise : public Behaviour {
public:
    float amplitudeGain = 1.f;
    float frequencyGain = 1.f;
    /// Largest position offset at gain 1, in world units along the camera's x, y, z.
    glm::vec3 positionAmplitude{0.f};
    /// Largest rotation offset at gain 1, in degrees about the camera's x, y, z.
    glm::vec3 rotationAmplitude{1.f, 1.f, 0.5f};
    /// Rough shakes per second at frequency gain 1.
    float frequency = 1.f;

    /// Moves the noise on by `deltaTime` seconds times the frequency gain.
    void Advance(float deltaTime);
    /// The current offsets (zero when the amplitude gain is 0).
    glm::vec3 PositionOffset() const;
    glm::quat RotationOffset() const;
    /// The noise clock, in seconds at frequency gain 1.
    double noiseTime() const { return time_; }

private:
    float Channel(int index) const;
    double time_ = 0.0;
};

}  // namespace engine
