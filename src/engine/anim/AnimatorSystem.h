#pragma once
// The per-app animator service: evaluates every animator once per frame, in creation order, in
// the Animators phase of the frame (after every Update, routine and timed call).

#include <cstddef>
#include <vector>

#include "engine/core/App.h"

namespace engine {

class Animator;

class AnimatorSystem : public Service {
public:
    AnimatorSystem();
    ~AnimatorSystem() override;

    /// One evaluation of every animator (the app runs it once per frame).
    void EvaluateAll();

    /// Animators that exist (enabled or not).
    size_t animatorCount() const { return live_; }

    // ---- Called by Animator as it is created and destroyed.
    void Register(Animator& animator);
    void Unregister(Animator& animator);

private:
    std::vector<Animator*> animators_;
    size_t live_ = 0;
    bool dirty_ = false;
    bool running_ = false;
    int hookId_ = 0;
};

}  // namespace engine
