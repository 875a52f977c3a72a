#pragma once
// A named object in a scene: a Transform plus components. Objects are owned by their scene and
// reached through references for one call, or Ref<T> across frames.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    /// Creates an empty, active object in the scene being built or the active scene, under
    /// `parent` when given (local placement at the origin). A long name is kept in room the
    /// registry made ready when there is some (ObjectRegistry::NameStorage).
    static GameObject& Create(std::string_view name = "GameObject", Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// Exact text comparison.
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer = 0;

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake (the first time) and OnEnable on the subtree's enabled behaviours;
    /// deactivating runs OnDisable. A change requested on this object from inside its own
    /// activation change is refused and logged.
    void SetActive(bool value);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every GameObject already has a Transform");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        if constexpr (std::is_base_of_v<Behaviour, T>)
            static_cast<Behaviour&>(ref).frameCalls_ = FrameCallsOf<T>();
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyRequested_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        return out;
    }

    /// Depth-first from this object; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (auto* t = child->gameObject().template GetComponentInChildren<T>(includeInactive))
                return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// The same components appended to `out`, for a caller that keeps its list between calls.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        CollectInChildren<T>(out, includeInactive);
    }

    /// This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (auto* found = t->gameObject().template GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const pool::PooledVector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroyRequested_; }

    /// How many of the object's colliders are enabled and active now (kept by Collider), so
    /// that a search for the colliders below a transform passes over objects without any.
    int enabledColliderCount() const { return enabledColliders_; }

private:
    friend class Collider;
    friend class DestroyQueue;
    friend class ObjectRegistry;
    friend class Transform;
    friend class Scene;
    friend class Behaviour;
    GameObject(std::string name, Scene* scene);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().template CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    /// Called after a reparent: the object's activeInHierarchy follows its new parent.
    void UpdateActiveFromParent();
    /// Recomputes activeInHierarchy below a changed parent and runs the callbacks.
    void PropagateActive(bool parentActive);
    void RunActivation(bool nowActive);

    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    pool::PooledVector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool activating_ = false;
    bool destroyRequested_ = false;
    /// True while the object was created during a scene or template build and has not woken yet.
    bool asleep_ = false;
    int enabledColliders_ = 0;
};

// ---- Component helpers that need GameObject.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
