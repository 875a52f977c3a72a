#include "gameplay/grid/ObjectQueue.h"

#include <iterator>

namespace game {

void ObjectQueue::Enqueue(engine::Ref<engine::GameObject> object) {
    // Reuse the room taken objects left at the front before the vector would grow.
    if (head_ > 0 && items_.size() == items_.capacity()) {
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    items_.push_back(std::move(object));
}

engine::Ref<engine::GameObject> ObjectQueue::Dequeue() {
    if (empty()) return {};
    engine::Ref<engine::GameObject> front = std::move(items_[head_]);
    items_[head_].reset();
    ++head_;
    if (head_ == items_.size()) {
        items_.clear();
        head_ = 0;
    }
    return front;
}

}  // namespace game
