#pragma once
// Easing curves for tweens: each maps the linear progress t in [0, 1] to the eased progress,
// with 0 -> 0 and 1 -> 1 exactly. Every curve here is monotonic, so an eased tween never runs
// backwards and a sequence's callbacks fire in order even under an ease.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
};

/// The eased progress for `t`; t is clamped to [0, 1] first (NaN counts as 0).
float ApplyEase(Ease ease, float t);

}  // namespace engine
