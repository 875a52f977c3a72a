/*
 * Holds plain pointers to animators, which register on construction and unregister on destruction.
 * Unregister only empties the slot, so indices stay steady during a pass; the next EvaluateAll
 * closes the gaps first.
 */
#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"

namespace engine {

AnimatorSystem::AnimatorSystem() {
    hookId_ = App::Current().AddHook(FramePhase::Animators, [this] { EvaluateAll(); });
}

AnimatorSystem::~AnimatorSystem() {
    if (App::Exists()) App::Current().RemoveHook(hookId_);
}

void AnimatorSystem::Register(Animator& a) {
    a.slot_ = animators_.size();
    animators_.push_back(&a);
    ++live_;
}

void AnimatorSystem::Unregister(Animator& a) {
    if (a.slot_ >= animators_.size() || animators_[a.slot_] != &a) return;
    animators_[a.slot_] = nullptr;
    a.slot_ = SIZE_MAX;
    --live_;
    dirty_ = true;
}

void AnimatorSystem::EvaluateAll() {
    if (running_) return;
    if (dirty_) {
        size_t w = 0;
        // Closes gaps in order: [A, null, C] becomes [A, C], and C's slot_ drops from 2 to 1.
        for (Animator* a : animators_) {
            if (!a) continue;
            a->slot_ = w;
            animators_[w++] = a;
        }
        animators_.resize(w);
        dirty_ = false;
    }
    running_ = true;
    // Animators created during the pass have not started yet; they wait for the next frame.
    const size_t n = animators_.size();
    // Indexing stays valid if a callback registers an animator and the vector reallocates.
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Evaluate();
    running_ = false;
}

}  // namespace engine
