#pragma once
// A behaviour graph: a tree of nodes under one root, with its blackboard. A graph is built in
// code or by BehaviourGraphLoader, handed to a BehaviourGraphRunner, and ticked by it.

#include <memory>

#include "engine/ai/Blackboard.h"
#include "engine/ai/BehaviourNode.h"
#include "engine/core/Ref.h"

namespace engine {

class BehaviourGraph {
public:
    explicit BehaviourGraph(std::unique_ptr<BehaviourNode> root = nullptr);
    ~BehaviourGraph();
    BehaviourGraph(const BehaviourGraph&) = delete;
    BehaviourGraph& operator=(const BehaviourGraph&) = delete;

    BehaviourNode* root() const { return root_.get(); }
    /// Replaces the root (the old tree's running nodes are ended first).
    void SetRoot(std::unique_ptr<BehaviourNode> root);
    Blackboard& blackboard() { return blackboard_; }
    const Blackboard& blackboard() const { return blackboard_; }

    /// The object the graph runs on; also the blackboard entry "Self".
    GameObject* self() const { return self_.get(); }
    void SetSelf(GameObject* object);

    /// One tick of the root; a finished root starts over.
    NodeStatus Tick();
    /// Ends every running node (OnEnd) without a result; the next tick starts afresh.
    void Abort();
    /// Ticks so far.
    int ticks() const { return ticks_; }

private:
    Blackboard blackboard_;
    std::unique_ptr<BehaviourNode> root_;
    Ref<GameObject> self_;
    int ticks_ = 0;
};

}  // namespace engine
