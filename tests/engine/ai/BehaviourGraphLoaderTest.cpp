/*
 * Loads small JSON documents as behaviour graphs and checks either the nodes that come out or the
 * error text. Two test actions are registered by name before a suite runs and removed after it, so
 * the documents can refer to them. When a graph ticks inside the headless harness, the actions
 * append their names to the fixture's log through a shared pointer, and the test compares that log
 * with the expected frames. Malformed documents go through one parameterised test, which expects
 * no graph and a message naming the file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ai/BehaviourGraphLoader.h"
#include "engine/ai/BehaviourGraphRunner.h"
#include "engine/ai/NodeRegistry.h"
#include "engine/ai/ParallelNode.h"
#include "engine/ai/RepeatNode.h"
#include "engine/core/App.h"
#include "engine/headless/Harness.h"

using namespace engine;

namespace {

// The loader creates the actions, so a test cannot hand them a log; they reach the current
// fixture's one through this pointer, which is null between tests.
std::vector<std::string>* g_log = nullptr;

// Stands in for a game action: logs its updates and reads its parameters each time.
class SteerAction : public BehaviourNode {
public:
    SharedObject Agent;
    SharedFloat Range{10.f};
    SharedVec3 Offset;
    SharedBool Strict{false};
    float lastRange = 0.f;

protected:
    NodeStatus OnUpdate() override {
        // Fails before logging, so a Test Steer entry in the log also shows that Agent resolved to
        // an object.
        if (!Agent.Value()) return NodeStatus::Failure;
        lastRange = Range.Value();
        if (g_log) g_log->push_back(name());
        return NodeStatus::Running;
    }
};

// Stands in for the collectible reaction: succeeds whenever its flag is up, and clears it.
class ReactAction : public BehaviourNode {
public:
    SharedBool Pending;
    void BindParameters(NodeArgs& args) { args.Require("Pending", Pending); }

protected:
    NodeStatus OnUpdate() override {
        if (g_log) g_log->push_back(name());
        if (!Pending.Value()) return NodeStatus::Running;
        // Writes through the binding to the blackboard entry. Were the flag left up, the restarted
        // run would succeed again instead of settling into Running.
        Pending.SetValue(false);
        return NodeStatus::Success;
    }
};

class GraphLoaderTest : public ::testing::Test {
protected:
    // Runs once per suite. The derived error suite inherits it, so each suite registers both names
    // for itself and the matching teardown takes them away.
    static void SetUpTestSuite() {
        NodeRegistry::Register("Test Steer", [](NodeArgs& args) -> std::unique_ptr<BehaviourNode> {
            auto node = std::make_unique<SteerAction>();
            // Require makes a missing Agent an error, while Bind leaves the member's default in
            // place when the document has no such key.
            args.Require("Agent", node->Agent);
            args.Bind("Range", node->Range);
            args.Bind("Offset", node->Offset);
            args.Bind("Strict", node->Strict);
            return node;
        });
        NodeRegistry::Register<ReactAction>("Test React");
    }
    static void TearDownTestSuite() {
        NodeRegistry::Unregister("Test Steer");
        NodeRegistry::Unregister("Test React");
    }
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }

    // Members are destroyed in reverse order, so log goes before the harness; TearDown has cleared
    // g_log by then, and the actions check it before logging.
    engine::testing::Harness h;
    std::vector<std::string> log;
};

// The rival's graph: reaction under its own repeat, then avoidance, search and attack, every
// frame, for ever.
const char* kRivalGraph = R"({
  "blackboard": {"Range": 400, "FieldOfView": 90, "HasCollected": false},
  "root": {"type": "Repeat", "forever": true, "children": [
    {"type": "Parallel", "children": [
      {"type": "Repeat", "forever": true, "children": [
        {"type": "Action", "name": "Test React", "Pending": {"var": "HasCollected"}}]},
      {"type": "Action", "name": "Test Steer", "Agent": {"var": "Self"},
       "Range": {"var": "Range"}, "comment": "avoid"},
      {"type": "Action", "name": "Test Steer", "Agent": {"var": "Self"}, "Range": 250},
      {"type": "Action", "name": "Test Steer", "Agent": {"var": "Self"}}]}]}
})";

TEST_F(GraphLoaderTest, LoadsTheRivalGraphAndRunsEveryActionEachFrame) {
    GraphLoadResult loaded = BehaviourGraphLoader::FromText(kRivalGraph, "rival.json");
    ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
    // The casts check the concrete type at each level. The node pointers outlast the move into the
    // runner below, because it hands over ownership without relocating the nodes.
    auto* root = dynamic_cast<RepeatNode*>(loaded.graph->root());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->forever());
    auto* par = dynamic_cast<ParallelNode*>(root->children().at(0).get());
    ASSERT_NE(par, nullptr);
    ASSERT_EQ(par->children().size(), 4u);
    // Child 0 is the nested repeat. The three steer nodes follow in document order: Range bound to
    // the blackboard, given as 250, and left out.
    auto* avoid = dynamic_cast<SteerAction*>(par->children()[1].get());
    auto* search = dynamic_cast<SteerAction*>(par->children()[2].get());
    auto* attack = dynamic_cast<SteerAction*>(par->children()[3].get());
    ASSERT_TRUE(avoid && search && attack);

    BehaviourGraphRunner* runner = nullptr;
    h.BuildScene([&] {
        runner = &GameObject::Create("Rival").AddComponent<BehaviourGraphRunner>();
        runner->SetGraph(std::move(loaded.graph));
    });
    h.Step(2);
    // HasCollected starts false, so the reaction logs once and stays Running; with three steers
    // that makes four entries a frame and eight after two.
    const std::vector<std::string> frame = {"Test React", "Test Steer", "Test Steer", "Test Steer"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(log, twice);
    EXPECT_EQ(avoid->lastRange, 400.f);
    EXPECT_EQ(search->lastRange, 250.f);
    EXPECT_EQ(attack->lastRange, 10.f) << "an absent parameter keeps the node's default";

    // A pick-up: the reaction succeeds, is restarted in the same frame and consumes nothing more.
    log.clear();
    runner->blackboard()->Set("HasCollected", true);
    runner->blackboard()->Set("Range", 300.f);
    h.Step(1);
    // The first reaction clears the flag and succeeds, its repeat starts it again, and the second
    // run finds the flag down and waits: two entries, then the three steers.
    EXPECT_EQ(log, (std::vector<std::string>{"Test React", "Test React", "Test Steer", "Test Steer",
                                             "Test Steer"}));
    // The fallback is true, so a missing entry would fail the check as well as a flag still up.
    EXPECT_FALSE(runner->blackboard()->GetOr("HasCollected", true));
    EXPECT_EQ(avoid->lastRange, 300.f) << "a bound parameter is read at each use";
    EXPECT_EQ(runner->status(), NodeStatus::Running);
}

// A document with no "root" key is taken as the root node itself. On a Sequence "name" is a label
// for the node, whereas on an Action it selects the registered factory.
TEST_F(GraphLoaderTest, ABareNodeIsAGraph) {
    GraphLoadResult loaded = BehaviourGraphLoader::FromText(
        R"({"type": "Sequence", "name": "Main", "children": [
              {"type": "Action", "name": "Test Steer", "Agent": {"var": "Self"},
               "Offset": [1, 2, 3], "Strict": true}]})",
        "bare.json");
    ASSERT_TRUE(loaded.ok()) << loaded.ErrorText();
    EXPECT_EQ(loaded.graph->root()->name(), "Main");
}

TEST_F(GraphLoaderTest, ReadsAFile) {
    const std::string path = ::testing::TempDir() + "graph_loader_test.json";
    {
        // The inner block closes the stream, which flushes the text before the loader opens the
        // file.
        std::ofstream out(path);
        out << kRivalGraph;
    }
    EXPECT_TRUE(BehaviourGraphLoader::FromFile(path).ok());
    GraphLoadResult missing = BehaviourGraphLoader::FromFile(path + ".absent");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.ErrorText().find("cannot be read"), std::string::npos);
}

struct BadCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char* json;
    const char* message;  // expected within the error text
};

// Derives from the loader fixture for its registered actions: without Test Steer, the cases about
// its parameters would stop at the unknown action.
class GraphLoaderErrorTest : public GraphLoaderTest,
                             public ::testing::WithParamInterface<BadCase> {};

TEST_P(GraphLoaderErrorTest, GivesAClearErrorAndNoGraph) {
    const BadCase& c = GetParam();
    GraphLoadResult loaded = BehaviourGraphLoader::FromText(c.json, "bad.json");
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.graph, nullptr);
    ASSERT_FALSE(loaded.errors.empty());
    const std::string text = loaded.ErrorText();
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("bad.json: ", 0), 0u) << "every message names the file: " << text;
}

// The inside of a valid action object without its braces, so a case can append keys. Adjacent
// literals join: R"({)" STEER R"(, "Rnage": 3})" becomes one object with four keys.
#define STEER R"("type": "Action", "name": "Test Steer", "Agent": {"var": "Self"})"

// Where a fragment includes a path, a bare node is "/", its first child's first child is
// "/children/0/children/0", and the node under a "root" key is "/root". A fragment may match
// anywhere in the error text, so it need not be the whole message.
INSTANTIATE_TEST_SUITE_P(
    Documents, GraphLoaderErrorTest,
    ::testing::Values(
        BadCase{"NotJson", "{\"type\": ", "bad.json: not valid JSON"},
        BadCase{"NotAnObject", "[1, 2]", "node /: a node must be a JSON object"},
        BadCase{"NoType", R"({"children": []})", "node /: a node needs \"type\""},
        BadCase{"UnknownType", R"({"type": "Loop", "children": []})",
                "node /: unknown node type \"Loop\""},
        BadCase{"UnknownAction",
                R"({"type": "Parallel", "children": [{"type": "Sequence", "children": [
                    {"type": "Action", "name": "Fly Home"}]}]})",
                "node /children/0/children/0 (Action \"Fly Home\"): no action is registered"},
        BadCase{"ActionWithoutName", R"({"type": "Action"})",
                "node / (Action): an Action needs \"name\""},
        BadCase{"ActionWithChildren", R"({)" STEER R"(, "children": []})",
                "an Action has no children"},
        BadCase{"UnknownParameter", R"({)" STEER R"(, "Rnage": 3})",
                "(Action \"Test Steer\"): unknown parameter \"Rnage\""},
        BadCase{"MissingRequiredParameter", R"({"type": "Action", "name": "Test Steer"})",
                "parameter \"Agent\" is missing"},
        BadCase{"ParameterOfTheWrongKind", R"({)" STEER R"(, "Range": "far"})",
                "parameter \"Range\" needs a float, got \"far\""},
        BadCase{"Vec3OfTwo", R"({)" STEER R"(, "Offset": [1, 2]})",
                "parameter \"Offset\" needs a vec3"},
        BadCase{"UndeclaredVariable", R"({)" STEER R"(, "Range": {"var": "Reach"}})",
                "blackboard entry \"Reach\" is not declared"},
        BadCase{"VariableOfTheWrongKind",
                R"({"blackboard": {"Range": true}, "root": {)" STEER
                R"(, "Range": {"var": "Range"}}})",
                "node /root (Action \"Test Steer\"): parameter \"Range\" needs a float, but "
                "blackboard entry \"Range\" is a bool"},
        BadCase{"BindingWithoutVar", R"({)" STEER R"(, "Range": {"value": 3}})",
                "a binding must be {\"var\""},
        BadCase{"RepeatWithoutCount", R"({"type": "Repeat", "children": [{)" STEER R"(}]})",
                "a Repeat needs \"forever\": true or \"count\": n"},
        BadCase{"RepeatForeverFalse",
                R"({"type": "Repeat", "forever": false, "children": [{)" STEER R"(}]})",
                "\"forever\" must be true"},
        BadCase{"RepeatBadCount",
                R"({"type": "Repeat", "count": 0.5, "children": [{)" STEER R"(}]})",
                "\"count\" must be a whole number of at least 1"},
        BadCase{"RepeatTwoChildren",
                R"({"type": "Repeat", "count": 2, "children": [{)" STEER R"(}, {)" STEER R"(}]})",
                "a Repeat needs exactly one child, it has 2"},
        BadCase{"ChildrenNotAnArray", R"({"type": "Sequence", "children": {}})",
                "node / (Sequence): \"children\" must be an array"},
        BadCase{"UnknownKeyOnAComposite", R"({"type": "Selector", "children": [], "loop": 1})",
                "unknown key \"loop\""},
        BadCase{"DeclaringSelf", R"({"blackboard": {"Self": 1}, "root": {)" STEER R"(}})",
                "\"Self\" is the runner's object"},
        BadCase{"BlackboardKindUnknown",
                R"({"blackboard": {"X": {"type": "colour"}}, "root": {)" STEER R"(}})",
                "blackboard entry \"X\": \"type\" must be one of"},
        BadCase{"BlackboardValueWrong",
                R"({"blackboard": {"X": {"type": "int", "value": 2.5}}, "root": {)" STEER R"(}})",
                "blackboard entry \"X\": the value 2.5 does not fit the kind int"},
        BadCase{"UnknownGraphKey", R"({"root": {)" STEER R"(}, "board": {}})",
                "unknown key \"board\""}),
    [](const auto& info) { return std::string(info.param.name); });

#undef STEER

// One error per child: an unregistered action, an unknown type, and a number where Agent needs an
// object. The exact count also shows that the parent adds no message of its own for its failed
// children.
TEST_F(GraphLoaderTest, ReportsEveryErrorNotJustTheFirst) {
    GraphLoadResult loaded = BehaviourGraphLoader::FromText(
        R"({"type": "Parallel", "children": [
              {"type": "Action", "name": "Nope"},
              {"type": "Jump"},
              {"type": "Action", "name": "Test Steer", "Agent": 3}]})",
        "many.json");
    EXPECT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.errors.size(), 3u) << loaded.ErrorText();
}

TEST_F(GraphLoaderTest, DeeplyNestedDocumentIsRefusedNotCrashed) {
    nlohmann::json doc = {{"type", "Action"}, {"name", "Test Steer"}, {"Agent", {{"var", "Self"}}}};
    // Wraps the valid leaf in another Sequence on each pass, 1000 in all, so depth is the only
    // reason to refuse it. json::array states the kind outright, since nlohmann otherwise picks
    // object or array from the contents of a braced list.
    for (int i = 0; i < 1000; ++i)
        doc = nlohmann::json{{"type", "Sequence"}, {"children", nlohmann::json::array({doc})}};
    GraphLoadResult loaded = BehaviourGraphLoader::FromJson(doc, "deep.json");
    EXPECT_FALSE(loaded.ok());
    EXPECT_NE(loaded.ErrorText().find("nested deeper than 64"), std::string::npos)
        << loaded.ErrorText();
}

}  // namespace
