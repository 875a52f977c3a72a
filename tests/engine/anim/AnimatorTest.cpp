/*
 * Runs animator state machines frame by frame in a headless harness and checks the exact order of
 * the callbacks they make. Behaviours attached to the states append entries to one shared log; a
 * test builds its states, steps the harness, takes the log and compares it with the expected list.
 * Taking the log empties it, so a comparison covers just the calls made since the last one.
 * Table-driven suites cover stopping inside a callback and the conditions of transitions, and a
 * final test drives a chain of steps until it switches itself off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Objects.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;
// One log for all states and objects, so the order of its entries is the order of calls across
// them. It outlives a single test, which is why the fixtures clear it in SetUp.
Calls g_calls;

// Swapping with an empty local hands over the entries and leaves the log empty. A bare Take()
// therefore serves to drop the calls of a warm-up phase.
Calls Take() {
    Calls c;
    c.swap(g_calls);
    return c;
}

// Records "<label>.enter", "<label>.update", "<label>.exit" and runs an optional action after.
class Probe : public StateMachineBehaviour {
public:
    explicit Probe(std::string label) : label_(std::move(label)) {}
    // Read at the moment of the call, so a test may assign them after the scene is built; an empty
    // one is skipped. The label is logged first, so calls caused by an action, such as those of
    // Play, come after the entry of the callback that made them.
    std::function<void(Animator&)> onEnter, onUpdate, onExit;
    // Counted up before onUpdate runs, so the action sees 1 during the first update.
    int updates = 0;

    void OnStateEnter(Animator& a) override {
        g_calls.push_back(label_ + ".enter");
        if (onEnter) onEnter(a);
    }
    void OnStateUpdate(Animator& a) override {
        ++updates;
        g_calls.push_back(label_ + ".update");
        if (onUpdate) onUpdate(a);
    }
    void OnStateExit(Animator& a) override {
        g_calls.push_back(label_ + ".exit");
        if (onExit) onExit(a);
    }

private:
    std::string label_;
};

// The state becomes the owner of the probe, and the returned reference lets a test attach actions
// later. Probes of one state are called in the order in which they were added, which the expected
// lists rely on.
Probe& AddProbe(AnimatorState& state, std::string label) {
    auto probe = std::make_unique<Probe>(std::move(label));
    // Bound before the move, which leaves `probe` null; the object itself stays where it is.
    Probe& ref = *probe;
    state.AddBehaviour(std::move(probe));
    return ref;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }

    // Builds an object "M" with an animator and lets `setup` add states before the first frame.
    Animator& Build(const std::function<void(Animator&)>& setup) {
        // Filled in by the callback and dereferenced on return, so the callback has to run before
        // BuildScene comes back.
        Animator* out = nullptr;
        h.BuildScene([&] {
            auto& go = GameObject::Create("M");
            out = &go.AddComponent<Animator>();
            setup(*out);
        });
        return *out;
    }

    engine::testing::Harness h;
};

// ---------------------------------------------------------------- order of calls

TEST_F(AnimatorTest, DefaultStateIsEnteredAtTheFirstEvaluationAfterStartThenUpdated) {
    // "Move" is added second, so its entry shows that SetDefaultState overrides the usual start in
    // the state added first.
    Animator& a = Build([](Animator& a) {
        AddProbe(a.AddState("Idle"), "idle");
        AddProbe(a.AddState("Move"), "move");
        a.SetDefaultState("Move");
    });
    // Building the scene enters nothing: the log and the current state name stay empty until the
    // first step.
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(a.GetCurrentStateName(), "");
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"move.enter"}));
    EXPECT_TRUE(a.IsInState("Move"));
    // The frame that enters a state does not update it too, so two further steps give exactly two
    // updates.
    h.Step(2);
    EXPECT_EQ(Take(), (Calls{"move.update", "move.update"}));
}

TEST_F(AnimatorTest, TriggerSetInAnUpdateSkipsTheRestOfTheStateAndSwitchesAtOnce) {
    Probe* a1 = nullptr;
    Build([&](Animator& a) {
        auto& first = a.AddState("A");
        a1 = &AddProbe(first, "a1");
        AddProbe(first, "a2");
        AddProbe(a.AddState("B"), "b");
        a.AddTransition("A", "B", {Condition::Trigger("Next")});
    });
    // Set after Build because `a1` is null until the setup has run. Waiting for the second update
    // leaves one ordinary frame, in which both a1 and a2 are updated, to compare with.
    a1->onUpdate = [&](Animator& a) {
        if (a1->updates == 2) a.SetTrigger("Next");
    };
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"a1.enter", "a2.enter"}));
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"a1.update", "a2.update"}));
    // In this third frame `updates` reaches 2 and the trigger is set, so a2.update never comes.
    // Both behaviours of A still get their exit, and B is entered in the same frame but updated
    // only in the next.
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"a1.update", "a1.exit", "a2.exit", "b.enter"}));
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"b.update"}));
}

TEST_F(AnimatorTest, TriggerSetOnEntryWaitsForTheNextEvaluation) {
    Animator& anim = Build([&](Animator& a) {
        AddProbe(a.AddState("A"), "a");
        // Sets the very trigger whose use has just brought the machine into B.
        AddProbe(a.AddState("B"), "b").onEnter = [](Animator& m) { m.SetTrigger("Next"); };
        AddProbe(a.AddState("C"), "c");
        a.AddTransition("A", "B", {Condition::Trigger("Next")});
        a.AddTransition("B", "C", {Condition::Trigger("Next")});
    });
    h.Step(1);
    Take();
    anim.SetTrigger("Next");
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"a.exit", "b.enter"}));
    // The transition has to clear its trigger before it calls the enter callbacks. Were it cleared
    // afterwards, the value set on entry would be lost and the machine would stay in B.
    EXPECT_TRUE(anim.GetBool("Next"));
    // The waiting trigger is acted on before B gets any update, hence no b.update between b.enter
    // and b.exit.
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"b.exit", "c.enter"}));
    EXPECT_FALSE(anim.GetBool("Next"));
}

// Sets a trigger on an animator from Update, which runs before the animators are evaluated.
class Driver : public Behaviour {
public:
    Animator* target = nullptr;
    bool fire = false;
    void Update() override {
        g_calls.push_back(name() + ".Update");
        if (fire && target) target->SetTrigger("Go");
        // Cleared in every Update, with or without a target, so one request sets the trigger in
        // one frame only.
        fire = false;
    }
};

TEST_F(AnimatorTest, AnimatorsRunAfterUpdateInCreationOrder) {
    Animator* first = nullptr;
    Animator* second = nullptr;
    Driver* driver = nullptr;
    // The driver is created last yet logs first, so its place comes from the phase of the frame
    // and not from creation order. Between the two animators creation order does decide.
    h.BuildScene([&] {
        first = &GameObject::Create("First").AddComponent<Animator>();
        AddProbe(first->AddState("Idle"), "first.idle");
        second = &GameObject::Create("Second").AddComponent<Animator>();
        AddProbe(second->AddState("Idle"), "second.idle");
        AddProbe(second->AddState("Run"), "second.run");
        second->AddTransition("Idle", "Run", {Condition::Trigger("Go")});
        driver = &GameObject::Create("Driver").AddComponent<Driver>();
        driver->target = second;
    });
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"Driver.Update", "first.idle.enter", "second.idle.enter"}));
    // The trigger set in the driver's Update is seen by the second animator in the same frame, so
    // its Idle state exits without another update while the first animator just carries on.
    driver->fire = true;
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"Driver.Update", "first.idle.update", "second.idle.exit",
                             "second.run.enter"}));
}

// ---------------------------------------------------------------- stopping

enum class Where { FirstUpdate, Exit, FirstEnter };
// The first two take effect inside the call. Destroying is put off to the end of the frame, so the
// callbacks of that frame still run.
enum class How { DisableAnimator, DeactivateObject, DestroyObject };

struct StopCase {
    const char* name;
    Where where;
    How how;
    // The whole log of the frame in which the stop happens, not just its last entry.
    Calls lastFrame;
};

// GoogleTest finds this overload through the type's namespace and prints the case by name in its
// messages.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorStop : public ::testing::TestWithParam<StopCase> {
protected:
    void SetUp() override { g_calls.clear(); }
    engine::testing::Harness h;
};

// Each state has two behaviours and only the first ever stops the machine, so whether a2 or b2
// shows up in the log tells if the pass went on after the stop.
TEST_P(AnimatorStop, StoppingInsideACallbackEndsEveryCallAtOnce) {
    const StopCase& c = GetParam();
    Animator* anim = nullptr;
    Probe* a1 = nullptr;
    Probe* b1 = nullptr;
    h.BuildScene([&] {
        anim = &GameObject::Create("M").AddComponent<Animator>();
        auto& a = anim->AddState("A");
        a1 = &AddProbe(a, "a1");
        AddProbe(a, "a2");
        auto& b = anim->AddState("B");
        b1 = &AddProbe(b, "b1");
        AddProbe(b, "b2");
        anim->AddTransition("A", "B", {Condition::Trigger("Next")});
    });
    // Enters A and drops those calls, so the frame under test starts from a state that is already
    // running.
    h.Step(1);
    Take();
    // All three hooks pass the animator, so one callable fits any of them; the row decides what it
    // does.
    auto stop = [&, how = c.how](Animator& m) {
        switch (how) {
            case How::DisableAnimator:
                m.SetEnabled(false);
                break;
            case How::DeactivateObject:
                m.gameObject().SetActive(false);
                break;
            case How::DestroyObject:
                Destroy(m.gameObject());
                break;
        }
    };
    switch (c.where) {
        case Where::FirstUpdate:
            a1->onUpdate = stop;
            break;
        case Where::Exit:
            a1->onExit = stop;
            break;
        case Where::FirstEnter:
            b1->onEnter = stop;
            break;
    }
    // Exit and enter happen only through the transition to B. The update case must not set the
    // trigger, since A would then be left before a1.update is called.
    if (c.where != Where::FirstUpdate) anim->SetTrigger("Next");
    h.Step(1);
    EXPECT_EQ(Take(), c.lastFrame);
    // Three more frames must add nothing, neither late exits nor updates of a half-entered state.
    h.Step(3);
    EXPECT_TRUE(Take().empty());
}

const StopCase kStopCases[] = {
    {"DisabledInUpdate", Where::FirstUpdate, How::DisableAnimator, {"a1.update"}},
    {"DeactivatedInUpdate", Where::FirstUpdate, How::DeactivateObject, {"a1.update"}},
    {"DisabledInExit", Where::Exit, How::DisableAnimator, {"a1.exit"}},
    {"DeactivatedInExit", Where::Exit, How::DeactivateObject, {"a1.exit"}},
    {"DisabledInEnter",
     Where::FirstEnter,
     How::DisableAnimator,
     {"a1.exit", "a2.exit", "b1.enter"}},
    // Like Update, the machine runs on until the destroy happens at the end of the frame.
    {"DestroyedInEnter",
     Where::FirstEnter,
     How::DestroyObject,
     {"a1.exit", "a2.exit", "b1.enter", "b2.enter"}},
};
// The row's name becomes part of the test's name, so names must be unique and made of characters
// that are valid in an identifier.
INSTANTIATE_TEST_SUITE_P(AnimatorStops, AnimatorStop, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, ReEnabledStartsOverFromTheDefaultStateWithoutExit) {
    Animator& anim = Build([&](Animator& a) {
        AddProbe(a.AddState("A"), "a");
        AddProbe(a.AddState("B"), "b");
        a.AddTransition("A", "B", {Condition::Trigger("Next")});
    });
    h.Step(1);
    anim.SetTrigger("Next");
    h.Step(1);
    Take();
    // Disabling forgets the current state inside the call: the name is empty before any further
    // step, and no b.exit is logged.
    anim.SetEnabled(false);
    EXPECT_EQ(anim.GetCurrentStateName(), "");
    h.Step(2);
    EXPECT_TRUE(Take().empty());
    anim.SetEnabled(true);
    // The first step enters A and the second updates it, although B was current when the animator
    // was disabled.
    h.Step(2);
    EXPECT_EQ(Take(), (Calls{"a.enter", "a.update"}));
}

TEST_F(AnimatorTest, KeepStateOnDisableResumesTheStateWithoutEnteringAgain) {
    Animator& anim = Build([&](Animator& a) {
        // Set before the first frame; without it the machine would start over from A once it is
        // active again.
        a.keepStateOnDisable = true;
        AddProbe(a.AddState("A"), "a");
        AddProbe(a.AddState("B"), "b");
        a.AddTransition("A", "B", {Condition::Trigger("Next")});
    });
    h.Step(1);
    anim.SetTrigger("Next");
    h.Step(1);
    Take();
    // Switches off the object and not the component, so the flag is shown to cover this way of
    // disabling as well. B stays current throughout, and the single step after reactivation goes
    // straight to b.update.
    anim.gameObject().SetActive(false);
    h.Step(2);
    anim.gameObject().SetActive(true);
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"b.update"}));
    EXPECT_TRUE(anim.IsInState("B"));
}

TEST_F(AnimatorTest, AnimatorOnAnInactiveObjectWaitsUntilItIsShown) {
    Animator* anim = nullptr;
    GameObject* go = nullptr;
    h.BuildScene([&] {
        go = &GameObject::Create("M");
        // Done before the animator is added, so the animator has never been active while the three
        // frames below pass.
        go->SetActive(false);
        anim = &go->AddComponent<Animator>();
        AddProbe(anim->AddState("A"), "a");
    });
    h.Step(3);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"a.enter"}));
}

// ---------------------------------------------------------------- conditions

struct ConditionCase {
    const char* name;
    std::vector<Condition> conditions;
    // Called between the two steps, when A is already current, to give the parameters their
    // values.
    std::function<void(Animator&)> set;
    bool taken;
};

void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorConditions : public ::testing::TestWithParam<ConditionCase> {
protected:
    void SetUp() override { g_calls.clear(); }
    engine::testing::Harness h;
};

// Only the state reached is checked here, so the states need no behaviours.
TEST_P(AnimatorConditions, TransitionIsTakenOnlyWhenEveryConditionHolds) {
    const ConditionCase& c = GetParam();
    Animator* anim = nullptr;
    h.BuildScene([&] {
        anim = &GameObject::Create("M").AddComponent<Animator>();
        anim->AddState("A");
        anim->AddState("B");
        ASSERT_TRUE(anim->AddTransition("A", "B", c.conditions));
    });
    // This step enters A; the step after `set` is the one that evaluates the transition with the
    // new values.
    h.Step(1);
    c.set(*anim);
    h.Step(1);
    EXPECT_EQ(anim->IsInState("B"), c.taken);
}

// Both float comparisons exclude the limit: with a limit of 0.5, a speed of 0.5 is neither greater
// nor less, while 0.6 and 0.4 pass. BoolDefaultIsFalse sets nothing, so the transition is taken on
// the default value alone.
const ConditionCase kConditionCases[] = {
    {"BoolEqualsTrue",
     {Condition::Bool("Idle", true)},
     [](Animator& a) { a.SetBool("Idle", true); },
     true},
    {"BoolEqualsFalseNotMet",
     {Condition::Bool("Idle", false)},
     [](Animator& a) { a.SetBool("Idle", true); },
     false},
    {"BoolDefaultIsFalse", {Condition::Bool("Idle", false)}, [](Animator&) {}, true},
    {"FloatGreater",
     {Condition::FloatGreater("Speed", 0.5f)},
     [](Animator& a) { a.SetFloat("Speed", 0.6f); },
     true},
    {"FloatGreaterIsStrict",
     {Condition::FloatGreater("Speed", 0.5f)},
     [](Animator& a) { a.SetFloat("Speed", 0.5f); },
     false},
    {"FloatLess",
     {Condition::FloatLess("Speed", 0.5f)},
     [](Animator& a) { a.SetFloat("Speed", 0.4f); },
     true},
    {"FloatLessIsStrict",
     {Condition::FloatLess("Speed", 0.5f)},
     [](Animator& a) { a.SetFloat("Speed", 0.5f); },
     false},
    {"IntEquals",
     {Condition::IntEquals("Lane", 2)},
     [](Animator& a) { a.SetInteger("Lane", 2); },
     true},
    {"IntEqualsOther",
     {Condition::IntEquals("Lane", 2)},
     [](Animator& a) { a.SetInteger("Lane", 3); },
     false},
    {"TriggerSet", {Condition::Trigger("Go")}, [](Animator& a) { a.SetTrigger("Go"); }, true},
    {"TriggerReset",
     {Condition::Trigger("Go")},
     [](Animator& a) {
         // Set and reset before any evaluation, so the transition never sees the trigger.
         a.SetTrigger("Go");
         a.ResetTrigger("Go");
     },
     false},
    {"AllHold",
     {Condition::Trigger("Go"), Condition::Bool("Ready", true)},
     [](Animator& a) {
         // Both conditions hold in the same evaluation; OneOfTwoFails leaves "Ready" at false and
         // stays in A.
         a.SetTrigger("Go");
         a.SetBool("Ready", true);
     },
     true},
    {"OneOfTwoFails",
     {Condition::Trigger("Go"), Condition::Bool("Ready", true)},
     [](Animator& a) { a.SetTrigger("Go"); },
     false},
};
INSTANTIATE_TEST_SUITE_P(AnimatorKinds, AnimatorConditions, ::testing::ValuesIn(kConditionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, TakenTransitionConsumesItsTriggerWhileOthersStaySet) {
    Animator& anim = Build([&](Animator& a) {
        AddProbe(a.AddState("A"), "a");
        AddProbe(a.AddState("B"), "b");
        AddProbe(a.AddState("C"), "c");
        a.AddTransition("A", "B", {Condition::Trigger("Go")});
        a.AddTransition("B", "C", {Condition::Trigger("Jump")});
    });
    h.Step(1);
    // A has no transition that asks for "Jump", so the trigger stays set over the next two frames
    // instead of running out.
    anim.SetTrigger("Jump");
    h.Step(2);
    EXPECT_TRUE(anim.IsInState("A"));
    EXPECT_TRUE(anim.GetBool("Jump"));
    anim.SetTrigger("Go");
    // One step takes at most one transition here: "Jump" is already set when B is entered, yet C
    // is reached only in the following step.
    h.Step(1);
    EXPECT_TRUE(anim.IsInState("B"));
    EXPECT_FALSE(anim.GetBool("Go"));
    h.Step(1);
    EXPECT_TRUE(anim.IsInState("C"));
    EXPECT_FALSE(anim.GetBool("Jump"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotReEnterTheirTarget) {
    Animator& anim = Build([&](Animator& a) {
        AddProbe(a.AddState("A"), "a");
        AddProbe(a.AddState("B"), "b");
        AddProbe(a.AddState("Dead"), "dead");
        a.AddTransition("A", "B", {Condition::Trigger("Go")});
        a.AddAnyStateTransition("Dead", {Condition::Bool("dead", true)});
    });
    h.Step(1);
    Take();
    // Both transitions could be taken in the next evaluation. The any-state one wins, and "Go"
    // stays set because the transition that would consume it was not taken.
    anim.SetTrigger("Go");
    anim.SetBool("dead", true);
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"a.exit", "dead.enter"}));
    EXPECT_TRUE(anim.GetBool("Go"));
    // The condition "dead" still holds in these frames, but its target is already current, so the
    // state is updated and not entered again.
    h.Step(2);
    EXPECT_EQ(Take(), (Calls{"dead.update", "dead.update"}));
}

// ---------------------------------------------------------------- Play

TEST_F(AnimatorTest, PlaySwitchesAtOnceWithExitAndEnter) {
    Animator& anim = Build([&](Animator& a) {
        AddProbe(a.AddState("A"), "a");
        AddProbe(a.AddState("B"), "b");
    });
    h.Step(1);
    Take();
    // Play works inside the call: exit and enter are logged without a step in between.
    anim.Play("B");
    EXPECT_EQ(Take(), (Calls{"a.exit", "b.enter"}));
    // Playing the current state restarts it with exit and enter, unlike an any-state transition to
    // the current state, which does nothing.
    anim.Play("B");
    EXPECT_EQ(Take(), (Calls{"b.exit", "b.enter"}));
    // An unknown name leaves the machine as it was and logs an error that contains the name.
    anim.Play("Nowhere");
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(anim.IsInState("B"));
    EXPECT_TRUE(h.log().Contains("Nowhere", log::Level::Error));
}

TEST_F(AnimatorTest, PlayBeforeTheFirstEvaluationChoosesTheFirstState) {
    Animator& anim = Build([&](Animator& a) {
        AddProbe(a.AddState("A"), "a");
        AddProbe(a.AddState("B"), "b");
    });
    // There is no state to leave yet, so Play only chooses where to start. The first step then
    // enters B, and A is never entered or exited.
    anim.Play("B");
    EXPECT_TRUE(Take().empty());
    h.Step(1);
    EXPECT_EQ(Take(), (Calls{"b.enter"}));
}

TEST_F(AnimatorTest, PlayFromAnUpdateEndsThatUpdatePass) {
    Probe* a1 = nullptr;
    Build([&](Animator& a) {
        auto& s = a.AddState("A");
        a1 = &AddProbe(s, "a1");
        AddProbe(s, "a2");
        AddProbe(a.AddState("B"), "b");
    });
    // The exits and b.enter are logged while a1's update is still running. Once it returns, the
    // pass over A ends, so a2.update is missing from the list.
    a1->onUpdate = [](Animator& m) { m.Play("B"); };
    h.Step(2);
    EXPECT_EQ(Take(),
              (Calls{"a1.enter", "a2.enter", "a1.update", "a1.exit", "a2.exit", "b.enter"}));
}

// ---------------------------------------------------------------- building

TEST_F(AnimatorTest, RefusesUnknownStatesAndMismatchedParameterTypes) {
    Animator& anim = Build([&](Animator& a) {
        a.AddState("A");
        a.AddState("B");
    });
    EXPECT_FALSE(anim.AddTransition("A", "Missing", {}));
    EXPECT_FALSE(anim.SetDefaultState("Missing"));
    // Using a new name creates the parameter with the type of the call, here a trigger, so the
    // bool condition on "Roll" below is refused.
    anim.SetTrigger("Roll");
    EXPECT_FALSE(anim.AddTransition("A", "B", {Condition::Bool("Roll", true)}));
    // The mismatch gives a warning, but the value is stored all the same; GetBool reads it and
    // ResetTrigger clears it.
    anim.SetBool("Roll", true);
    EXPECT_TRUE(h.log().Contains("'Roll' is a trigger", log::Level::Warning));
    EXPECT_TRUE(anim.GetBool("Roll"));
    anim.ResetTrigger("Roll");
    EXPECT_FALSE(anim.GetBool("Roll"));
    // Reading a parameter as another type, or reading an unknown one, gives zero. The read does
    // not create it, as HasParameter shows.
    EXPECT_EQ(anim.GetFloat("Roll"), 0.f);
    EXPECT_EQ(anim.GetInteger("Unknown"), 0);
    EXPECT_FALSE(anim.HasParameter("Unknown"));
}

TEST_F(AnimatorTest, ParametersWorkWithoutAnyState) {
    // With no state there is no transition to consume the trigger, so it is still set after two
    // frames.
    Animator& anim = Build([](Animator&) {});
    anim.SetBool("Idle", true);
    anim.SetTrigger("Roll_Right");
    anim.SetFloat("Speed", 2.5f);
    anim.SetInteger("Lane", -1);
    h.Step(2);
    EXPECT_TRUE(anim.GetBool("Idle"));
    EXPECT_TRUE(anim.GetBool("Roll_Right"));
    EXPECT_EQ(anim.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(anim.GetInteger("Lane"), -1);
    EXPECT_EQ(anim.GetCurrentStateName(), "");
}

// ---------------------------------------------------------------- a chain of steps

// A step that asks for the next one after `frames` updates; the last one switches the machine
// off, as a guided sequence does when it is over.
class StepState : public StateMachineBehaviour {
public:
    StepState(std::string name, int frames, bool last)
        : name_(std::move(name)), frames_(frames), last_(last) {}
    void OnStateEnter(Animator&) override {
        g_calls.push_back(name_ + ".enter");
        // Counting starts anew with each entry, so a step that is entered again lasts its full
        // length.
        count_ = 0;
    }
    void OnStateUpdate(Animator& a) override {
        // With `frames_` at 2, the first update counts to 1 and returns; the second reaches 2 and
        // logs ".done". Further updates would log it again, so the step has to be left, or the
        // machine switched off, at this point.
        if (++count_ < frames_) return;
        g_calls.push_back(name_ + ".done");
        if (last_)
            a.SetEnabled(false);
        else
            a.SetTrigger("Next");
    }
    void OnStateExit(Animator&) override { g_calls.push_back(name_ + ".exit"); }

private:
    std::string name_;
    int frames_;
    bool last_;
    int count_ = 0;
};

TEST_F(AnimatorTest, NineStepsChainedByOneTriggerRunInOrderAndTheLastSwitchesTheMachineOff) {
    const std::vector<std::string> steps = {"Start", "MoveLeft", "MoveRight",
                                            "Roll",  "NearMiss", "Collect",
                                            "Score", "BurnOut",  "Completed"};
    Animator& anim = Build([&](Animator& a) {
        // The last argument is true just for i = 8, so only "Completed" disables the animator
        // instead of setting the trigger.
        for (size_t i = 0; i < steps.size(); ++i)
            a.AddState(steps[i]).AddBehaviour(
                std::make_unique<StepState>(steps[i], 2, i + 1 == steps.size()));
        // All links can share one trigger because a transition consumes it when taken: one "Next"
        // moves the machine on by one step, not through the whole chain.
        for (size_t i = 0; i + 1 < steps.size(); ++i)
            a.AddTransition(steps[i], steps[i + 1], {Condition::Trigger("Next")});
        a.SetDefaultState("Start");
    });
    // The first frame enters "Start"; each step then takes two updates, and the next is entered in
    // the frame of the second one. The chain ends in frame 1 + 9 * 2 = 19, so the remaining 21
    // frames show that nothing follows.
    h.Step(40);
    Calls expected;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Eight exits for nine steps: "Completed" gets none, because disabling the animator ends
        // its state without an exit call.
        if (i > 0) expected.push_back(steps[i - 1] + ".exit");
        expected.push_back(steps[i] + ".enter");
        expected.push_back(steps[i] + ".done");
    }
    EXPECT_EQ(Take(), expected);
    EXPECT_FALSE(anim.enabled());
    // The behaviours remain attached and can be looked up while the animator is disabled.
    EXPECT_NE(anim.GetBehaviour<StepState>(), nullptr);
}

}  // namespace
