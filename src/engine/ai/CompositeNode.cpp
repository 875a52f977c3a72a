/*
 * Keeps children in the same graph as their parent, whichever was attached first, and passes an
 * abort on to each child.
 */
#include "engine/ai/CompositeNode.h"

namespace engine {

BehaviourNode& CompositeNode::Add(std::unique_ptr<BehaviourNode> child) {
    child->AttachTo(graph());
    children_.push_back(std::move(child));
    return *children_.back();
}

void CompositeNode::AttachTo(BehaviourGraph* g) {
    BehaviourNode::AttachTo(g);
    for (auto& c : children_) c->AttachTo(g);
}

void CompositeNode::AbortChildren() {
    for (auto& c : children_) c->Abort();
}

}  // namespace engine
