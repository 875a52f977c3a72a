#pragma once
// The per-app service that owns the playing top-level tweens and advances them once per frame
// in FramePhase::Tweens. Game code uses the Tweens facade instead.

#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/fx/TweenTarget.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenRunner : public Service {
public:
    TweenRunner();
    ~TweenRunner() override;

    void Add(std::shared_ptr<detail::TweenCore> tween);
    /// One frame: kills tweens whose linked objects died, then advances the others by their
    /// clock's delta. Tweens made during this frame wait for the next.
    void Update();

    int Kill(const TweenTarget& target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const TweenTarget& target) const;
    /// Top-level tweens (sequences count once) that have not ended.
    int ActiveCount() const;

private:
    void Compact();
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
    int hook_ = 0;
};

}  // namespace engine
