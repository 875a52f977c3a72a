#pragma once
// Code attached to a state of an Animator. The animator calls these as it enters the state,
// once per evaluation (each frame, after every Update) while it stays in it, and as it leaves.

namespace engine {

class Animator;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    /// The state has just become current (after the previous state's OnStateExit).
    virtual void OnStateEnter(Animator& animator) { (void)animator; }
    /// Once per evaluation while the state is current, never in the evaluation that entered it.
    virtual void OnStateUpdate(Animator& animator) { (void)animator; }
    /// The state is being left for another one (or for itself, through Play).
    virtual void OnStateExit(Animator& animator) { (void)animator; }
};

}  // namespace engine
