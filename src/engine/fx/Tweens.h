#pragma once
// Making and stopping tweens. Every tween made here plays by itself from the next frame (see
// Tween.h for the timing and the settings).
//
//   Tweens::To([&] { return img.alpha; }, [&](float a) { img.alpha = a; }, 0.f, 0.5f)
//       .SetTarget(img);                            // killed silently if img is destroyed
//   Tweens::PunchScale(ring.transform(), {1, 1, 1}, 0.25f, 10, 1.f);
//   Tweens::DelayedCall(2.f, [this] { Next(); }).SetLink(*this);
//   Tweens::Kill(img);
//
// A getter/setter tween holds its functions until it ends: whatever they capture must outlive
// the tween, or be an engine object the tween is linked to (SetTarget/SetLink), whose death
// kills the tween before its functions could run again.

#include <functional>

#include <glm/glm.hpp>

#include "engine/fx/Tween.h"
#include "engine/fx/TweenSequence.h"
#include "engine/fx/TweenTarget.h"

namespace engine {

class Transform;

class Tweens {
public:
    /// Drives a value from what `getter` returns when the tween starts to `end` over
    /// `duration` seconds, writing it through `setter`; the last step writes `end` exactly.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                    glm::vec2 end, float duration);
    static Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                    glm::vec3 end, float duration);
    static Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                    glm::vec4 end, float duration);

    /// Shakes a value around its base (read when the tween starts): it first swings towards
    /// base + punch, then back and forth with an amplitude falling linearly to zero, and ends on
    /// the base exactly. `vibrato`: full swings per second (at least half a swing in all);
    /// `elasticity` in [0, 1]: how far each swing goes past the base on the way back (0: never
    /// past it, 1: as far as on the way out).
    static Tween Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                       glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
    /// Punch of the transform's local scale; the transform is the tween's target.
    static Tween PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.f);
    /// Punch of the transform's local position; the transform is the tween's target.
    static Tween PunchPosition(Transform& transform, glm::vec3 punch, float duration,
                               int vibrato = 10, float elasticity = 1.f);

    /// Calls `fn` once after `seconds` (scaled time unless SetUpdate(true)); killing the
    /// returned tween cancels the call.
    static Tween DelayedCall(float seconds, std::function<void()> fn);

    /// An empty sequence to fill with Append, AppendInterval, AppendCallback...
    static TweenSequence Sequence();

    /// Kills every tween whose target (or id) is `target`, the ones nested in sequences
    /// included (their sequence carries on without them). complete = true jumps each to its
    /// end first, with its OnComplete. Returns how many were stopped.
    static int Kill(const TweenTarget& target, bool complete = false);
    static int Complete(const TweenTarget& target) { return Kill(target, true); }
    static int KillAll(bool complete = false);
    static bool IsTweening(const TweenTarget& target);
    /// Playing top-level tweens (a sequence counts once).
    static int ActiveCount();
};

}  // namespace engine
