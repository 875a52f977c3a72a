#pragma once
// Runs a behaviour graph on its object: one tick per frame, in this component's Update.
//
// Updates run in the order behaviours were added (across all objects), so to tick the graph
// before the agent's other Updates in a frame, add the runner before them (first on the agent,
// before any component added later at Start). When the graph's root finishes, the runner
// stops ticking unless restartWhenComplete. Disabling the runner ends the running nodes
// (OnEnd); enabling it again starts the graph afresh.

#include <memory>

#include "engine/ai/BehaviourGraph.h"
#include "engine/core/Component.h"

namespace engine {

class BehaviourGraphRunner : public Behaviour {
public:
    /// Start the graph over after its root finished (the next frame), instead of stopping.
    bool restartWhenComplete = false;

    /// Replaces the graph (the old one's running nodes are ended) and makes this object its
    /// "Self".
    void SetGraph(std::unique_ptr<BehaviourGraph> graph);
    BehaviourGraph* graph() const { return graph_.get(); }
    /// The graph's blackboard, or nullptr without a graph.
    Blackboard* blackboard() const { return graph_ ? &graph_->blackboard() : nullptr; }

    /// The root's result of the last tick (Running before the first).
    NodeStatus status() const { return status_; }
    /// True when the root finished and the runner no longer ticks it.
    bool finished() const { return finished_; }

    /// One tick now (Update calls this once per frame).
    void Tick();

    void Update() override { Tick(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<BehaviourGraph> graph_;
    NodeStatus status_ = NodeStatus::Running;
    bool finished_ = false;
};

}  // namespace engine
