/*
 * Turns linear progress into eased progress, pinned to exactly 0 and 1 at the ends.
 */
#include "engine/fx/Ease.h"

#include <cmath>

namespace engine {

float ApplyEase(Ease ease, float t) {
    // Written as a negated comparison so that NaN also gives 0.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float kHalfPi = 1.57079632679489661923f;
    constexpr float kPi = 3.14159265358979323846f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            // Two mirrored halves meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 1.f - t;
            // The second half mirrors the first: t = 0.25 gives 0.0625, t = 0.75 gives 0.9375.
            return 1.f - 4.f * u * u * u;
        }
        case Ease::InSine:
            return 1.f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.f - std::cos(t * kPi));
    }
    // A value outside the enumerators eases linearly.
    return t;
}

}  // namespace engine
