#pragma once
// A first-in, first-out queue of scene-object references for the pools. It keeps its storage
// between uses: once it has held its largest number of objects, queueing and taking allocate
// nothing, so a streaming corridor can hand objects in and out every step without touching the
// heap.

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ObjectQueue {
public:
    bool empty() const { return head_ == items_.size(); }
    size_t size() const { return items_.size() - head_; }

    /// Puts `object` at the back.
    void Enqueue(engine::Ref<engine::GameObject> object);
    /// Takes the object at the front; an empty Ref when the queue is empty.
    engine::Ref<engine::GameObject> Dequeue();
    /// The object at position `i` from the front (0 is the next to be taken).
    const engine::Ref<engine::GameObject>& At(size_t i) const { return items_[head_ + i]; }

private:
    /// Pooled: a pool that outgrows its list takes a block that another list gave back.
    engine::pool::PooledVector<engine::Ref<engine::GameObject>> items_;
    /// Index of the front in items_; everything before it has been taken.
    size_t head_ = 0;
};

}  // namespace game
