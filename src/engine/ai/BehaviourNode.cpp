/*
 * Carries a node through start, update and end: a result from OnStart or OnUpdate and an Abort
 * from outside all finish in End, which also ends the children.
 */
#include "engine/ai/BehaviourNode.h"

#include "engine/ai/BehaviourGraph.h"

namespace engine {

const char* NodeStatusName(NodeStatus status) {
    switch (status) {
        case NodeStatus::Running:
            return "Running";
        case NodeStatus::Success:
            return "Success";
        case NodeStatus::Failure:
            return "Failure";
    }
    return "?";
}

BehaviourNode::~BehaviourNode() = default;

Blackboard* BehaviourNode::blackboard() const {
    return graph_ ? &graph_->blackboard() : nullptr;
}

GameObject* BehaviourNode::Self() const {
    return graph_ ? graph_->self() : nullptr;
}

NodeStatus BehaviourNode::Tick() {
    if (!running_) {
        running_ = true;
        ++starts_;
        const NodeStatus started = OnStart();
        if (started != NodeStatus::Running) {
            End(started);
            return started;
        }
    }
    const NodeStatus updated = OnUpdate();
    // OnUpdate may have led to an Abort of this node, which clears running_; testing it keeps
    // OnEnd from running twice.
    if (updated != NodeStatus::Running && running_) End(updated);
    status_ = updated;
    return updated;
}

void BehaviourNode::End(NodeStatus status) {
    status_ = status;
    if (ending_) return;
    ending_ = true;
    // Children end before this node's own OnEnd, and ending_ makes an Abort reached from either
    // call return early.
    AbortChildren();
    running_ = false;
    OnEnd();
    ending_ = false;
}

void BehaviourNode::Abort() {
    if (!running_ || ending_) return;
    End(status_);
}

}  // namespace engine
