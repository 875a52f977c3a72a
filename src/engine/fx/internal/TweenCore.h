#pragma once
// The state behind a Tween handle. Game code never sees these classes: it holds Tween handles,
// which share ownership of a core with the runner (top-level tweens) or a sequence (nested ones).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/fx/Ease.h"
#include "engine/fx/TweenTarget.h"

namespace engine::detail {

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // ---- Settings (made before the tween first advances).
    Ease ease = Ease::OutQuad;
    float delay = 0.f;
    bool unscaled = false;
    const void* target = nullptr;
    std::string id;
    pool::PooledVector<std::shared_ptr<const Lifeline>> links;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // ---- State.
    /// Frame the tween was made in; it first advances in the frame after.
    int createdFrame = 0;
    /// Owned and advanced by a sequence, not by the runner.
    bool nested = false;
    bool paused = false;
    /// Past its delay: start values taken, onStart called.
    bool begun = false;
    bool completed = false;
    bool killed = false;
    /// Seconds of its clock since the tween first advanced, delay included.
    double position = 0.0;

    bool active() const { return !completed && !killed; }
    /// Length without the delay.
    virtual double Duration() const = 0;
    double TotalDuration() const { return static_cast<double>(delay) + Duration(); }

    /// Moves the tween forward to `p` seconds (delay included): applies the value, fires the
    /// callbacks that are due, and completes it at its end (the exact end value).
    void Goto(double p);
    /// Jumps to the end, with the end value and onComplete.
    void Complete() { Goto(TotalDuration()); }
    /// Stops the tween where it is; no further callback runs.
    void Kill();

    bool Matches(const TweenTarget& key) const;
    /// True when an object this tween (or a tween nested in it) animates or is linked to died.
    virtual bool AnyLinkDead() const;
    /// Kills (or completes) this tween when it matches, otherwise the matching tweens nested
    /// in it; returns how many.
    virtual int KillMatching(const TweenTarget& key, bool complete);
    virtual bool AnyMatching(const TweenTarget& key) const;
    virtual bool Contains(const TweenCore* other) const { return other == this; }

protected:
    /// Once, when the delay is over: take start values.
    virtual void Begin() {}
    /// Show the tween at eased progress `eased` (0 <= eased < 1 in time).
    virtual void Apply(float eased) = 0;
    /// Show the exact end.
    virtual void Finish() = 0;
    /// Drops every stored function (callbacks, getters, setters), so that a callback that
    /// holds its own handle does not keep the tween alive for ever.
    virtual void ReleaseFunctions();
    void Release();

private:
    bool inGoto_ = false;
    bool releasePending_ = false;
};

/// A value between a start (read when the tween begins) and an end.
template <class T>
class ValueTweenCore final : public TweenCore {
public:
    ValueTweenCore(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}

    double Duration() const override { return duration_; }

protected:
    void Begin() override { start_ = getter_ ? getter_() : end_; }
    void Apply(float eased) override {
        if (setter_) setter_(start_ + (end_ - start_) * eased);
    }
    void Finish() override {
        if (setter_) setter_(end_);
    }
    void ReleaseFunctions() override {
        TweenCore::ReleaseFunctions();
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T end_;
    T start_{};
    double duration_;
};

/// A decaying oscillation around the value read when the tween begins, ending on it exactly.
class PunchTweenCore final : public TweenCore {
public:
    PunchTweenCore(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
                   glm::vec3 punch, float duration, int vibrato, float elasticity);

    double Duration() const override { return duration_; }
    /// The offset from the base, as a multiple of the punch, at linear progress u.
    static float Shape(float u, float oscillations, float elasticity);

protected:
    void Begin() override;
    void Apply(float eased) override;
    void Finish() override;
    void ReleaseFunctions() override;

private:
    std::function<glm::vec3()> getter_;
    std::function<void(glm::vec3)> setter_;
    glm::vec3 punch_;
    glm::vec3 base_{0.f};
    double duration_;
    float oscillations_;
    float elasticity_;
};

/// Does nothing for its length; used by delayed calls (the call is its onComplete).
class DelayTweenCore final : public TweenCore {
public:
    explicit DelayTweenCore(float seconds) : duration_(seconds) {}
    double Duration() const override { return duration_; }

protected:
    void Apply(float) override {}
    void Finish() override {}

private:
    double duration_;
};

/// Tweens and callbacks placed on one timeline.
class SequenceCore final : public TweenCore {
public:
    struct Item {
        double at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    double Duration() const override { return duration_; }
    bool AnyLinkDead() const override;
    int KillMatching(const TweenTarget& key, bool complete) override;
    bool AnyMatching(const TweenTarget& key) const override;
    bool Contains(const TweenCore* other) const override;

    /// Places a tween at `at` seconds; false (and logged) when it cannot be nested here.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(double at, std::function<void()> fn);
    void Append(const std::shared_ptr<TweenCore>& tween) {
        if (Insert(duration_, tween)) lastStart_ = items_.back().at;
    }
    void Join(const std::shared_ptr<TweenCore>& tween) { Insert(lastStart_, tween); }
    void AppendInterval(double seconds);
    double end() const { return duration_; }

protected:
    void Apply(float eased) override { Advance(static_cast<double>(eased) * duration_); }
    void Finish() override { Advance(duration_); }
    void ReleaseFunctions() override;

private:
    bool Editable() const;
    void Advance(double at);
    std::vector<Item> items_;
    double duration_ = 0.0;
    double lastStart_ = 0.0;
};

}  // namespace engine::detail
