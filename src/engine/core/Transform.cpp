/*
 * Stores each transform's placement relative to its parent and answers world queries by walking
 * the parent chain, either through 4x4 matrices or through the result kept by worldPlacement.
 * Setters stamp the changed transform from one shared counter and note it in the open journal.
 * Children are not told of a parent's change, so a reader checks the stamps of the whole chain
 * instead. Reparenting keeps the links on both sides, the stamps, the scene and the active state
 * in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
// Brings an angle into [0, 360): -90 becomes 270 and 720 becomes 0.
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.f);
    if (r < 0) r += 360.f;
    // fmod can land on 360 after rounding a tiny negative value.
    if (r >= 360.f) r -= 360.f;
    return r;
}
}  // namespace

glm::quat QuatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Extraction uses the same y, x, z product as QuatFromEuler, so the angles rebuild the rotation
// but need not be the ones it was set with: -90 about y reads back as 270.
glm::vec3 EulerFromQuat(const glm::quat& q) {
    float y = 0, x = 0, z = 0;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform::~Transform() {
    if (journal_) journal_->Forget(this);
}

void Transform::AddChild(Transform* child) { children_.push_back(child); }

void TransformJournal::Open() {
    // Clearing keeps the capacity, which Note uses as its limit.
    entries_.clear();
    overflowed_ = false;
    Transform::journal_ = this;
}

void TransformJournal::Close() {
    // Another journal may have been opened since, and closing this one must not stop it.
    if (Transform::journal_ == this) Transform::journal_ = nullptr;
}

bool TransformJournal::isOpen() const {
    return Transform::journal_ == this;
}

void TransformJournal::Forget(const Transform* t) {
    for (Transform*& entry : entries_)
        if (entry == t) entry = nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Leaves linearStamp_ alone, so worldPlacement can keep its linear part when only the position
    // moved.
    TouchPosition();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}
glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    localRotation_ = QuatFromEuler(d);
    Touch();
}

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    TouchPosition();
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to solve for
    // local.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    Touch();
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(QuatFromEuler(d)); }

glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
    // The delta is turned but not scaled, so its length counts in world units: (0, 0, 1) on an
    // object turned 90 degrees about y moves it by 1 along world x.
    if (relativeTo == Space::Self) SetPosition(position() + rotation() * delta);
    else SetPosition(position() + delta);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
    glm::quat q = QuatFromEuler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        localRotation_ = glm::normalize(localRotation_ * q);
        Touch();
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // With up nearly parallel to dir their cross product vanishes and gives no right axis, as when
    // looking straight up with the default up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAtLH looks down +z, which is this engine's forward.
    SetRotation(glm::quatLookAtLH(dir, up));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Walks to the root because a change stamps only the transform it was made on: a parent moved at
// stamp 8 makes a child's placement from stamp 7 stale.
bool Transform::UnchangedSince(uint64_t stamp) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t->changeStamp_ > stamp) return false;
    return true;
}

const Transform::Placement& Transform::worldPlacement() const {
    if (placementStamp_ != 0 && UnchangedSince(placementStamp_)) return placement_;
    // Chains deeper than any scene builds fall back to the matrix product.
    constexpr int kMaxDepth = 32;
    int depth = 0;
    // Stops counting one past the limit, which is enough to choose the path and bounds the
    // recursion below.
    for (const Transform* p = this; p && depth <= kMaxDepth; p = p->parent_) ++depth;
    if (depth > kMaxDepth) {
        const glm::mat4 m = localToWorldMatrix();
        placement_ = {glm::mat3(m), glm::vec3(m[3]), ++linearVersionCounter_};
        // Stamps start at 1, so 0 makes the linear part count as outdated if a later call takes
        // the composed path.
        linearMadeAt_ = 0;
        placementStamp_ = changeCounter_;
        return placement_;
    }
    static const Placement kRoot{};
    // Brings the parent up to date first, so its linearVersion below is current.
    const Placement& up = parent_ ? parent_->worldPlacement() : kRoot;
    // The linear part is reused only if one was made, this transform has not rotated, scaled or
    // been reparented since, and the parent's linear part is still the version it was built from.
    const bool linearKept = placement_.linearVersion != 0 && linearStamp_ <= linearMadeAt_ &&
                            up.linearVersion == parentLinearVersion_;
    placement_.origin = up.linear * localPosition_ + up.origin;
    if (!linearKept) {
        glm::mat3 local = glm::mat3_cast(localRotation_);
        // Scaling the columns equals multiplying by a scale matrix on the right, so scale applies
        // before rotation.
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        placement_.linear = up.linear * local;
        placement_.linearVersion = ++linearVersionCounter_;
        parentLinearVersion_ = up.linearVersion;
        linearMadeAt_ = changeCounter_;
    }
    placementStamp_ = changeCounter_;
    return placement_;
}

// Counts the transform as a child of itself, which also lets SetParent refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    ++parentChanges_;
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        log::Error("SetParent refused: '" + gameObject().name() +
                   "' cannot become a child of its own descendant '" +
                   newParent->gameObject().name() + "'");
        return;
    }
    // World values must be read before detaching, while the old chain still defines them.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->AddChild(this);
        ++parentChanges_;
    }
    Touch();
    if (worldPositionStays) {
        // These direct writes are covered by the Touch above, as nothing in between remakes the
        // kept placement.
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRot : worldRot);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
        // World scale 2 under a parent scale of 4 gives local 0.5; a zero parent axis cannot be
        // divided out and gives 0.
        for (int i = 0; i < 3; ++i) localScale_[i] = ps[i] != 0.f ? worldScale[i] / ps[i] : 0.f;
    }
    GameObject& go = gameObject();
    // The subtree follows its new parent into that parent's scene; detaching to no parent leaves
    // the scene unchanged.
    if (newParent && newParent->gameObject().scene() != go.scene() && App::Exists())
        App::Current().objects().MoveSubtreeToScene(go, *newParent->gameObject().scene());
    go.UpdateActiveFromParent();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* scene = gameObject().scene();
        if (!scene) return 0;
        int i = 0;
        // Roots have no sibling list, so the index is the number of parentless objects before this
        // one in the scene's order.
        for (const auto& obj : scene->objects()) {
            if (obj->transform().parent_) continue;
            if (&obj->transform() == this) return i;
            ++i;
        }
        return 0;
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index applies to the list without this child: moving A to 1 in A, B, C gives B, A, C. No
    // Touch is needed, as sibling order does not affect placement.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// The oversized index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows the first child matching each name and never backtracks: with two children named "a",
// "a/b" looks only in the first. An empty path returns this transform, and so a trailing slash is
// ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
