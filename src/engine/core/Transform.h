#pragma once
// Position, rotation and scale of an object, relative to its parent. World values are computed
// from the parent chain on demand. Euler angles are in degrees, applied in the order z, x, y.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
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
    const std::vector<Transform*>& children() const { return children_; }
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

private:
    friend class GameObject;
    friend class DestroyQueue;
    friend class ObjectRegistry;
    void DetachFromParent();
    void Touch() { changeStamp_ = ++changeCounter_; }
    static inline uint64_t changeCounter_ = 0;
    uint64_t changeStamp_ = ++changeCounter_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

/// Euler angles (degrees, order z then x then y) to a rotation and back.
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace engine
