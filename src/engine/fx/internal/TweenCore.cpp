/*
 * Advances tweens by absolute time on their own clock. Goto is the single path forward: it waits
 * out the delay, takes start values once, applies eased progress and, at the end, writes the final
 * value before the callbacks run. A sequence reuses that path by passing its local time on to each
 * nested tween's Goto. Functions are dropped once a tween completes or is killed, but not before a
 * running Goto has returned.
 */
#include "engine/fx/internal/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"

namespace engine::detail {

namespace {
// Frame deltas are floats summed in double; without a little slack a 0.5 s tween at 60 frames
// per second could end one frame late on rounding alone.
constexpr double kEndSlack = 1e-6;
}  // namespace

// ---------------------------------------------------------------- TweenCore

void TweenCore::Goto(double p) {
    // A callback that calls Goto or Complete on its own tween lands here and is ignored, so steps
    // never nest.
    if (!active() || inGoto_) return;
    inGoto_ = true;
    // The clock never runs backwards; an earlier `p` only applies the current position again.
    position = std::max(position, p);
    if (position >= static_cast<double>(delay)) {
        if (!begun) {
            begun = true;
            Begin();
            if (onStart && active()) {
                // The copy keeps the running function alive even if it assigns a new onStart to
                // this tween.
                auto fn = onStart;
                fn();
            }
        }
        // A zero length always takes the finishing branch below, so the division by `length` never
        // sees zero. The slack also ends a 0.5 s tween at 0.4999995.
        const double local = position - static_cast<double>(delay);
        const double length = Duration();
        if (!active()) {
            // A callback killed it.
        } else if (local >= length - kEndSlack) {
            Finish();
            // Finish runs setters or nested callbacks, which may have killed this tween; then
            // neither onUpdate nor onComplete follows.
            if (active()) {
                // Set before the callbacks, so they see an inactive tween and a Kill from onUpdate
                // no longer holds back onComplete.
                completed = true;
                if (onUpdate) {
                    auto fn = onUpdate;
                    fn();
                }
                auto fn = std::move(onComplete);
                onComplete = nullptr;
                releasePending_ = true;
                if (fn) fn();
            }
        } else {
            Apply(ApplyEase(ease, static_cast<float>(local / length)));
            if (onUpdate && active()) {
                auto fn = onUpdate;
                fn();
            }
        }
    }
    inGoto_ = false;
    if (releasePending_ || !active()) Release();
}

void TweenCore::Kill() {
    if (!active()) return;
    killed = true;
    Release();
}

void TweenCore::Release() {
    // During Goto the release is only noted, because clearing now could destroy the very function
    // that is executing. Goto does it on its way out.
    if (inGoto_) {
        releasePending_ = true;
        return;
    }
    releasePending_ = false;
    ReleaseFunctions();
}

void TweenCore::ReleaseFunctions() {
    onStart = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
}

bool TweenCore::Matches(const TweenTarget& key) const {
    if (key.ptr) return target == key.ptr;
    // An empty key matches nothing; otherwise it would catch every tween without an id.
    return !key.id.empty() && id == key.id;
}

bool TweenCore::AnyLinkDead() const {
    for (const auto& l : links)
        if (l && !l->alive) return true;
    return false;
}

int TweenCore::KillMatching(const TweenTarget& key, bool complete) {
    if (!active() || !Matches(key)) return 0;
    if (complete)
        Complete();
    else
        Kill();
    return 1;
}

bool TweenCore::AnyMatching(const TweenTarget& key) const {
    return active() && Matches(key);
}

// ---------------------------------------------------------------- PunchTweenCore

PunchTweenCore::PunchTweenCore(std::function<glm::vec3()> getter,
                               std::function<void(glm::vec3)> setter, glm::vec3 punch,
                               float duration, int vibrato, float elasticity)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      duration_(duration),
      // Vibrato counts full swings per second; even a short punch swings out once.
      oscillations_(std::max(0.5f, static_cast<float>(std::max(0, vibrato)) * duration)),
      elasticity_(std::clamp(std::isnan(elasticity) ? 1.f : elasticity, 0.f, 1.f)) {
    // Shape works in linear time, so the default OutQuad would bend both the swing rhythm and the
    // fading.
    ease = Ease::Linear;
}

// With 2.5 oscillations (vibrato 10 over 0.25 s) and elasticity 0.5, u = 0.1 is the first peak,
// 0.9 * 1 = 0.9, and u = 0.3 the first swing back, 0.7 * -0.5 = -0.35.
float PunchTweenCore::Shape(float u, float oscillations, float elasticity) {
    constexpr float kTwoPi = 6.28318530717958647692f;
    const float wave = std::sin(kTwoPi * oscillations * u);
    // The swing back past the base is scaled by the elasticity; the envelope falls linearly to
    // zero, so the last instant is the base itself.
    return (1.f - u) * (wave < 0.f ? wave * elasticity : wave);
}

void PunchTweenCore::Begin() {
    base_ = getter_ ? getter_() : glm::vec3(0.f);
}

void PunchTweenCore::Apply(float eased) {
    if (setter_) setter_(base_ + punch_ * Shape(eased, oscillations_, elasticity_));
}

void PunchTweenCore::Finish() {
    if (setter_) setter_(base_);
}

void PunchTweenCore::ReleaseFunctions() {
    TweenCore::ReleaseFunctions();
    getter_ = nullptr;
    setter_ = nullptr;
}

// ---------------------------------------------------------------- SequenceCore

bool SequenceCore::Editable() const {
    // The position test also covers a sequence still waiting out its own delay, when `begun` is
    // not yet set.
    if (begun || position > 0.0 || !active()) {
        log::Error("Tween sequence: items can only be added before the sequence starts playing");
        return false;
    }
    // The parent has already counted this sequence's length, so growing it now would go unnoticed
    // there.
    if (nested) {
        log::Error("Tween sequence: fill a sequence before nesting it in another");
        return false;
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!Editable()) return false;
    if (!tween) {
        log::Error("Tween sequence: an empty tween handle cannot be added");
        return false;
    }
    if (!tween->active() || tween->begun || tween->position > 0.0) {
        log::Error("Tween sequence: a tween that already played or was killed cannot be added");
        return false;
    }
    if (tween->nested) {
        log::Error("Tween sequence: the tween is already part of a sequence");
        return false;
    }
    // A cycle would make the recursive searches endless and let the shared pointers keep each
    // other alive.
    if (tween->Contains(this)) {
        log::Error("Tween sequence: a sequence cannot contain itself");
        return false;
    }
    tween->nested = true;
    at = std::max(0.0, at);
    items_.push_back({at, tween, nullptr});
    // The tween's delay and length are read at this moment only. Placed at 1 s with delay 0.5 and
    // length 2, it stretches the sequence to at least 3.5 s.
    duration_ = std::max(duration_, at + tween->TotalDuration());
    return true;
}

void SequenceCore::InsertCallback(double at, std::function<void()> fn) {
    if (!Editable() || !fn) return;
    at = std::max(0.0, at);
    items_.push_back({at, nullptr, std::move(fn)});
    duration_ = std::max(duration_, at);
}

void SequenceCore::AppendInterval(double seconds) {
    if (!Editable()) return;
    // A gap is no item, just a later end where the next Append starts.
    if (seconds > 0.0) duration_ += seconds;
}

// Items run in the order they were added, not by their time, which matters when one step passes
// several. At 1.5 s an item placed at 1 s receives 0.5 s. The loop stops as soon as a callback
// kills the sequence.
void SequenceCore::Advance(double at) {
    for (size_t i = 0; i < items_.size() && active(); ++i) {
        Item& item = items_[i];
        if (at + kEndSlack < item.at) continue;
        if (item.tween) {
            auto child = item.tween;
            if (child->active()) child->Goto(at - item.at);
        } else if (!item.fired) {
            // Marked first, since every later step passes this item again and must not repeat the
            // call.
            item.fired = true;
            auto fn = item.callback;
            if (fn) fn();
        }
    }
}

bool SequenceCore::AnyLinkDead() const {
    if (TweenCore::AnyLinkDead()) return true;
    for (const auto& item : items_)
        if (item.tween && item.tween->AnyLinkDead()) return true;
    return false;
}

int SequenceCore::KillMatching(const TweenTarget& key, bool complete) {
    if (!active()) return 0;
    // A matching sequence counts as one, whatever it holds; its unfinished children are killed
    // when it releases its functions.
    if (Matches(key)) return TweenCore::KillMatching(key, complete);
    int n = 0;
    for (size_t i = 0; i < items_.size(); ++i)
        if (auto child = items_[i].tween) n += child->KillMatching(key, complete);
    return n;
}

bool SequenceCore::AnyMatching(const TweenTarget& key) const {
    if (!active()) return false;
    if (Matches(key)) return true;
    for (const auto& item : items_)
        if (item.tween && item.tween->AnyMatching(key)) return true;
    return false;
}

bool SequenceCore::Contains(const TweenCore* other) const {
    if (other == this) return true;
    for (const auto& item : items_)
        if (item.tween && item.tween->Contains(other)) return true;
    return false;
}

void SequenceCore::ReleaseFunctions() {
    TweenCore::ReleaseFunctions();
    for (auto& item : items_) {
        item.callback = nullptr;
        // Children that already completed ignore this, so only unfinished ones are stopped,
        // without their onComplete.
        if (item.tween) item.tween->Kill();
    }
}

}  // namespace engine::detail
