/*
 * Holds behaviours until their first Start in a vector read by index, so a Start can append more
 * during the pass; removal nulls slots instead of erasing them, which keeps head_ valid.
 */
#include "engine/core/StartQueue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

void StartQueue::Queue(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    queue_.push_back(&b);
}

void StartQueue::Run() {
    while (head_ < queue_.size()) {
        Behaviour* b = queue_[head_++];
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_ || b->destroyRequested() || b->gameObject().destroyRequested()) continue;
        // It leaves the queue with started_ still false, so a later Queue call accepts it again.
        if (!b->enabledCalled_) continue;
        b->started_ = true;
        b->Start();
    }
    queue_.clear();
    head_ = 0;
}

void StartQueue::Remove(Behaviour& b) {
    std::replace(queue_.begin(), queue_.end(), &b, static_cast<Behaviour*>(nullptr));
}

void StartQueue::RemoveDead() {
    if (!dirty_) return;
    for (Behaviour*& b : queue_)
        if (b && !b->IsAlive()) b = nullptr;
    dirty_ = false;
}

}  // namespace engine
