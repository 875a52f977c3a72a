#include "engine/fx/CameraNoise.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/util/Perlin.h"

namespace engine {

namespace {
// Each of the six channels reads its own row of the noise field, at a slightly different speed,
// so that the axes do not move in step. Rows sit off the integer lattice, where the noise is
// flat.
constexpr float kRows[6] = {3.31f, 11.73f, 23.17f, 37.91f, 51.37f, 67.71f};
constexpr float kSpeeds[6] = {1.00f, 1.13f, 0.87f, 0.93f, 1.07f, 1.21f};
}  // namespace

void CameraNoise::Advance(float deltaTime) {
    if (!(deltaTime > 0.f) || !std::isfinite(frequencyGain)) return;
    time_ += static_cast<double>(deltaTime) * static_cast<double>(frequencyGain);
}

float CameraNoise::Channel(int index) const {
    // The field repeats every 256 units: wrapping in double keeps the float argument precise.
    const float x = static_cast<float>(std::fmod(time_ * frequency * kSpeeds[index], 256.0));
    return Mathf::PerlinNoise(x + 0.5f * static_cast<float>(index), kRows[index]) * 2.f - 1.f;
}

glm::vec3 CameraNoise::PositionOffset() const {
    if (amplitudeGain == 0.f) return glm::vec3(0.f);
    return glm::vec3(Channel(0), Channel(1), Channel(2)) * positionAmplitude * amplitudeGain;
}

glm::quat CameraNoise::RotationOffset() const {
    if (amplitudeGain == 0.f) return glm::quat(1.f, 0.f, 0.f, 0.f);
    const glm::vec3 degrees =
        glm::vec3(Channel(3), Channel(4), Channel(5)) * rotationAmplitude * amplitudeGain;
    return QuatFromEuler(degrees);
}

}  // namespace engine
