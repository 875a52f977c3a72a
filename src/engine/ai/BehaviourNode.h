#pragma once
// A node of a behaviour graph. The graph's runner ticks the root once per frame; a node ticked
// while not running starts (OnStart), is updated (OnUpdate) in that same tick, and ends (OnEnd)
// in the tick its OnStart or OnUpdate reports Success or Failure. A node ended from outside
// (its parent finished first, the runner was disabled) gets OnEnd without a result.
//
//   class AIAttackModeAction : public engine::BehaviourNode {
//   public:
//       engine::SharedObject Agent;
//   protected:
//       engine::NodeStatus OnUpdate() override;
//   };

#include <string>

#include "engine/ai/NodeStatus.h"

namespace engine {

class BehaviourGraph;
class Blackboard;
class GameObject;

class BehaviourNode {
public:
    BehaviourNode() = default;
    virtual ~BehaviourNode();
    BehaviourNode(const BehaviourNode&) = delete;
    BehaviourNode& operator=(const BehaviourNode&) = delete;

    /// Starts the node if it is not running, updates it, and ends it if it finished.
    NodeStatus Tick();
    /// Ends a running node (and its running children) without a result; nothing when idle.
    void Abort();

    bool IsRunning() const { return running_; }
    /// The result of the last tick (Running before the first).
    NodeStatus status() const { return status_; }
    /// How many times the node has started.
    int startCount() const { return starts_; }

    /// A label for diagnostics; the loader sets the action's name or the node's "name".
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// The graph this node belongs to, once it has been put in one.
    BehaviourGraph* graph() const { return graph_; }
    /// The graph's blackboard, or nullptr outside a graph.
    Blackboard* blackboard() const;
    /// The object the graph runs on (the runner's object), or nullptr.
    GameObject* Self() const;

    /// Puts this node (and its children) in `graph`.
    virtual void AttachTo(BehaviourGraph* graph) { graph_ = graph; }

protected:
    /// When the node starts. Report Running to go on to OnUpdate in the same tick, or a result
    /// to finish at once.
    virtual NodeStatus OnStart() { return NodeStatus::Running; }
    /// Each tick while the node runs.
    virtual NodeStatus OnUpdate() = 0;
    /// When the node ends, whatever the reason.
    virtual void OnEnd() {}
    /// Ends the node's running children (composites).
    virtual void AbortChildren() {}

private:
    void End(NodeStatus status);
    std::string name_;
    BehaviourGraph* graph_ = nullptr;
    NodeStatus status_ = NodeStatus::Running;
    bool running_ = false;
    bool ending_ = false;
    int starts_ = 0;
};

}  // namespace engine
