#pragma once
// Base of everything that lives in a scene (game objects and their components). An object knows
// its name and whether it has been destroyed; Ref<T> handles observe the latter.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/BlockPool.h"

namespace engine {

/// Shared between an object and every Ref to it; cleared when the object is really destroyed.
struct Lifeline {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Objects and components live in pooled memory: a run that keeps making and destroying
    /// them reuses the blocks of the destroyed ones instead of asking the heap.
    static void* operator new(std::size_t size) { return pool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        pool::Release(block, size);
    }

    /// Unique for the process, increasing in creation order.
    uint64_t GetInstanceID() const { return instanceId_; }

    /// False once the object has been destroyed (at the end of the frame Destroy was called in).
    bool IsAlive() const { return lifeline_->alive; }

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

protected:
    /// Called by the runtime when the object is torn down; every Ref to it reads empty after.
    void MarkDead() { lifeline_->alive = false; }
    friend class Runtime;
    friend class GameObject;

private:
    uint64_t instanceId_;
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace engine
