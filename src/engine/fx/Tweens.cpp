/*
 * Builds tween cores, registers them with the current app's runner and returns handles to them.
 * The runner shares ownership, so a tween plays on even if the caller drops the handle. Settings
 * chained onto a new handle take effect in time because the runner does not advance a tween in the
 * frame it was added. The kill and query calls go straight to the runner.
 */
#include "engine/fx/Tweens.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/fx/TweenRunner.h"
#include "engine/fx/internal/TweenCore.h"

namespace engine {

namespace {

TweenRunner& Runner() {
    // Looked up on each call, not cached, so it follows whichever app is current.
    return App::Current().Service<TweenRunner>();
}

/// A tween core in pooled memory: punches and fades are made every few frames.
template <class Core, class... Args>
std::shared_ptr<Core> MakeCore(Args&&... args) {
    // allocate_shared places the core and its reference count in a single pool block.
    return std::allocate_shared<Core>(pool::Allocator<Core>{}, std::forward<Args>(args)...);
}

float Length(float seconds) {
    // Negative and NaN lengths become 0.
    return seconds > 0.f ? seconds : 0.f;
}

template <class T>
std::shared_ptr<detail::TweenCore> MakeValue(std::function<T()> getter,
                                             std::function<void(T)> setter, T end, float duration) {
    auto core = MakeCore<detail::ValueTweenCore<T>>(std::move(getter), std::move(setter), end,
                                                    Length(duration));
    Runner().Add(core);
    return core;
}

}  // namespace

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return Tween(MakeValue<float>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
                 glm::vec2 end, float duration) {
    return Tween(MakeValue<glm::vec2>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                 glm::vec3 end, float duration) {
    return Tween(MakeValue<glm::vec3>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                 glm::vec4 end, float duration) {
    return Tween(MakeValue<glm::vec4>(std::move(getter), std::move(setter), end, duration));
}

Tween Tweens::Punch(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                    glm::vec3 punch, float duration, int vibrato, float elasticity) {
    auto core = MakeCore<detail::PunchTweenCore>(std::move(getter), std::move(setter), punch,
                                                 Length(duration), vibrato, elasticity);
    Runner().Add(core);
    return Tween(core);
}

Tween Tweens::PunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                         float elasticity) {
    // The lambdas keep a raw pointer. SetTarget links the tween to the transform, so the runner
    // kills it before they could touch a destroyed one, and Tweens::Kill(transform) finds it.
    Transform* t = &transform;
    return Punch([t] { return t->localScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); }, punch,
                 duration, vibrato, elasticity)
        .SetTarget(transform);
}

Tween Tweens::PunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato,
                            float elasticity) {
    // Has the same target key as PunchScale, so killing by transform ends punches of both kinds.
    Transform* t = &transform;
    return Punch([t] { return t->localPosition(); }, [t](glm::vec3 v) { t->SetLocalPosition(v); },
                 punch, duration, vibrato, elasticity)
        .SetTarget(transform);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> fn) {
    auto core = MakeCore<detail::DelayTweenCore>(Length(seconds));
    core->ease = Ease::Linear;
    // The call is the tween's completion callback: Kill() cancels it, Kill(true) runs it early,
    // and setting OnComplete on the returned handle replaces it. Even with 0 seconds it waits for
    // the next frame.
    core->onComplete = std::move(fn);
    Runner().Add(core);
    return Tween(core);
}

TweenSequence Tweens::Sequence() {
    auto core = MakeCore<detail::SequenceCore>();
    core->ease = Ease::Linear;
    // Registered while still empty; the caller has the rest of this frame to fill it before the
    // runner first advances it.
    Runner().Add(core);
    return TweenSequence(core);
}

int Tweens::Kill(const TweenTarget& target, bool complete) {
    return Runner().Kill(target, complete);
}

int Tweens::KillAll(bool complete) {
    return Runner().KillAll(complete);
}

bool Tweens::IsTweening(const TweenTarget& target) {
    return Runner().IsTweening(target);
}

int Tweens::ActiveCount() {
    return Runner().ActiveCount();
}

}  // namespace engine
