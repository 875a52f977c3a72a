/*
 * Enters each collider in the physics world for its lifetime and keeps its world-space shape
 * between requests. A request compares the fields and the transform chain with what the shape was
 * made from, then returns it as it is, moves it or builds it afresh. Subclasses do the building
 * and can take their axes from the frame kept here, which is derived again only when the linear
 * part changes.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // For a unit v, |x| below 0.9 keeps it clear of X; otherwise |y| is at most about 0.44, so the
    // cross product is never near zero.
    const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

Collider::Collider() {
    App::Current().Service<PhysicsWorld>().Register(*this);
}

Collider::~Collider() {
    if (!App::Exists()) return;
    if (auto* world = App::Current().FindService<PhysicsWorld>()) world->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

const WorldShape& Collider::worldShape() const {
    return PlacedShape(transform().UnchangedSince(shapeStamp_));
}

const WorldShape& Collider::PlacedShape(bool transformUnchanged) const {
    const ShapeFields fields = shapeFields();
    if (shapeKnown_ && fields == shapeFields_) {
        if (transformUnchanged) return shape_;
        // Objects mostly move without turning or growing: then only the position is redone.
        const Placement& placement = transform().worldPlacement();
        if (placement.linearVersion == shapeLinearVersion_) {
            MoveWorldShape(placement, shape_);
            // Transform changes stamped after this value make the shape stale; shapeExtents_ stays
            // valid because the linear part is the same.
            shapeStamp_ = Transform::latestChange();
            return shape_;
        }
    }
    const Placement& placement = transform().worldPlacement();
    shape_ = BuildWorldShape(placement);
    shapeLinearVersion_ = placement.linearVersion;
    shapeExtents_ = shape_.bounds().extents;
    shapeFields_ = fields;
    shapeStamp_ = Transform::latestChange();
    shapeKnown_ = true;
    return shape_;
}

const Collider::Frame& Collider::FrameOf(const Placement& placement) const {
    if (frameLinearVersion_ == 0 || frameLinearVersion_ != placement.linearVersion) {
        frame_ = DecomposeFrame(placement.linear);
        frameLinearVersion_ = placement.linearVersion;
    }
    return frame_;
}

Bounds Collider::bounds() const {
    return worldShape().bounds();
}

void Collider::OnDisable() {
    // Pairs remember this count, so those recorded before the change no longer match: they enter
    // again later, and undelivered ones are dropped.
    ++activation_;
    --gameObject().enabledColliders_;
}

void Collider::OnEnable() {
    ++gameObject().enabledColliders_;
    if (auto* world = App::Current().FindService<PhysicsWorld>()) world->NoteEnabled(*this);
}

Collider::Frame Collider::DecomposeFrame(const glm::mat3& m) {
    constexpr float kTiny = 1e-12f;
    Frame f;
    for (int i = 0; i < 3; ++i) {
        f.scale[i] = glm::length(m[i]);
        f.columns[i] = f.scale[i] > kTiny ? m[i] / f.scale[i] : glm::vec3(0.f);
    }
    // Usual case: no zero scale and no skew, so the columns already are the axes.
    if (f.scale.x > kTiny && f.scale.y > kTiny && f.scale.z > kTiny &&
        std::abs(glm::dot(f.columns[0], f.columns[1])) < 1e-5f &&
        std::abs(glm::dot(f.columns[0], f.columns[2])) < 1e-5f &&
        std::abs(glm::dot(f.columns[1], f.columns[2])) < 1e-5f) {
        for (int i = 0; i < 3; ++i) f.orthonormal[i] = f.columns[i];
        return f;
    }
    // Gram-Schmidt in column order; zero columns borrow a perpendicular direction.
    glm::vec3 a0 = f.scale[0] > kTiny ? f.columns[0] : glm::vec3(0.f);
    glm::vec3 a1 = f.scale[1] > kTiny ? f.columns[1] : glm::vec3(0.f);
    if (glm::dot(a0, a0) < 0.5f) {
        if (glm::dot(a1, a1) > 0.5f)
            a0 = AnyPerpendicular(a1);
        else if (f.scale[2] > kTiny)
            a0 = AnyPerpendicular(f.columns[2]);
        else
            a0 = glm::vec3(1, 0, 0);
    }
    a1 -= glm::dot(a1, a0) * a0;
    const float len1 = glm::length(a1);
    if (len1 > 1e-6f) {
        a1 /= len1;
    } else if (f.scale[2] > kTiny && glm::length(glm::cross(a0, f.columns[2])) > 1e-6f) {
        // The first two columns are parallel or the second is zero, so the third decides: with a0
        // = X and column 2 = Z, Z x X gives Y.
        a1 = glm::normalize(glm::cross(f.columns[2], a0));
    } else {
        a1 = AnyPerpendicular(a0);
    }
    f.orthonormal[0] = a0;
    f.orthonormal[1] = a1;
    // Right-handed by construction, even where mirroring makes the third column point the other
    // way.
    f.orthonormal[2] = glm::cross(a0, a1);
    // Skewed columns keep their true direction; only zero-length ones are replaced.
    for (int i = 0; i < 3; ++i)
        if (f.scale[i] <= kTiny) f.columns[i] = f.orthonormal[i];
    return f;
}

}  // namespace engine
