#pragma once
// Position, rotation and scale of an object, relative to its parent. World values are computed
// from the parent chain on demand. Euler angles are in degrees, applied in the order z, x, y.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform;

/// Which transforms changed while it is open: a cache of world placements (the physics world's
/// query index) learns from it what moved without looking at every object. At most one journal
/// is open at a time. It holds up to its capacity and then only remembers that it overflowed;
/// it never allocates while open.
class TransformJournal {
public:
    explicit TransformJournal(size_t capacity) { entries_.reserve(capacity); }
    ~TransformJournal() { Close(); }
    TransformJournal(const TransformJournal&) = delete;
    TransformJournal& operator=(const TransformJournal&) = delete;

    /// Empties the journal and records every change from now on (closing any other journal).
    void Open();
    /// Stops recording; what was recorded stays readable.
    void Close();
    bool isOpen() const;
    /// More transforms changed than the journal could hold.
    bool overflowed() const { return overflowed_; }
    /// The changed transforms in order of their first change (a transform changed several times
    /// in a row is listed once); a destroyed one reads as nullptr. Empty once overflowed.
    const std::vector<Transform*>& entries() const { return entries_; }

private:
    friend class Transform;
    void Note(Transform* t) {
        if (overflowed_ || (!entries_.empty() && entries_.back() == t)) return;
        if (entries_.size() < entries_.capacity()) {
            entries_.push_back(t);
        } else {
            // The entries no longer tell the whole story.
            entries_.clear();
            overflowed_ = true;
        }
    }
    void Forget(const Transform* t);

    std::vector<Transform*> entries_;
    bool overflowed_ = false;
};

class Transform : public Component {
public:
    /// A transform's children in sibling order; the storage comes from the object pool.
    using ChildList = pool::PooledVector<Transform*>;
    ~Transform() override;

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    /// World rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    /// The product of the scales up the parent chain (exact without rotated, skewed parents).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    Transform* root();
    /// Reparents; with worldPositionStays the world placement is kept, otherwise the local one.
    /// A parent inside this object's own subtree is refused (logged).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const ChildList& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// Child by name, or by a path of names separated by '/'; nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    /// Every change of a transform's local placement or parent takes the next value of one
    /// process-wide counter; a placement computed when the counter read N is still current while
    /// no transform on the chain up to the root has a stamp above N.
    uint64_t changeStamp() const { return changeStamp_; }
    /// The counter's value now: the stamp of the latest change anywhere.
    static uint64_t latestChange() { return changeCounter_; }
    /// True while neither this transform nor an ancestor changed after `stamp`.
    bool UnchangedSince(uint64_t stamp) const;
    /// Counts every change of parent anywhere (reparenting, detaching), so that what was derived
    /// from a parent chain can be kept while the value stays the same.
    static uint64_t parentChanges() { return parentChanges_; }

    /// The local-to-world mapping as world = linear * local + origin (the mapping of
    /// localToWorldMatrix, composed from the root down without 4x4 products).
    struct Placement {
        glm::mat3 linear{1.f};
        glm::vec3 origin{0.f};
        /// Equal versions mean equal linear parts, so that what is derived from the linear part
        /// alone can be kept while only positions change.
        uint64_t linearVersion = 0;
        glm::vec3 Apply(const glm::vec3& local) const { return linear * local + origin; }
    };
    /// The world placement, kept between calls: made again only after this transform or an
    /// ancestor changed, and then the linear part only after a rotation, scale or parent change
    /// up the chain. Each level is composed from its parent's placement exactly as a walk from
    /// the root would, so the result does not depend on what was kept.
    const Placement& worldPlacement() const;

private:
    friend class GameObject;
    friend class DestroyQueue;
    friend class ObjectRegistry;
    void DetachFromParent();
    friend class TransformJournal;
    /// Any change of the local placement or the parent.
    void Touch() {
        changeStamp_ = linearStamp_ = ++changeCounter_;
        if (journal_) journal_->Note(this);
    }
    /// A change of the local position only.
    void TouchPosition() {
        changeStamp_ = ++changeCounter_;
        if (journal_) journal_->Note(this);
    }
    static inline TransformJournal* journal_ = nullptr;
    static inline uint64_t changeCounter_ = 0;
    static inline uint64_t parentChanges_ = 0;
    static inline uint64_t linearVersionCounter_ = 0;
    uint64_t changeStamp_ = ++changeCounter_;
    /// The stamp of the latest rotation, scale or parent change of this transform.
    uint64_t linearStamp_ = changeStamp_;
    /// The kept placement: made when the counter read placementStamp_ (0: never); its linear
    /// part when it read linearMadeAt_, from the parent's linear part of version
    /// parentLinearVersion_.
    mutable Placement placement_;
    mutable uint64_t placementStamp_ = 0;
    mutable uint64_t linearMadeAt_ = 0;
    mutable uint64_t parentLinearVersion_ = 0;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    ChildList children_;

    /// Appends a child, giving an empty list the storage of a destroyed transform's list first.
    void AddChild(Transform* child);
};

/// Euler angles (degrees, order z then x then y) to a rotation and back.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
