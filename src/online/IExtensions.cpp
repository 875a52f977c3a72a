#include "online/IExtensions.h"

#include <cmath>

namespace game {

float IExtensions::RoundOff(float mValue) {
    // nearbyint rounds halves to even under the default rounding mode.
    return std::nearbyint(mValue * 10.0f) / 10.0f;
}

glm::vec3 IExtensions::RoundOff(const glm::vec3& mValue) {
    return {RoundOff(mValue.x), RoundOff(mValue.y), RoundOff(mValue.z)};
}

}  // namespace game
