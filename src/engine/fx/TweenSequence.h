#pragma once
// A timeline of tweens, pauses and callbacks that plays as one tween:
//
//   Tweens::Sequence()
//       .AppendInterval(1.f)
//       .Append(Tweens::To(getAlpha, setAlpha, 1.f, 0.5f))
//       .AppendCallback([] { log::Info("shown"); })
//       .OnComplete([this] { Next(); });
//
// Fill a sequence in the frame it is made: once it has started playing (or has been nested in
// another sequence) adding to it is refused and logged. A nested tween is owned by its sequence:
// it follows the sequence's clock and its own SetUpdate and Pause are ignored; its delay counts
// as part of its length on the timeline. When an object a nested tween is linked to dies, the
// whole sequence is killed silently.

#include <functional>

#include "engine/fx/Tween.h"

namespace engine {

class TweenSequence : public Tween {
public:
    /// An empty handle; make sequences with Tweens::Sequence().
    TweenSequence() = default;

    /// Adds `tween` at the end of the timeline.
    TweenSequence& Append(const Tween& tween);
    /// Adds `tween` to play alongside the previously appended (or joined) one, from its start.
    TweenSequence& Join(const Tween& tween);
    /// Adds `tween` at `seconds` from the start of the timeline.
    TweenSequence& Insert(float seconds, const Tween& tween);
    /// Lengthens the timeline by `seconds` of nothing.
    TweenSequence& AppendInterval(float seconds);
    /// Adds a call at the current end of the timeline.
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float seconds, std::function<void()> fn);

    // The Tween settings, returning the sequence so that a chain can go on with Append.
    TweenSequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    TweenSequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    TweenSequence& SetUpdate(bool unscaledTime) { return Self(Tween::SetUpdate(unscaledTime)); }
    TweenSequence& SetTarget(const TweenTarget& target) { return Self(Tween::SetTarget(target)); }
    TweenSequence& SetId(std::string id) { return Self(Tween::SetId(std::move(id))); }
    TweenSequence& SetLink(const Object& object) { return Self(Tween::SetLink(object)); }
    TweenSequence& OnStart(std::function<void()> fn) { return Self(Tween::OnStart(std::move(fn))); }
    TweenSequence& OnUpdate(std::function<void()> fn) {
        return Self(Tween::OnUpdate(std::move(fn)));
    }
    TweenSequence& OnComplete(std::function<void()> fn) {
        return Self(Tween::OnComplete(std::move(fn)));
    }

private:
    friend class Tweens;
    explicit TweenSequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    TweenSequence& Self(Tween&) { return *this; }
};

}  // namespace engine
