/*
 * Passes the timeline calls on to the sequence core behind the handle and returns the handle for
 * chaining. An empty handle ignores them.
 */
#include "engine/fx/TweenSequence.h"

#include "engine/fx/internal/TweenCore.h"

namespace engine {

namespace {
detail::SequenceCore* AsSequence(const std::shared_ptr<detail::TweenCore>& core) {
    // The cast is unchecked. It holds because the constructor taking a core is private and
    // Tweens::Sequence passes it a SequenceCore.
    return static_cast<detail::SequenceCore*>(core.get());
}
}  // namespace

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (core_) AsSequence(core_)->Append(tween.core_);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (core_) AsSequence(core_)->Join(tween.core_);
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const Tween& tween) {
    if (core_) AsSequence(core_)->Insert(seconds, tween.core_);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (core_) AsSequence(core_)->AppendInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    // The end is read now, so later appends do not move the call: after a 1 s interval and a 0.5 s
    // tween it sits at 1.5 s.
    if (core_) AsSequence(core_)->InsertCallback(AsSequence(core_)->end(), std::move(fn));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> fn) {
    if (core_) AsSequence(core_)->InsertCallback(seconds, std::move(fn));
    return *this;
}

}  // namespace engine
