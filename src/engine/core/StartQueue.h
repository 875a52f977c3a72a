#pragma once
// Behaviours waiting for their Start. Start runs once, before the behaviour's first FixedUpdate
// or Update, first in, first out; a behaviour disabled before it keeps it pending until it is
// enabled again, and one destroyed before it never gets it.

#include <cstddef>
#include <vector>

namespace engine {

class Behaviour;

class StartQueue {
public:
    /// Queues the behaviour's Start, unless it has started or is queued already.
    void Queue(Behaviour& b);
    /// Runs the queued Starts, also those queued by a Start of this same pass.
    void Run();
    /// Takes the behaviour off the queue at once (a component destroyed on its own).
    void Remove(Behaviour& b);
    /// A queued behaviour is being destroyed; RemoveDead takes it off, once for a batch.
    void MarkDirty() { dirty_ = true; }
    /// Takes every behaviour that is no longer alive off the queue, when MarkDirty was called.
    void RemoveDead();

private:
    std::vector<Behaviour*> queue_;
    /// Where Run has got to; Starts queued meanwhile are appended behind it.
    size_t head_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
