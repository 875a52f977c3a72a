#pragma once
// Runs its children one after another: a child that succeeds hands over to the next in the same
// tick; the first failure fails the sequence; it succeeds when the last child succeeds (at once
// with no children).

#include <cstddef>

#include "engine/ai/CompositeNode.h"

namespace engine {

class SequenceNode : public CompositeNode {
protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

private:
    size_t current_ = 0;
};

}  // namespace engine
