/*
 * Forwards each call on a handle to the core it shares with its copies and with the runner. Every
 * method allows for an empty core_, which makes a default handle harmless to use, and the setters
 * return the same handle for chaining. Nothing here advances a tween; the runner does that and
 * reads the fields set here.
 */
#include "engine/fx/Tween.h"

#include "engine/fx/internal/TweenCore.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays both fail the comparison and become 0.
    if (core_) core_->delay = seconds > 0.f ? seconds : 0.f;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

// Merges rather than replaces: only the parts present in `target` are written. A second engine
// object takes over as the key, but the first one's link stays, so the death of either ends the
// tween.
Tween& Tween::SetTarget(const TweenTarget& target) {
    if (!core_) return *this;
    if (target.ptr) core_->target = target.ptr;
    if (!target.id.empty()) core_->id = target.id;
    if (target.life) core_->links.push_back(target.life);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}

Tween& Tween::SetLink(const Object& object) {
    if (core_) core_->links.push_back(object.lifeline());
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // Replaces an earlier callback. An ended tween refuses one, since a callback holding a handle
    // to its own tween would form an ownership cycle.
    if (core_ && core_->active()) core_->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_ && core_->active()) core_->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_ && core_->active()) core_->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_) return;
    if (complete)
        core_->Complete();
    else
        core_->Kill();
}

void Tween::Pause() {
    if (core_) core_->paused = true;
}

void Tween::Play() {
    if (core_) core_->paused = false;
}

bool Tween::IsActive() const {
    return core_ && core_->active();
}
bool Tween::IsComplete() const {
    return core_ && core_->completed;
}
bool Tween::IsPlaying() const {
    return core_ && core_->active() && !core_->paused;
}
float Tween::Elapsed() const {
    return core_ ? static_cast<float>(core_->position) : 0.f;
}

float Tween::Duration(bool includeDelay) const {
    if (!core_) return 0.f;
    return static_cast<float>(includeDelay ? core_->TotalDuration() : core_->Duration());
}

bool Tween::await_suspend(Routine::Handle waiter) noexcept {
    // Captures the core, not the handle, so the condition holds up if the handle is reassigned or
    // destroyed during the wait.
    WaitUntil wait([core = core_] { return !core || !core->active(); });
    return wait.await_suspend(waiter);
}

}  // namespace engine
