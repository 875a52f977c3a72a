/*
 * Keeps a shared list of tweens and moves each top-level one forward once per frame. Add stamps a
 * tween with its frame, Update advances those from earlier frames, and Compact then drops what has
 * ended or been nested. Kill and KillAll end tweens without removing them, so the list can hold
 * ended entries until the next Update.
 */
#include "engine/fx/TweenRunner.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/fx/internal/TweenCore.h"

namespace engine {

TweenRunner::TweenRunner() {
    tweens_.reserve(64);
    hook_ = App::Current().AddHook(FramePhase::Tweens, [this] { Update(); });
}

TweenRunner::~TweenRunner() {
    // The hook captures this, so it must not outlive the runner; the check covers an app that is
    // already gone.
    if (App::Exists()) App::Current().RemoveHook(hook_);
    // Callbacks may hold handles to their own tweens; dropping them breaks those cycles.
    for (auto& t : tweens_) t->Kill();
}

void TweenRunner::Add(std::shared_ptr<detail::TweenCore> tween) {
    tween->createdFrame = Time::frameCount;
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Update() {
    // Callbacks may add tweens while this runs: index, and hold each tween while it plays.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // A copy, not a reference: a callback that adds a tween can reallocate the list.
        std::shared_ptr<detail::TweenCore> t = tweens_[i];
        if (!t->active() || t->nested) continue;
        // The loop also reaches tweens added by callbacks during this pass; one stamped with frame
        // 10 first moves in frame 11.
        if (t->createdFrame == Time::frameCount) continue;
        // Tested before pause and before advancing, so a paused tween also dies with its object
        // and no setter runs on a destroyed one.
        if (t->AnyLinkDead()) {
            t->Kill();
            continue;
        }
        if (t->paused) continue;
        const double delta = t->unscaled ? Time::unscaledDeltaTime : Time::deltaTime;
        t->Goto(t->position + delta);
    }
    // Erasing inside the loop would shift the indices, so it waits until the end.
    Compact();
}

void TweenRunner::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<detail::TweenCore>& t) {
                                     return !t->active() || t->nested;
                                 }),
                  tweens_.end());
}

int TweenRunner::Kill(const TweenTarget& target, bool complete) {
    if (!target.ptr && target.id.empty()) return 0;
    int n = 0;
    // Completing runs callbacks, which may add tweens: walk a snapshot.
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->nested) n += t->KillMatching(target, complete);
    return n;
}

// Tweens added by completion callbacks are not in the snapshot and survive. Activity is tested at
// each one's turn, so a tween ended by an earlier callback is not counted.
int TweenRunner::KillAll(bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot) {
        if (!t->active() || t->nested) continue;
        ++n;
        if (complete)
            t->Complete();
        else
            t->Kill();
    }
    return n;
}

bool TweenRunner::IsTweening(const TweenTarget& target) const {
    if (!target.ptr && target.id.empty()) return false;
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->nested && t->AnyMatching(target); });
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const auto& t) { return t->active() && !t->nested; }));
}

}  // namespace engine
