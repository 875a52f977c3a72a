/*
 * Keeps the index of the child in progress between ticks, so a running child resumes without
 * re-ticking the failed ones.
 */
#include "engine/ai/SelectorNode.h"

namespace engine {

NodeStatus SelectorNode::OnStart() {
    current_ = 0;
    return NodeStatus::Running;
}

NodeStatus SelectorNode::OnUpdate() {
    while (current_ < children_.size()) {
        const NodeStatus s = children_[current_]->Tick();
        if (s != NodeStatus::Failure) return s;
        ++current_;
    }
    return NodeStatus::Failure;
}

}  // namespace engine
