#pragma once
// Engine modules' calls at fixed points of every frame (the physics pass after each fixed step,
// the network poll, the animators, the renderer, ...), run in the order they were added.

#include <deque>
#include <functional>

namespace engine {

/// Where in the frame a hook runs (App.h lists the whole frame in order).
enum class FramePhase {
    Input,
    Network,
    AfterFixedStep,
    Animators,
    Tweens,
    AfterLateUpdate,
    Render,
    EndOfFrame,
};

class FrameHooks {
public:
    /// Adds `fn` to the phase, after the hooks already there; returns the id for Remove.
    int Add(FramePhase phase, std::function<void()> fn);
    /// Stops the hook from running; safe inside any hook, including itself.
    void Remove(int id);
    /// Runs the live hooks of one phase, in order; hooks added meanwhile run in the same pass.
    void Run(FramePhase phase);
    /// Drops every hook (the app's end).
    void Clear();

private:
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    // A deque keeps every hook in place while one runs, even when that hook creates a service
    // that adds hooks of its own; removed hooks are only flagged, never destroyed mid-call.
    std::deque<Hook> hooks_;
    int nextId_ = 1;
};

}  // namespace engine
