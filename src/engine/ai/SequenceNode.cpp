/*
 * Keeps the index of the child in progress between ticks, so children that already succeeded are
 * not repeated until OnStart.
 */
#include "engine/ai/SequenceNode.h"

namespace engine {

NodeStatus SequenceNode::OnStart() {
    current_ = 0;
    return NodeStatus::Running;
}

NodeStatus SequenceNode::OnUpdate() {
    while (current_ < children_.size()) {
        const NodeStatus s = children_[current_]->Tick();
        if (s != NodeStatus::Success) return s;
        ++current_;
    }
    return NodeStatus::Success;
}

}  // namespace engine
