#pragma once
// Base of the collider components: a shape attached to an object, placed, turned and scaled by
// the object's transform. Colliders are behaviours: a disabled collider, or one on an inactive
// object, takes part in nothing (no contacts, no queries) until it is enabled again.
//
// Contacts are reported once per fixed step, after every FixedUpdate, for pairs that start to
// overlap and of which at least one side has a body (a Rigidbody on the collider's object or an
// ancestor); see PhysicsWorld for the exact rules.

#include <array>
#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    /// A pair in which either collider is a trigger reports OnTriggerEnter; a pair of two solid
    /// colliders reports OnCollisionEnter. Read when the pair starts to overlap.
    bool isTrigger = false;

    /// The body that carries this collider: the first Rigidbody on its object or, failing that,
    /// on the nearest ancestor that has one; nullptr when there is none.
    Rigidbody* attachedRigidbody() const;

    /// The world-axis-aligned box around the shape where the transform places it now.
    Bounds bounds() const;
    /// The shape in world space where the transform places it now. Kept between calls and made
    /// again only after the collider's own fields or a transform up its chain changed, so the
    /// physics step and the queries of one frame place each collider once. The reference holds
    /// until the next call.
    const WorldShape& worldShape() const;

protected:
    Collider();

    /// The object's local-to-world mapping (see Transform::worldPlacement).
    using Placement = Transform::Placement;

    /// The shape placed in world space.
    virtual WorldShape BuildWorldShape(const Placement& placement) const = 0;
    /// Brings `shape`, built by BuildWorldShape with the same fields and a placement of the same
    /// linear part, to where `placement` puts it now: the result must equal BuildWorldShape's,
    /// bit for bit. The default builds the shape afresh.
    virtual void MoveWorldShape(const Placement& placement, WorldShape& shape) const {
        shape = BuildWorldShape(placement);
    }

    /// The public fields that shape the collider (centre, size, radius, ...), so that a change
    /// of one of them is seen without setters. Unused entries stay 0.
    using ShapeFields = std::array<float, 8>;
    virtual ShapeFields shapeFields() const = 0;

    /// The columns of a placement's linear part as world directions and lengths: `columns` are
    /// the unit images of the local axes, `orthonormal` the same made orthonormal (equal to
    /// `columns` unless the parents' scale skews the frame), `scale` the lengths. A zero-length
    /// column falls back to a direction perpendicular to the others.
    struct Frame {
        glm::vec3 columns[3];
        glm::vec3 orthonormal[3];
        glm::vec3 scale;
    };
    static Frame DecomposeFrame(const glm::mat3& linear);
    /// DecomposeFrame(placement.linear), kept while the placement's linear part stays the same
    /// (only the position moved).
    const Frame& FrameOf(const Placement& placement) const;

    /// Leaving the world ends every overlap this collider had: when it comes back while still
    /// overlapping, its pairs enter again.
    void OnDisable() override;
    /// Coming back makes the collider visible to the queries before the next step.
    void OnEnable() override;

private:
    friend class PhysicsWorld;
    size_t slot_ = SIZE_MAX;
    uint32_t activation_ = 0;

    mutable WorldShape shape_;
    mutable ShapeFields shapeFields_{};
    mutable uint64_t shapeStamp_ = 0;
    mutable bool shapeKnown_ = false;
    /// The linear part's version shape_ was built with, and the half sizes of its world box
    /// (they depend on nothing else).
    mutable uint64_t shapeLinearVersion_ = 0;
    mutable glm::vec3 shapeExtents_{0.f};
    /// worldShape() for a caller that already knows whether a transform up the chain changed
    /// since the shape was made (Transform::UnchangedSince(shapeStamp_)).
    const WorldShape& PlacedShape(bool transformUnchanged) const;
    /// worldShape()'s box, after worldShape() was asked.
    Bounds shapeBounds() const {
        return shape_.kind == WorldShape::Kind::Box ? Bounds{shape_.center, shapeExtents_}
                                                    : shape_.bounds();
    }
    /// The body as the physics world last looked it up along the parent chain (and its slot
    /// there), good while the world's body layout still has the version bodyVersion_ (0: never).
    Rigidbody* body_ = nullptr;
    uint32_t bodySlot_ = UINT32_MAX;
    uint64_t bodyVersion_ = 0;
    /// Marks the collider among those the query index tests wherever they are.
    uint64_t changedMark_ = 0;
    mutable Frame frame_{};
    mutable uint64_t frameLinearVersion_ = 0;
};

}  // namespace engine
