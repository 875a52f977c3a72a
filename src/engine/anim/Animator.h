#pragma once
// A state machine on an object: named states carrying StateMachineBehaviours, parameters
// (bool, float, int, trigger) and transitions of zero duration taken when all their
// conditions hold. Built in code:
//
//   auto& anim = go.AddComponent<engine::Animator>();
//   anim.AddState("Move").AddBehaviour(std::make_unique<State_Move>());
//   anim.AddState("Roll").AddBehaviour(std::make_unique<State_Roll>());
//   anim.AddTransition("Move", "Roll", {engine::Condition::Trigger("Roll")});
//   anim.SetDefaultState("Move");
//
// Evaluation. Every frame, after every Update, routine and timed call, the animators are
// evaluated one after another in creation order. One evaluation of a started, enabled animator
// on an active object does exactly one of these:
// - With no current state (the first evaluation after Start, or after being re-enabled), it
//   enters the default state (the first state added unless SetDefaultState chose another), or
//   the state a Play asked for meanwhile.
// - Otherwise, when a transition holds (those from any state first, then those from the current
//   state, each in the order added), it takes it: the triggers it tested are reset, the current
//   state's OnStateExit callbacks run, then the new state's OnStateEnter callbacks.
// - Otherwise it calls the current state's OnStateUpdate callbacks in order. When one of them
//   makes a transition hold (say it set a trigger), the state's remaining callbacks are skipped
//   and the transition is taken at once.
// So at most one transition is taken per evaluation: conditions made true by OnStateEnter wait
// for the next one.
//
// Disabling the animator or deactivating its object (even from inside a callback) stops every
// further call at once; no OnStateExit runs. Re-enabled, the machine starts again from its
// default state at its next evaluation (parameters keep their values) unless
// keepStateOnDisable is set, in which case it resumes the state it was in.
//
// Parameters need no declaration: the first Set or the first transition condition that names a
// parameter creates it with that type. Using it later as another type is logged and ignored.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/anim/Condition.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    /// Keep the current state while disabled instead of starting over from the default state.
    bool keepStateOnDisable = false;

    // ---- Building.
    /// Adds a state; a name already in use returns the existing state (logged).
    AnimatorState& AddState(std::string name);
    /// The state with this name, or nullptr.
    AnimatorState* FindState(std::string_view name) const;
    /// Chooses the state entered first; an unknown name is refused (logged) and returns false.
    bool SetDefaultState(std::string_view name);
    /// A transition from one state to another when all conditions hold (no conditions: at the
    /// first evaluation in `from`). Unknown states, or a condition on a parameter that exists
    /// with another type, refuse the transition (logged) and return false.
    bool AddTransition(std::string_view from, std::string_view to,
                       std::vector<Condition> conditions);
    /// A transition taken from whichever state is current. Unless canTransitionToSelf, it is not
    /// taken while `to` is already current.
    bool AddAnyStateTransition(std::string_view to, std::vector<Condition> conditions,
                               bool canTransitionToSelf = false);

    // ---- Parameters.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    /// Sets the trigger; it stays set until a transition testing it is taken or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Current values; an unknown parameter, or one of another type, reads false or 0. GetBool
    /// also reads whether a trigger is set.
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // ---- The running state.
    /// The current state's name; empty before the first state is entered.
    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view name) const;
    /// Switches to the named state now, with the current state's OnStateExit and the new one's
    /// OnStateEnter (also when it is the current state). Asked before the first evaluation,
    /// while disabled, or from inside an enter or exit callback, it happens at the next
    /// evaluation instead. An unknown name is logged and changes nothing.
    void Play(std::string_view stateName);

    /// The first state behaviour of type T in any state (states in the order added), or nullptr.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& s : states_)
            if (T* t = s->GetBehaviour<T>()) return t;
        return nullptr;
    }

    /// One evaluation (see above). The animator service calls it once per frame.
    void Evaluate();

protected:
    void Start() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        bool boolValue = false;
        float floatValue = 0.f;
        int intValue = 0;
    };
    struct BoundCondition {
        Condition condition;
        size_t parameter;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        bool canTransitionToSelf;
        std::vector<BoundCondition> conditions;
    };

    int FindStateIndex(std::string_view name) const;
    Parameter* FindParameter(std::string_view name);
    const Parameter* FindParameter(std::string_view name) const;
    /// The parameter of that name and type, created when absent; nullptr (logged) when it exists
    /// with another type.
    Parameter* Bind(std::string_view name, AnimatorParameterType type, std::string_view use);
    bool AddTransitionImpl(int from, int to, std::vector<Condition>& conditions, bool toSelf);
    const Transition* FindTransition() const;
    bool TakeTransition();
    void SwitchTo(int state);
    void UpdateCurrent();

    std::vector<std::unique_ptr<AnimatorState>> states_;
    std::vector<Parameter> parameters_;
    std::vector<Transition> transitions_;
    int defaultState_ = -1;
    int current_ = -1;
    int pendingPlay_ = -1;
    bool started_ = false;
    bool switching_ = false;
    /// Changes whenever the machine changes state or stops; callbacks compare it to notice.
    uint64_t serial_ = 0;
    size_t slot_ = SIZE_MAX;
};

}  // namespace engine
