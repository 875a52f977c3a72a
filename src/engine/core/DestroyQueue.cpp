#include "engine/core/DestroyQueue.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/StartQueue.h"
#include "engine/core/Time.h"
#include "engine/core/TimedCalls.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

/// Room made with the queue for the requests of one busy frame, and for the subtrees of the
/// first two levels of teardown, so that the first frame that destroys something takes nothing
/// from the heap. Busier frames still grow the lists, once.
constexpr size_t kRoomForRequests = 64;
constexpr size_t kRoomForSubtree = 64;
constexpr size_t kSubtreeLevels = 2;

}  // namespace

DestroyQueue::DestroyQueue(ObjectRegistry& objects, StartQueue& starts, TimedCalls& timedCalls,
                           RoutineScheduler& routines)
    : objects_(objects), starts_(starts), timedCalls_(timedCalls), routines_(routines) {
    queue_.reserve(kRoomForRequests);
    scratch_.reserve(kRoomForRequests);
    later_.reserve(kRoomForRequests);
    subtrees_.Reserve(kSubtreeLevels, kRoomForSubtree);
}

void DestroyQueue::Request(GameObject& go, float delay) {
    if (delay <= 0.f) go.destroyRequested_ = true;
    queue_.push_back({&go, go.lifeline(), true, delay > 0.f ? Time::time + delay : -1.0});
}

void DestroyQueue::Request(Component& c, float delay) {
    if (dynamic_cast<Transform*>(&c)) {
        log::Error("Destroy refused: a Transform cannot be removed from '" + c.name() + "'");
        return;
    }
    if (delay <= 0.f) c.destroyRequested_ = true;
    queue_.push_back({&c, c.lifeline(), false, delay > 0.f ? Time::time + delay : -1.0});
}

void DestroyQueue::Process() {
    // Destroys requested by OnDestroy callbacks are processed in the same pass.
    for (int guard = 0; guard < 64 && !queue_.empty(); ++guard) {
        scratch_.clear();
        auto due = [](const Pending& p) { return p.due < 0 || Time::time >= p.due; };
        later_.clear();
        for (auto& p : queue_) {
            if (!p.life->alive) continue;
            if (due(p)) scratch_.push_back(p);
            else later_.push_back(p);
        }
        queue_.swap(later_);
        later_.clear();
        if (scratch_.empty()) break;
        std::vector<Pending> now;
        now.swap(scratch_);
        bool objectsDestroyed = false;
        for (auto& p : now) {
            if (!p.life->alive) continue;
            if (p.isObject) {
                DestroyTreeNow(*static_cast<GameObject*>(p.target));
                objectsDestroyed = true;
            } else {
                DestroyComponentNow(*static_cast<Component*>(p.target));
            }
        }
        // Once for the whole batch: a frame that destroys many objects costs linear time.
        if (objectsDestroyed) RemoveDestroyed();
        scratch_.swap(now);
    }
    objects_.CompactBehaviours();
}

void DestroyQueue::DestroyAllIn(Scene& scene) {
    std::vector<Ref<GameObject>> roots;
    for (auto& o : scene.objects())
        if (!o->transform().parent()) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* go = r.get()) DestroyTreeNow(*go);
    RemoveDestroyed();
}

void DestroyQueue::TearDownObject(GameObject& go) {
    for (auto& c : go.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            routines_.StopAll(*b);
            timedCalls_.Cancel(*b, nullptr);
            objects_.UnregisterBehaviour(*b);
            // Taken off the start queue by RemoveDestroyed, in one pass for all.
            if (b->startQueued_) starts_.MarkDirty();
        }
        c->MarkDead();
    }
    go.MarkDead();
}

void DestroyQueue::RemoveDestroyed() {
    // The dead objects are still allocated here: their components can be asked whether they
    // live before the scenes free them.
    starts_.RemoveDead();
    objects_.RemoveDeadObjects();
}

void DestroyQueue::DestroyTreeNow(GameObject& root) {
    auto lease = subtrees_.Borrow();
    std::vector<GameObject*>& subtree = *lease;
    ObjectRegistry::CollectSubtree(root, subtree);
    for (GameObject* go : subtree) go->destroyRequested_ = true;
    // OnDisable for everything that was enabled, then OnDestroy for everything that woke.
    for (GameObject* go : subtree) {
        bool wasActive = go->activeInHierarchy_ && !go->asleep_;
        go->activeInHierarchy_ = false;
        if (!wasActive) continue;
        for (auto& c : go->components_) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (b && b->enabledCalled_) {
                b->enabledCalled_ = false;
                routines_.StopAll(*b);
                b->OnDisable();
            }
        }
    }
    for (GameObject* go : subtree) {
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            if (b && b->awoken_ && b->IsAlive()) b->OnDestroy();
        }
    }
    root.transform().DetachFromParent();
    for (GameObject* go : subtree) TearDownObject(*go);
}

void DestroyQueue::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            routines_.StopAll(*b);
            b->OnDisable();
        }
        if (b->awoken_) b->OnDestroy();
        routines_.StopAll(*b);
        timedCalls_.Cancel(*b, nullptr);
        objects_.UnregisterBehaviour(*b);
        if (b->startQueued_) starts_.Remove(*b);
    }
    c.MarkDead();
    auto& v = go.components_;
    v.erase(std::remove_if(v.begin(), v.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; }),
            v.end());
}

}  // namespace engine
