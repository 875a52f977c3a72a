#pragma once
// A handle to a tween: a value driven from where it is to an end over a duration, a punch, a
// delayed call, or a sequence of those (see Tweens.h for making them). Handles are cheap to
// copy; every copy refers to the same tween, and a handle stays readable after its tween has
// ended or been killed.
//
//   Tween t = Tweens::To(getter, setter, 1.f, 0.5f).SetEase(Ease::InOutSine).SetTarget(image);
//   t.OnComplete([this] { Next(); });
//   co_await t;   // in a routine: resumes once the tween has completed or was killed
//
// A tween plays by itself from the frame after it was made, advanced once per frame in the
// Tweens phase (after every Update, routine and timed call, before LateUpdate), on scaled time
// unless SetUpdate(true). Configure it in the frame it is made: settings changed after it has
// started may not take effect.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/fx/Ease.h"
#include "engine/fx/TweenTarget.h"

namespace engine {

namespace detail {
class TweenCore;
}

class Tween {
public:
    /// An empty handle: every operation does nothing and it reads as ended.
    Tween() = default;

    /// The easing of the value over time. Tweens default to Ease::OutQuad, punches and sequences
    /// to Ease::Linear.
    Tween& SetEase(Ease ease);
    /// Seconds to wait, on the tween's own clock, before it starts (and takes its start value).
    Tween& SetDelay(float seconds);
    /// true: advance on unscaled (real) time, so the tween runs while the time scale is 0;
    /// false (the default): on scaled time. Ignored for a tween nested in a sequence, which
    /// follows the sequence's clock.
    Tween& SetUpdate(bool unscaledTime);
    /// The key Tweens::Kill(target) finds this tween by. An engine object given here also links
    /// the tween to it (see SetLink).
    Tween& SetTarget(const TweenTarget& target);
    /// A text key for Tweens::Kill("id").
    Tween& SetId(std::string id);
    /// Kills the tween silently (no callbacks) once `object` has been destroyed; a tween may be
    /// linked to several objects (say the image it fades and the component whose callback runs
    /// at its end).
    Tween& SetLink(const Object& object);
    /// Called once, when the delay is over and the tween takes its start value.
    Tween& OnStart(std::function<void()> fn);
    /// Called after each step that changed the value, the last one included.
    Tween& OnUpdate(std::function<void()> fn);
    /// Called once, after the end value was set. Not called when the tween is killed.
    Tween& OnComplete(std::function<void()> fn);

    /// Stops the tween where it is (complete = false) or jumps to its end first, running
    /// OnComplete (complete = true).
    void Kill(bool complete = false);
    /// Jumps to the end: the end value, then OnComplete.
    void Complete() { Kill(true); }
    /// Holds a top-level tween where it is until Play.
    void Pause();
    void Play();

    /// Not yet completed and not killed.
    bool IsActive() const;
    bool IsComplete() const;
    /// Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    /// Seconds of its clock since the tween started advancing, the delay included.
    float Elapsed() const;
    /// The length in seconds, with or without the delay.
    float Duration(bool includeDelay = false) const;
    explicit operator bool() const { return static_cast<bool>(core_); }

    // ---- Awaiting in a routine: resumes in the routine phase of the frame after the one in
    // which the tween completed or was killed (or at once when it has already ended).
    bool await_ready() const noexcept { return !IsActive(); }
    bool await_suspend(Routine::Handle waiter) noexcept;
    void await_resume() const noexcept {}
    /// The same wait, spelled out: `co_await tween.WaitForCompletion();`.
    Tween WaitForCompletion() const { return *this; }

    friend bool operator==(const Tween& a, const Tween& b) { return a.core_ == b.core_; }

protected:
    friend class Tweens;
    friend class TweenSequence;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace engine
