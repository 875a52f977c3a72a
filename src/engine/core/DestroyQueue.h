#pragma once
// Destroy requests and the teardown they lead to. A destroy takes effect at the end of the frame
// it was asked in (or once its delay has passed on the game clock): OnDisable for what was
// enabled, then OnDestroy for what woke, then the objects read as dead and are freed, once for
// the whole batch, so destroying n objects costs linear time.

#include <memory>
#include <vector>

#include "engine/core/ScratchLists.h"

namespace engine {

class Component;
class GameObject;
class ObjectRegistry;
class Object;
class RoutineScheduler;
class Scene;
class StartQueue;
class TimedCalls;
struct Lifeline;

class DestroyQueue {
public:
    /// A teardown also stops the behaviours' routines and timed calls and takes them off the
    /// frame-call list and the start queue.
    DestroyQueue(ObjectRegistry& objects, StartQueue& starts, TimedCalls& timedCalls,
                 RoutineScheduler& routines);

    /// Destroys the object and everything under it at the end of this frame, or `delay`
    /// seconds of game time later.
    void Request(GameObject& go, float delay);
    /// Removes the component likewise; a Transform is refused.
    void Request(Component& c, float delay);
    /// Carries out every request that is due, also those that OnDestroy callbacks add.
    void Process();
    /// Destroys every object of the scene now, without waiting for the end of the frame.
    void DestroyAllIn(Scene& scene);

private:
    struct Pending {
        Object* target;
        std::shared_ptr<Lifeline> life;
        bool isObject;
        double due;  ///< Game time; negative: at the end of the frame.
    };
    /// Tears the subtree down (OnDisable, OnDestroy) and marks it dead; RemoveDestroyed frees
    /// it.
    void DestroyTreeNow(GameObject& root);
    void DestroyComponentNow(Component& c);
    /// Stops the object's behaviours and marks the object and its components dead.
    void TearDownObject(GameObject& go);
    /// Frees every object marked dead and clears dead behaviours off the start queue.
    void RemoveDestroyed();

    ObjectRegistry& objects_;
    StartQueue& starts_;
    TimedCalls& timedCalls_;
    RoutineScheduler& routines_;
    std::vector<Pending> queue_;
    std::vector<Pending> scratch_;
    /// The requests not yet due, while a pass sorts the queue.
    std::vector<Pending> later_;
    /// The subtrees being torn down; a teardown that leads to another uses the next list.
    ScratchLists<GameObject*> subtrees_;
};

}  // namespace engine
