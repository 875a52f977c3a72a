#pragma once
// Ticks every unfinished child, in order, each tick. It succeeds once all children have
// succeeded (at once with no children) and fails as soon as one fails: the children after the
// failed one are not ticked in that tick, and every child still running is ended. A child that
// has succeeded is not ticked again until the parallel starts over.

#include <vector>

#include "engine/ai/CompositeNode.h"

namespace engine {

class ParallelNode : public CompositeNode {
protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

private:
    std::vector<bool> done_;
};

}  // namespace engine
