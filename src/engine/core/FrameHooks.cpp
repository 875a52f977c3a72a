/*
 * Keeps the callbacks of all phases in one list and filters it by phase on each run.
 */
#include "engine/core/FrameHooks.h"

namespace engine {

int FrameHooks::Add(FramePhase phase, std::function<void()> fn) {
    const int id = nextId_++;
    hooks_.push_back({id, phase, std::move(fn), false});
    return id;
}

void FrameHooks::Remove(int id) {
    for (auto& h : hooks_)
        if (h.id == id) h.removed = true;
}

void FrameHooks::Run(FramePhase phase) {
    // The size is read again each turn because a hook may append, which would invalidate deque
    // iterators.
    for (size_t i = 0; i < hooks_.size(); ++i) {
        Hook& hook = hooks_[i];
        if (hook.phase != phase || hook.removed || !hook.fn) continue;
        hook.fn();
    }
}

void FrameHooks::Clear() {
    hooks_.clear();
}

}  // namespace engine
