#pragma once
// Base of the nodes that run other nodes. A composite owns its children and ends the ones still
// running when it ends itself.

#include <memory>
#include <vector>

#include "engine/ai/BehaviourNode.h"

namespace engine {

class CompositeNode : public BehaviourNode {
public:
    /// Adds a child after the others; returns it for further set-up.
    BehaviourNode& Add(std::unique_ptr<BehaviourNode> child);
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        Add(std::move(child));
        return ref;
    }
    const std::vector<std::unique_ptr<BehaviourNode>>& children() const { return children_; }

    void AttachTo(BehaviourGraph* graph) override;

protected:
    void AbortChildren() override;
    std::vector<std::unique_ptr<BehaviourNode>> children_;
};

}  // namespace engine
