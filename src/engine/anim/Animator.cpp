/*
 * Runs a state machine whose states, transitions and parameters refer to one another by vector
 * index; nothing here erases an entry, so stored indices stay valid. Evaluate is the per-frame
 * entry: it serves a deferred Play first, then the default state, then a transition, and otherwise
 * the current state's updates. State changes go through SwitchTo, whose callbacks may call back
 * into the animator or destroy it. switching_ makes a nested Play wait, and serial_ tells a loop
 * that is running callbacks that its state was left or the animator was disabled.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

const char* TypeLabel(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// GetCurrentStateName returns a reference, so its result for no state needs an object that
// outlives the call.
const std::string kNoState;

}  // namespace

Animator::Animator() {
    App::Current().Service<AnimatorSystem>().Register(*this);
}

Animator::~Animator() {
    // During shutdown the app or its service may already be gone, so both are checked before
    // unregistering.
    if (!App::Exists()) return;
    if (auto* system = App::Current().FindService<AnimatorSystem>()) system->Unregister(*this);
}

// Until this flag is set, Evaluate does nothing and Play only queues its target.
void Animator::Start() {
    started_ = true;
}

// Raising serial_ stops a SwitchTo or UpdateCurrent loop further up the call stack, even if the
// callback re-enabled the animator before returning. pendingPlay_ is left alone, so a queued Play
// survives being disabled.
void Animator::OnDisable() {
    ++serial_;
    if (!keepStateOnDisable) current_ = -1;
}

// ---------------------------------------------------------------- building

AnimatorState& Animator::AddState(std::string name) {
    if (int i = FindStateIndex(name); i >= 0) {
        log::Warning("Animator on '" + gameObject().name() + "': state '" + name +
                     "' already exists");
        return *states_[static_cast<size_t>(i)];
    }
    // Each state is its own heap object, so references handed out here stay valid when the vector
    // grows.
    states_.push_back(std::make_unique<AnimatorState>(std::move(name)));
    if (defaultState_ < 0) defaultState_ = 0;
    return *states_.back();
}

AnimatorState* Animator::FindState(std::string_view name) const {
    const int i = FindStateIndex(name);
    return i >= 0 ? states_[static_cast<size_t>(i)].get() : nullptr;
}

int Animator::FindStateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->name() == name) return static_cast<int>(i);
    return -1;
}

bool Animator::SetDefaultState(std::string_view name) {
    const int i = FindStateIndex(name);
    if (i < 0) {
        log::Error("Animator on '" + gameObject().name() + "': no state '" + std::string(name) +
                   "' to make the default");
        return false;
    }
    defaultState_ = i;
    return true;
}

bool Animator::AddTransition(std::string_view from, std::string_view to,
                             std::vector<Condition> conditions) {
    const int f = FindStateIndex(from);
    const int t = FindStateIndex(to);
    if (f < 0 || t < 0) {
        log::Error("Animator on '" + gameObject().name() + "': transition '" + std::string(from) +
                   "' -> '" + std::string(to) + "' refused: unknown state '" +
                   std::string(f < 0 ? from : to) + "'");
        return false;
    }
    // FindTransition reads the self flag only for transitions from any state, so passing true has
    // no effect here.
    return AddTransitionImpl(f, t, conditions, true);
}

bool Animator::AddAnyStateTransition(std::string_view to, std::vector<Condition> conditions,
                                     bool canTransitionToSelf) {
    const int t = FindStateIndex(to);
    if (t < 0) {
        log::Error("Animator on '" + gameObject().name() + "': transition to '" + std::string(to) +
                   "' refused: unknown state");
        return false;
    }
    return AddTransitionImpl(-1, t, conditions, canTransitionToSelf);
}

bool Animator::AddTransitionImpl(int from, int to, std::vector<Condition>& conditions,
                                 bool toSelf) {
    // Check every parameter before creating any, so a refused transition leaves nothing behind.
    for (const Condition& c : conditions) {
        const Parameter* p = FindParameter(c.parameter());
        if (p && p->type != c.parameterType()) {
            log::Error("Animator on '" + gameObject().name() + "': transition to '" +
                       states_[static_cast<size_t>(to)]->name() + "' refused: parameter '" +
                       c.parameter() + "' is a " + TypeLabel(p->type) + ", not a " +
                       TypeLabel(c.parameterType()));
            return false;
        }
    }
    Transition tr{from, to, toSelf, {}};
    for (Condition& c : conditions) {
        // Bind creates a missing parameter, so the lookup below finds one. An index is stored
        // instead of the pointer, which a later push_back could invalidate: for the third
        // parameter the subtraction gives 2.
        Bind(c.parameter(), c.parameterType(), "condition");
        const size_t index = static_cast<size_t>(FindParameter(c.parameter()) - parameters_.data());
        tr.conditions.push_back({std::move(c), index});
    }
    transitions_.push_back(std::move(tr));
    return true;
}

// ---------------------------------------------------------------- parameters

Animator::Parameter* Animator::FindParameter(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// The returned pointer is good only until another parameter is created, since that may reallocate
// parameters_. The use text only names the refused operation in the log.
Animator::Parameter* Animator::Bind(std::string_view name, AnimatorParameterType type,
                                    std::string_view use) {
    if (Parameter* p = FindParameter(name)) {
        if (p->type == type) return p;
        log::Warning("Animator on '" + gameObject().name() + "': " + std::string(use) +
                     " ignored: parameter '" + std::string(name) + "' is a " + TypeLabel(p->type) +
                     ", not a " + TypeLabel(type));
        return nullptr;
    }
    parameters_.push_back({std::string(name), type});
    return &parameters_.back();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Bind(name, AnimatorParameterType::Bool, "SetBool")) p->boolValue = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Bind(name, AnimatorParameterType::Float, "SetFloat")) p->floatValue = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Bind(name, AnimatorParameterType::Int, "SetInteger")) p->intValue = value;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Bind(name, AnimatorParameterType::Trigger, "SetTrigger"))
        p->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Bind(name, AnimatorParameterType::Trigger, "ResetTrigger"))
        p->boolValue = false;
}

// A trigger keeps its set state in boolValue, so one field answers for both types.
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p &&
           (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) &&
           p->boolValue;
}

// Number types are not converted: after SetInteger("x", 3), GetFloat("x") returns 0.
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.f;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParameter(name);
    return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

bool Animator::HasParameter(std::string_view name) const {
    return FindParameter(name) != nullptr;
}

// ---------------------------------------------------------------- running

const std::string& Animator::GetCurrentStateName() const {
    return current_ >= 0 ? states_[static_cast<size_t>(current_)]->name() : kNoState;
}

bool Animator::IsInState(std::string_view name) const {
    return current_ >= 0 && states_[static_cast<size_t>(current_)]->name() == name;
}

void Animator::Play(std::string_view stateName) {
    const int target = FindStateIndex(stateName);
    if (target < 0) {
        log::Error("Animator on '" + gameObject().name() + "': Play of unknown state '" +
                   std::string(stateName) + "'");
        return;
    }
    // Only one request is kept: Play("A") followed by Play("B") before the first evaluation enters
    // B alone.
    if (switching_ || !started_ || !isActiveAndEnabled() || current_ < 0) {
        pendingPlay_ = target;
        return;
    }
    SwitchTo(target);
}

// Only looks and changes nothing; TakeTransition does the resetting. An empty condition list
// holds. The self check compares indices: with to at 2 and current_ at 2, an any-state transition
// is passed over unless canTransitionToSelf is set.
const Animator::Transition* Animator::FindTransition() const {
    auto holds = [this](const Transition& t) {
        for (const BoundCondition& bc : t.conditions) {
            const Parameter& p = parameters_[bc.parameter];
            if (!bc.condition.Holds(p.boolValue, p.floatValue, p.intValue)) return false;
        }
        return true;
    };
    for (const Transition& t : transitions_)
        if (t.from < 0 && (t.canTransitionToSelf || t.to != current_) && holds(t)) return &t;
    for (const Transition& t : transitions_)
        if (t.from == current_ && holds(t)) return &t;
    return nullptr;
}

bool Animator::TakeTransition() {
    const Transition* t = FindTransition();
    if (!t) return false;
    // Triggers are reset before the switch, so one set again by an exit or enter callback stays
    // set for a later evaluation. It also means no member is touched after SwitchTo, which may
    // have destroyed the animator.
    for (const BoundCondition& bc : t->conditions)
        if (bc.condition.kind() == Condition::Kind::TriggerSet)
            parameters_[bc.parameter].boolValue = false;
    SwitchTo(t->to);
    return true;
}

void Animator::SwitchTo(int target) {
    // A callback may disable the animator, deactivate or destroy its object, or switch state;
    // each of these ends this switch. The lifeline outlives the animator if it is destroyed.
    const std::shared_ptr<Lifeline> life = lifeline();
    switching_ = true;
    // The local copy is compared with the member after each callback. A callback that disables and
    // re-enables the animator leaves isActiveAndEnabled() true, and only the changed serial_
    // reveals it.
    uint64_t serial = ++serial_;
    auto interrupted = [&] {
        // This test must come first: once the animator is destroyed, reading any member, or
        // clearing switching_, would be invalid.
        if (!life->alive) return true;
        if (isActiveAndEnabled() && serial_ == serial) return false;
        switching_ = false;
        return true;
    };
    if (current_ >= 0) {
        AnimatorState& leaving = *states_[static_cast<size_t>(current_)];
        // Looping by index lets a callback add behaviours to this state; a reallocation would
        // invalidate iterators. The size is read again each time, so the added ones run too.
        for (size_t i = 0; i < leaving.behaviours_.size(); ++i) {
            leaving.behaviours_[i]->OnStateExit(*this);
            if (interrupted()) return;
        }
    }
    // Set between the two loops, so exit callbacks still see the old state as current and enter
    // callbacks see the new one.
    current_ = target;
    // The local copy must follow the member, or the check after the first OnStateEnter would
    // report an interruption.
    serial = ++serial_;
    AnimatorState& entering = *states_[static_cast<size_t>(target)];
    for (size_t i = 0; i < entering.behaviours_.size(); ++i) {
        entering.behaviours_[i]->OnStateEnter(*this);
        if (interrupted()) return;
    }
    switching_ = false;
}

void Animator::UpdateCurrent() {
    const std::shared_ptr<Lifeline> life = lifeline();
    const uint64_t serial = serial_;
    AnimatorState& state = *states_[static_cast<size_t>(current_)];
    for (size_t i = 0; i < state.behaviours_.size(); ++i) {
        state.behaviours_[i]->OnStateUpdate(*this);
        // A Play inside OnStateUpdate switches at once and raises serial_, so the remaining
        // callbacks of the state just left are skipped. The alive flag is again tested before any
        // member.
        if (!life->alive || !isActiveAndEnabled() || serial_ != serial) return;
        if (TakeTransition()) return;
    }
}

void Animator::Evaluate() {
    if (!started_ || !isActiveAndEnabled() || switching_) return;
    if (pendingPlay_ >= 0) {
        const int target = pendingPlay_;
        // Cleared before the switch, so a Play made by one of its callbacks is kept for the next
        // evaluation instead of being erased.
        pendingPlay_ = -1;
        SwitchTo(target);
        return;
    }
    if (current_ < 0) {
        if (defaultState_ >= 0) SwitchTo(defaultState_);
        return;
    }
    if (TakeTransition()) return;
    UpdateCurrent();
}

}  // namespace engine
