#pragma once
// Runs its one child again and again, whatever the child reports: `count` times (then it
// succeeds) or for ever. A child that finishes is restarted in the same tick, so it gets OnEnd,
// then OnStart and OnUpdate, and is never left a tick without an update; a child that finishes
// again at once waits for the next tick, so a loop of instant nodes cannot hang the frame.
// Without a child the repeat fails.

#include "engine/ai/CompositeNode.h"

namespace engine {

class RepeatNode : public CompositeNode {
public:
    static constexpr int kForever = -1;

    /// Repeats for ever.
    RepeatNode() = default;
    /// Repeats `count` times; a count below 1 counts as for ever.
    explicit RepeatNode(int count) : count_(count >= 1 ? count : kForever) {}

    bool forever() const { return count_ == kForever; }
    int count() const { return count_; }
    /// Finished runs of the child since the repeat started.
    int iterations() const { return iterations_; }

protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

private:
    /// Counts a finished run; true when that was the last one.
    bool Finished();
    int count_ = kForever;
    int iterations_ = 0;
};

}  // namespace engine
