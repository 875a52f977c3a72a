/*
 * Counts the child's finished runs, ticking it at most twice per update.
 */
#include "engine/ai/RepeatNode.h"

namespace engine {

NodeStatus RepeatNode::OnStart() {
    iterations_ = 0;
    return children_.empty() ? NodeStatus::Failure : NodeStatus::Running;
}

bool RepeatNode::Finished() {
    ++iterations_;
    return count_ != kForever && iterations_ >= count_;
}

NodeStatus RepeatNode::OnUpdate() {
    BehaviourNode& child = *children_.front();
    if (child.Tick() == NodeStatus::Running) return NodeStatus::Running;
    if (Finished()) return NodeStatus::Success;
    // With a count of 3 and an instant child, the first update counts two runs and the second
    // succeeds at three.
    if (child.Tick() == NodeStatus::Running) return NodeStatus::Running;
    return Finished() ? NodeStatus::Success : NodeStatus::Running;
}

}  // namespace engine
