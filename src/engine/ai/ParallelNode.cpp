/*
 * Remembers in done_ which children have succeeded since the start, so later ticks skip them.
 */
#include "engine/ai/ParallelNode.h"

namespace engine {

NodeStatus ParallelNode::OnStart() {
    done_.assign(children_.size(), false);
    return NodeStatus::Running;
}

NodeStatus ParallelNode::OnUpdate() {
    bool all = true;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (done_[i]) continue;
        const NodeStatus s = children_[i]->Tick();
        // Returning is enough here: Tick then calls End, which aborts the children still running.
        if (s == NodeStatus::Failure) return NodeStatus::Failure;
        if (s == NodeStatus::Success)
            done_[i] = true;
        else
            all = false;
    }
    return all ? NodeStatus::Success : NodeStatus::Running;
}

}  // namespace engine
