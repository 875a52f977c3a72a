#pragma once
// Tries its children one after another: a child that fails hands over to the next in the same
// tick; the first success succeeds the selector; it fails when the last child fails (at once
// with no children).

#include <cstddef>

#include "engine/ai/CompositeNode.h"

namespace engine {

class SelectorNode : public CompositeNode {
protected:
    NodeStatus OnStart() override;
    NodeStatus OnUpdate() override;

private:
    size_t current_ = 0;
};

}  // namespace engine
