/*
 * Passes ticks and aborts on to the root node and keeps the object the graph runs on in two
 * places, self_ and the blackboard's Self entry, which SetSelf writes together. A tick without a
 * root still counts and returns Failure.
 */
#include "engine/ai/BehaviourGraph.h"

namespace engine {

BehaviourGraph::BehaviourGraph(std::unique_ptr<BehaviourNode> root) : root_(std::move(root)) {
    if (root_) root_->AttachTo(this);
    blackboard_.Set<Ref<GameObject>>(Blackboard::kSelf, Ref<GameObject>());
}

BehaviourGraph::~BehaviourGraph() = default;

void BehaviourGraph::SetRoot(std::unique_ptr<BehaviourNode> root) {
    if (root_) root_->Abort();
    root_ = std::move(root);
    if (root_) root_->AttachTo(this);
}

void BehaviourGraph::SetSelf(GameObject* object) {
    self_.reset(object);
    blackboard_.Set<Ref<GameObject>>(Blackboard::kSelf, Ref<GameObject>(object));
}

NodeStatus BehaviourGraph::Tick() {
    ++ticks_;
    if (!root_) return NodeStatus::Failure;
    return root_->Tick();
}

void BehaviourGraph::Abort() {
    if (root_) root_->Abort();
}

}  // namespace engine
