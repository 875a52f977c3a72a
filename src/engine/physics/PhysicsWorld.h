#pragma once
// The per-app physics service: it knows every collider and body and, once per fixed step
// (after every FixedUpdate), finds the pairs that start to overlap and delivers their enter
// events. There is no simulation: bodies move only with their transforms.
//
// The rules of a step:
// - A collider takes part while it is enabled on an object active in the hierarchy and neither
//   it nor its object (or an ancestor) is being destroyed.
// - A pair counts when the two shapes overlap (touching counts), at least one side has a body
//   (Collider::attachedRigidbody) and the two do not share the same body.
// - A pair enters on the step it starts to overlap and not again while it keeps overlapping. A
//   collider that leaves (disabled, deactivated, destroyed) ends its pairs silently; back while
//   still overlapping, they enter again on the next step.
// - Entering pairs are delivered in creation order of their colliders: ordered by the older
//   collider of each pair, then by the newer one. For each pair, the older collider's side
//   hears first, then the newer's.
// - A side is heard by the enabled behaviours of the collider's own object and then of the
//   object that owns its body, when that is another object (each behaviour once). With either
//   collider a trigger each hears OnTriggerEnter(the other collider); with both solid each hears
//   OnCollisionEnter(a Collision describing the other side).
// - Before each single call the pair is checked again: once either collider has been disabled,
//   deactivated or destroyed earlier in the pass, the pair delivers nothing more, and a behaviour
//   disabled, deactivated or destroyed earlier in the pass hears nothing.
//
// Cost: one sort and sweep along the axis on which the colliders are most spread out, testing
// only pairs with a body; after warm-up a step allocates nothing. Boxes move little from one
// step to the next, so the sort starts from the previous step's order and only moves what moved
// past its neighbours (an insertion sort); it sorts from scratch when the axis changes, the
// number of participants changes or the boxes moved too far. Either way the order is the same, so
// the pairs are tested and reported exactly as a sort from scratch would have them. Each collider
// keeps its body from the last look-up until a body comes or goes or a parent changes anywhere, and
// its shape and box until its fields or a transform up its chain change.
//
// Queries (OverlapSphere) read the step's sorted boxes as an index: only the colliders whose box
// meets the query's range along the sweep axis are tested, and those that may have changed since
// the step (their transform or one up the chain moved, they were created or enabled since) are
// tested wherever they are. So a query sees every transform as it is at the call without looking
// at every collider; it looks at all of them only before the first step, from inside a contact
// callback, or after more changes than the index follows (then it is as costly as before). A
// shape field (size, radius, ...) changed after the step is seen by a query that looks at that
// collider, that is one whose box at the step met the query's range, or once it moved.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld : public Service {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The running app's physics world (created on first use).
    static PhysicsWorld& Current();

    /// Detects the pairs that start to overlap and delivers their events. The app runs it after
    /// every fixed step; tests and benchmarks may call it directly.
    void Step();

    /// Appends the participating colliders (triggers included, no body needed) whose shapes
    /// overlap the sphere, in creation order, to `results` after clearing it.
    void OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& results);

    /// Colliders that exist (enabled or not).
    size_t colliderCount() const { return liveColliders_; }
    /// Pairs found overlapping at the last step.
    size_t overlappingPairCount() const { return pairs_.size(); }
    /// Steps that sorted their boxes from scratch instead of from the previous step's order.
    size_t fullSortCount() const { return fullSorts_; }

    /// Drops what steps keep from one to the next (sorted order, bodies, shapes), so that the
    /// next step works everything out afresh. Results do not change; tests compare the two.
    void ForgetKeptState();

    // ---- Called by Collider and Rigidbody as they are created, enabled and destroyed.
    void Register(Collider& collider);
    void NoteEnabled(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

private:
    struct Proxy {
        Collider* collider;
        Rigidbody* body;
        uint64_t serial;
        uint32_t slot;
        uint32_t bodySlot;
        uint32_t activation;
        bool trigger;
        glm::vec3 min;
        glm::vec3 max;
        /// The collider's kept shape: unchanged until the step's tests are done.
        const WorldShape* shape;
    };
    struct Pair {
        // Key: creation serials (lo older than hi) and the activations they were seen with.
        uint64_t lo;
        uint64_t hi;
        uint32_t loActivation;
        uint32_t hiActivation;
        // For delivery within the step that found the pair.
        Collider* loCollider;
        Collider* hiCollider;
        Rigidbody* loBody;
        Rigidbody* hiBody;
        uint32_t loSlot;
        uint32_t hiSlot;
        uint32_t loBodySlot;
        uint32_t hiBodySlot;
        bool trigger;
    };
    struct SortEntry {
        float min;
        uint32_t proxy;
    };
    /// The sweep's order: by the box's low end along the axis, then by proxy index.
    static bool SortsBefore(const SortEntry& a, const SortEntry& b) {
        return a.min != b.min ? a.min < b.min : a.proxy < b.proxy;
    }
    struct BodyOwner {
        const GameObject* owner;
        Rigidbody* body;
        uint32_t slot;
    };

    void Compact();
    void BuildBodyOwners();
    const BodyOwner* FindBody(const GameObject& go) const;
    bool Participates(const Collider& c) const;
    void GatherProxies();
    void Sweep();
    bool ReorderFromPrevious(int axis);
    void TestPair(const Proxy& a, const Proxy& b);
    void FindEntering();
    void BuildIndex();
    bool RefreshIndex();
    void MarkChanged(Collider* c);
    void MarkSubtree(const Transform& t);
    bool TestQuery(Collider& c, const WorldShape& query, const Bounds& queryBounds);
    void Deliver(const Pair& pair);
    void DeliverSide(const Pair& pair, bool loSide);
    bool PairLive(const Pair& pair) const;
    bool ColliderLive(const Collider* c, uint32_t slot, uint32_t activation) const;
    Rigidbody* LiveBody(Rigidbody* body, uint32_t slot) const;

    int hookId_ = 0;
    bool stepping_ = false;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    size_t liveColliders_ = 0;
    bool collidersDirty_ = false;
    bool bodiesDirty_ = false;

    // Per-step buffers, kept to avoid allocating after warm-up.
    std::vector<BodyOwner> bodyOwners_;
    std::vector<Proxy> proxies_;
    std::vector<SortEntry> order_;
    std::vector<uint32_t> activeWithBody_;
    std::vector<uint32_t> activeWithoutBody_;
    std::vector<Pair> found_;
    std::vector<Pair> pairs_;
    std::vector<uint32_t> entering_;
    std::vector<Ref<Behaviour>> receivers_;
    int sweepAxis_ = 0;

    // What the next step keeps from this one.
    /// Bumped whenever a collider's body may have changed: bodies registered, removed or
    /// destroyed, a parent changed somewhere.
    uint64_t bodyVersion_ = 1;
    uint64_t parentChangesSeen_ = 0;
    std::vector<BodyOwner> previousBodyOwners_;
    /// The axis order_ was sorted along (-1: none to keep).
    int orderAxis_ = -1;
    size_t fullSorts_ = 0;

    // The query index: proxies_ in the order of order_ as the last step left them, valid from
    // the end of that step's detection until the next step starts.
    struct ColliderAt {
        Collider* collider;
        size_t slot;
    };
    bool indexValid_ = false;
    /// The largest extent along the sweep axis among the entries not in wideEntries_.
    float indexSpan_ = 0.f;
    /// Entries (positions in order_) much longer than the rest along the axis, tested by every
    /// query so that a few long walls do not widen every query's range.
    std::vector<uint32_t> wideEntries_;
    /// Transforms changed since the index was built.
    TransformJournal journal_{256};
    size_t journalSeen_ = 0;
    /// Colliders enabled since the index was built (their slot tells whether they still exist).
    std::vector<ColliderAt> enabledSince_;
    size_t enabledSeen_ = 0;
    /// The registry's size when the index was built: later slots hold newer colliders.
    size_t registeredSeen_ = 0;
    /// Colliders tested by every query until the next step; marked with changedMark_.
    std::vector<ColliderAt> changed_;
    uint64_t changedMark_ = 0;
    /// More changes than the index follows: queries look at every collider until the next step.
    bool indexOverflow_ = false;
};

}  // namespace engine
