/*
 * Owns one graph, ticks it, and latches the root's result so that later ticks are held back until
 * a restart is allowed.
 */
#include "engine/ai/BehaviourGraphRunner.h"

#include "engine/core/GameObject.h"

namespace engine {

void BehaviourGraphRunner::SetGraph(std::unique_ptr<BehaviourGraph> graph) {
    // The old nodes get their OnEnd while their graph still exists, before the move below destroys
    // it.
    if (graph_) graph_->Abort();
    graph_ = std::move(graph);
    if (graph_) graph_->SetSelf(&gameObject());
    status_ = NodeStatus::Running;
    finished_ = false;
}

void BehaviourGraphRunner::Tick() {
    if (!graph_) return;
    if (finished_) {
        if (!restartWhenComplete) return;
        finished_ = false;
    }
    status_ = graph_->Tick();
    finished_ = status_ != NodeStatus::Running;
}

void BehaviourGraphRunner::OnEnable() {
    status_ = NodeStatus::Running;
    finished_ = false;
}

void BehaviourGraphRunner::OnDisable() {
    if (graph_) graph_->Abort();
}

}  // namespace engine
