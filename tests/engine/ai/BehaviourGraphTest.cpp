/*
 * Drives hand-built behaviour graphs one tick at a time and checks composites, the repeat node,
 * shared variables and the runner. A scripted probe logs its start, update and end, so a case can
 * compare results, update counts and the order of events. Tables of cases cover the composites and
 * the repeat counts. The runner tests step a headless scene instead, and look at when the graph
 * ticks beside another component and what stops or restarts it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ai/BehaviourGraph.h"
#include "engine/ai/BehaviourGraphRunner.h"
#include "engine/ai/ParallelNode.h"
#include "engine/ai/RepeatNode.h"
#include "engine/ai/SelectorNode.h"
#include "engine/ai/SequenceNode.h"
#include "engine/ai/Shared.h"
#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// A node that writes what happens to it into a log and reports a scripted result on each
// update of a run (the last entry repeats; every start begins the script again).
class Probe : public BehaviourNode {
public:
    // Holds the log by reference, so the vector has to outlive the probe's use of it.
    Probe(std::string name, Log& log, std::vector<NodeStatus> script)
        : log_(log), script_(std::move(script)) {
        SetName(std::move(name));
    }
    // Total over all runs, unlike runUpdates_, which goes back to zero at each start.
    int updates = 0;

protected:
    NodeStatus OnStart() override {
        log_.push_back(name() + ":start");
        runUpdates_ = 0;
        // Returning Running lets the first update follow in the same tick, as the expected logs
        // show.
        return NodeStatus::Running;
    }
    NodeStatus OnUpdate() override {
        log_.push_back(name() + ":update");
        ++updates;
        // The index is clamped to the last entry: a script of {R, S} gives R, S, S in one run. The
        // empty script is tested first because size() - 1 would wrap to a huge value.
        const size_t i = runUpdates_++;
        return script_.empty() ? NodeStatus::Running : script_[std::min(i, script_.size() - 1)];
    }
    void OnEnd() override { log_.push_back(name() + ":end"); }

private:
    Log& log_;
    std::vector<NodeStatus> script_;
    size_t runUpdates_ = 0;
};

constexpr NodeStatus R = NodeStatus::Running;
constexpr NodeStatus S = NodeStatus::Success;
constexpr NodeStatus F = NodeStatus::Failure;

// ---------------------------------------------------------------- composites

enum class Kind { Sequence, Selector, Parallel };

// children and updates are indexed together, so they need the same length. The length of expected
// sets the number of ticks and must be at least 1, since the test reads the last result.
struct CompositeCase {
    const char* name;
    Kind kind;
    std::vector<std::vector<NodeStatus>> children;  // each child's script
    std::vector<NodeStatus> expected;               // the composite's result, tick by tick
    std::vector<int> updates;                       // each child's updates after those ticks
};

class CompositeTest : public ::testing::TestWithParam<CompositeCase> {};

TEST_P(CompositeTest, ReportsAndTicksItsChildren) {
    const CompositeCase& c = GetParam();
    Log log;
    std::unique_ptr<CompositeNode> node;
    switch (c.kind) {
        case Kind::Sequence:
            node = std::make_unique<SequenceNode>();
            break;
        case Kind::Selector:
            node = std::make_unique<SelectorNode>();
            break;
        case Kind::Parallel:
            node = std::make_unique<ParallelNode>();
            break;
    }
    std::vector<Probe*> probes;
    // Add returns a reference to a probe the composite owns. The pointers stay good when the
    // composite moves into the graph, as only its owning pointer changes hands.
    for (size_t i = 0; i < c.children.size(); ++i)
        probes.push_back(&node->Add<Probe>("c" + std::to_string(i), log, c.children[i]));
    BehaviourGraph graph(std::move(node));
    std::vector<NodeStatus> results;
    for (size_t t = 0; t < c.expected.size(); ++t) results.push_back(graph.Tick());
    EXPECT_EQ(results, c.expected);
    for (size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(probes[i]->updates, c.updates[i]) << "child " << i;
        // Once the composite has finished, a child may have been skipped, completed or cut short,
        // but none may be left running.
        if (results.back() != R) {
            EXPECT_FALSE(probes[i]->IsRunning()) << "child " << i;
        }
    }
}

// In ParallelFailsWhenOneFails the second tick updates child 0, then child 1 fails and child 2 is
// not reached: {2, 2, 1}. In ParallelSucceedsWhenAllHave a child that has succeeded is not ticked
// again: {1, 3, 2}. SelectorWaitsOnARunningChild tries its last child in the same tick that the
// middle one fails, hence S on tick 3.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CompositeTest,
    ::testing::Values(
        CompositeCase{
            "SequenceAllSucceedInOneTick", Kind::Sequence, {{S}, {S}, {S}}, {S}, {1, 1, 1}},
        CompositeCase{
            "SequenceWaitsOnARunningChild", Kind::Sequence, {{S}, {R, S}, {S}}, {R, S}, {1, 2, 1}},
        CompositeCase{
            "SequenceStopsAtTheFirstFailure", Kind::Sequence, {{S}, {F}, {S}}, {F}, {1, 1, 0}},
        CompositeCase{"EmptySequenceSucceeds", Kind::Sequence, {}, {S}, {}},
        CompositeCase{
            "SelectorStopsAtTheFirstSuccess", Kind::Selector, {{F}, {S}, {S}}, {S}, {1, 1, 0}},
        CompositeCase{"SelectorAllFail", Kind::Selector, {{F}, {F}}, {F}, {1, 1}},
        CompositeCase{"SelectorWaitsOnARunningChild",
                      Kind::Selector,
                      {{F}, {R, R, F}, {S}},
                      {R, R, S},
                      {1, 3, 1}},
        CompositeCase{"EmptySelectorFails", Kind::Selector, {}, {F}, {}},
        CompositeCase{"ParallelTicksEveryChildEachTick",
                      Kind::Parallel,
                      {{R}, {R}, {R}},
                      {R, R, R},
                      {3, 3, 3}},
        CompositeCase{"ParallelSucceedsWhenAllHave",
                      Kind::Parallel,
                      {{S}, {R, R, S}, {R, S}},
                      {R, R, S},
                      {1, 3, 2}},
        CompositeCase{
            "ParallelFailsWhenOneFails", Kind::Parallel, {{R}, {R, F}, {R}}, {R, F}, {2, 2, 1}},
        CompositeCase{"EmptyParallelSucceeds", Kind::Parallel, {}, {S}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParallelNodeTest, AFailureEndsTheChildrenStillRunning) {
    Log log;
    auto par = std::make_unique<ParallelNode>();
    par->Add<Probe>("a", log, std::vector<NodeStatus>{R});
    par->Add<Probe>("b", log, std::vector<NodeStatus>{F});
    par->Add<Probe>("c", log, std::vector<NodeStatus>{R});
    BehaviourGraph graph(std::move(par));
    EXPECT_EQ(graph.Tick(), F);
    // b ends on its own failure first; only then does the parallel end a, which was still running.
    EXPECT_EQ(log, (Log{"a:start", "a:update", "b:start", "b:update", "b:end", "a:end"}))
        << "c is never started; a is ended when the parallel fails";
}

// ---------------------------------------------------------------- repeat

TEST(RepeatNodeTest, RestartsAFinishedChildInTheSameTick) {
    Log log;
    auto repeat = std::make_unique<RepeatNode>();
    // Running twice, then success; then running again.
    Probe& child = repeat->Add<Probe>("p", log, std::vector<NodeStatus>{R, R, S, R});
    BehaviourGraph graph(std::move(repeat));
    // Ticks 1 and 2 read R. Tick 3 reads S, so the repeat ends the probe and starts it again; the
    // script begins anew and its first R keeps the repeat Running.
    for (int i = 0; i < 3; ++i) {
        log.push_back("tick");
        EXPECT_EQ(graph.Tick(), R);
    }
    EXPECT_EQ(log, (Log{"tick", "p:start", "p:update", "tick", "p:update", "tick", "p:update",
                        "p:end", "p:start", "p:update"}))
        << "end, start and update of the next run in the tick that finished the last";
    EXPECT_EQ(child.startCount(), 2);
}

struct RepeatCase {
    const char* name;
    int count;  // 0: forever
    std::vector<NodeStatus> childScript;
    int ticks;
    NodeStatus expected;  // after the ticks
    // Counts finished runs, so one still in progress is left out.
    int iterations;
};

class RepeatCountTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatCountTest, CountsRunsWhateverTheirResult) {
    const RepeatCase& c = GetParam();
    Log log;
    // A count of 0 selects the default constructor, which repeats without limit.
    auto repeat =
        c.count > 0 ? std::make_unique<RepeatNode>(c.count) : std::make_unique<RepeatNode>();
    RepeatNode* node = repeat.get();
    repeat->Add<Probe>("p", log, c.childScript);
    BehaviourGraph graph(std::move(repeat));
    NodeStatus last = R;
    for (int i = 0; i < c.ticks; ++i) last = graph.Tick();
    EXPECT_EQ(last, c.expected);
    EXPECT_EQ(node->iterations(), c.iterations);
}

// CountThreeInstant finishes two runs in tick 1 and the third in tick 2. CountTwoSlowChild gets R,
// then S plus the restarted run's R, then S: two runs in three ticks. CountTwoNotYet stops one
// tick earlier with one run finished.
INSTANTIATE_TEST_SUITE_P(
    Counts, RepeatCountTest,
    ::testing::Values(
        // An instant child runs at most twice per tick: one run and one restart.
        RepeatCase{"ForeverOverAnInstantChild", 0, {S}, 5, R, 10},
        RepeatCase{"ForeverOverFailures", 0, {F}, 3, R, 6},
        RepeatCase{"CountThreeInstant", 3, {S}, 2, S, 3},
        RepeatCase{"CountTwoSlowChild", 2, {R, S}, 3, S, 2},
        RepeatCase{"CountTwoNotYet", 2, {R, S}, 2, R, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RepeatNodeTest, WithoutAChildItFails) {
    // A repeat with nothing to run fails at its first tick instead of staying Running.
    BehaviourGraph graph(std::make_unique<RepeatNode>());
    EXPECT_EQ(graph.Tick(), F);
}

// ---------------------------------------------------------------- shared variables

class ReadRange : public BehaviourNode {
public:
    SharedFloat Range{1.f};
    std::vector<float> seen;

protected:
    NodeStatus OnUpdate() override {
        seen.push_back(Range.Value());
        return R;
    }
};

TEST(SharedTest, BoundVariablesAreReadAtEachUse) {
    auto node = std::make_unique<ReadRange>();
    ReadRange* reader = node.get();
    BehaviourGraph graph(std::move(node));
    graph.Tick();
    graph.blackboard().Set("Range", 400.f);
    // Bound after the graph has already ticked, so the next update reads 400 in place of the
    // constant 1.
    reader->Range.Bind(graph.blackboard(), "Range");
    graph.Tick();
    graph.blackboard().Set("Range", 250.f);
    graph.Tick();
    reader->Range.SetValue(90.f);  // writes through to the entry
    graph.Tick();
    EXPECT_EQ(reader->seen, (std::vector<float>{1.f, 400.f, 250.f, 90.f}));
    EXPECT_EQ(graph.blackboard().GetOr("Range", 0.f), 90.f);
}

TEST(SharedTest, ABoundVariableSeesItsEntryAppearAndFollowsARebind) {
    Blackboard board;
    Blackboard other;
    SharedFloat range{1.f};
    // The binding comes before the entry exists, which is allowed: reads fall back to the constant
    // until Set creates it.
    range.Bind(board, "Range");
    EXPECT_EQ(range.Value(), 1.f) << "no entry yet: the constant";
    board.Set("Range", 400.f);
    EXPECT_EQ(range.Value(), 400.f);
    board.Set("Range", 250.f);
    EXPECT_EQ(range.Peek(), 250.f);
    other.Set("Range", 7.f);
    range.Bind(other, "Range");
    EXPECT_EQ(range.Value(), 7.f);
    // Falls back to the constructor's 1, not to the 7 read through the previous binding.
    range.Bind(other, "Missing");
    EXPECT_EQ(range.Value(), 1.f);
    range.SetConstant(3.f);
    EXPECT_EQ(range.Value(), 3.f);
}

TEST(SharedTest, AnEntryKeepsItsKind) {
    // Gives access to the error that a mismatched Set or Get logs, so it is created before the
    // board is used.
    engine::testing::Harness h;
    Blackboard board;
    EXPECT_TRUE(board.Set("Range", 400.f));
    // The first Set fixed the kind as float. A bool is refused with false and the stored 400 is
    // left alone.
    EXPECT_FALSE(board.Set("Range", true));
    EXPECT_EQ(board.GetOr("Range", 0.f), 400.f);
    EXPECT_FALSE(board.Get<bool>("Range").has_value());
    EXPECT_TRUE(h.log().Contains("holds a float, not a bool", log::Level::Error));
    SharedBool flag{true};
    flag.Bind(board, "Range");
    EXPECT_TRUE(flag.Value()) << "an entry of another kind reads as the constant";
}

// ---------------------------------------------------------------- runner

class Recorder : public Behaviour {
public:
    Log* log = nullptr;
    void Update() override { log->push_back("agent update"); }
};

class LogTick : public BehaviourNode {
public:
    Log* log = nullptr;
    GameObject* selfSeen = nullptr;

protected:
    NodeStatus OnUpdate() override {
        log->push_back("graph tick");
        selfSeen = Self();
        // Stays Running, so the end entry can come only from something stopping the graph.
        return R;
    }
    void OnEnd() override { log->push_back("graph end"); }
};

TEST(BehaviourGraphRunnerTest, TicksOncePerFrameBeforeComponentsAddedAfterIt) {
    engine::testing::Harness h;
    Log log;
    BehaviourGraphRunner* runner = nullptr;
    LogTick* tick = nullptr;
    GameObject* rival = nullptr;
    h.BuildScene([&] {
        rival = &GameObject::Create("Rival");
        runner = &rival->AddComponent<BehaviourGraphRunner>();
        auto node = std::make_unique<LogTick>();
        node->log = &log;
        tick = node.get();
        runner->SetGraph(std::make_unique<BehaviourGraph>(std::move(node)));
        // Added after the runner; that order puts its update behind the graph's tick in each
        // frame.
        rival->AddComponent<Recorder>().log = &log;
    });
    h.Step(2);
    EXPECT_EQ(log, (Log{"graph tick", "agent update", "graph tick", "agent update"}));
    EXPECT_EQ(tick->selfSeen, rival);
    EXPECT_EQ(runner->blackboard()->GetOr(Blackboard::kSelf, Ref<GameObject>()).get(), rival);
    log.clear();
    // Ends the running root inside the call, as the log is checked before another frame is
    // stepped.
    runner->SetEnabled(false);
    EXPECT_EQ(log, (Log{"graph end"})) << "disabling ends the running nodes";
    h.Step(1);
    EXPECT_EQ(log, (Log{"graph end", "agent update"}));
}

TEST(BehaviourGraphRunnerTest, StopsWhenTheRootFinishesUnlessRestarting) {
    engine::testing::Harness h;
    Log log;
    BehaviourGraphRunner* runner = nullptr;
    Probe* probe = nullptr;
    h.BuildScene([&] {
        runner = &GameObject::Create("Agent").AddComponent<BehaviourGraphRunner>();
        auto p = std::make_unique<Probe>("p", log, std::vector<NodeStatus>{S});
        probe = p.get();
        runner->SetGraph(std::make_unique<BehaviourGraph>(std::move(p)));
    });
    // The root succeeds in the first frame, and the two frames after it do not update it again.
    h.Step(3);
    EXPECT_EQ(probe->updates, 1);
    EXPECT_TRUE(runner->finished());
    EXPECT_EQ(runner->status(), S);
    runner->restartWhenComplete = true;
    // Restarting gives one run a frame, even for a root that succeeds at once: 1 earlier update
    // plus 3 makes 4. A forever repeat over the same child would do two per tick.
    h.Step(3);
    EXPECT_EQ(probe->updates, 4);
}

}  // namespace
