#pragma once
// Components attach to a GameObject. Behaviour is the component with a lifecycle: the runtime
// calls its hooks at fixed points of the object's life, in the order documented on each hook.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    /// The exact type name of the most derived class, without namespaces.
    const std::string& TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Set by Destroy(component): the component is torn down at the end of the frame and its Start,
    /// when still pending, never runs.
    bool destroyRequested() const { return destroyRequested_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class DestroyQueue;
    GameObject* owner_ = nullptr;
    bool destroyRequested_ = false;
    mutable std::string typeName_;
};

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    /// Enabling on an active object runs OnEnable (and queues Start the first time); disabling runs
    /// OnDisable and ends every routine of this behaviour.
    void SetEnabled(bool value);
    /// True between OnEnable and OnDisable: enabled, and the object is active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledCalled_; }

    // ---- Routines (see Routine.h). They run on the frame thread and end when this behaviour is
    // disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // ---- Timed calls on scaled time. A delay of 0 runs on the next frame. They end when this
    // behaviour is destroyed (not when disabled), or when cancelled.
    void Invoke(std::function<void()> fn, float delay);
    void Invoke(std::string key, std::function<void()> fn, float delay);
    /// Calls fn after `firstDelay`, then every `interval` seconds. An interval <= 0 is refused.
    void InvokeRepeating(std::string key, std::function<void()> fn, float firstDelay,
                         float interval);
    void CancelInvoke();
    void CancelInvoke(std::string_view key);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view key) const;

    // ---- Lifecycle hooks, in the order the runtime calls them.
    /// Once, when the object is first active in the hierarchy (even while this behaviour is
    /// disabled).
    virtual void Awake() {}
    /// Every time the behaviour becomes enabled on an object active in the hierarchy.
    virtual void OnEnable() {}
    /// Once, before the first FixedUpdate or Update; pending Starts run first in, first out.
    virtual void Start() {}
    /// Every fixed step of Time::fixedDeltaTime (0.02 s of scaled time).
    virtual void FixedUpdate() {}
    /// Every frame.
    virtual void Update() {}
    /// Every frame, after every Update, routine, timer, animator and tween.
    virtual void LateUpdate() {}
    /// When disabled, deactivated, or before OnDestroy.
    virtual void OnDisable() {}
    /// When destroyed, after OnDisable; only for a behaviour that had its Awake.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    /// Physics: delivered after the fixed step in which two colliders start to overlap.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(Collision& collision) { (void)collision; }

    /// The frame calls a behaviour's class may override, as bits of frameCalls().
    enum FrameCall : uint8_t {
        kFixedUpdateCall = 1,
        kUpdateCall = 2,
        kLateUpdateCall = 4,
        kAllFrameCalls = kFixedUpdateCall | kUpdateCall | kLateUpdateCall,
    };
    /// The frame calls this behaviour's class overrides (all of them unless it was added with
    /// AddComponent, which knows the class); the frame loop passes over the others, which
    /// would do nothing.
    uint8_t frameCalls() const { return frameCalls_; }

protected:
    Behaviour() = default;

private:
    friend class GameObject;
    friend class App;
    friend class DestroyQueue;
    friend class ObjectRegistry;
    friend class StartQueue;
    uint8_t frameCalls_ = kAllFrameCalls;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    size_t slot_ = SIZE_MAX;
    /// Place in the frame loop's list of behaviours with frame calls (ObjectRegistry).
    size_t callSlot_ = SIZE_MAX;
};

/// The frame calls that T overrides: a call whose name, looked up in T, still finds Behaviour's
/// own member is not overridden anywhere between Behaviour and T. A name that cannot be read
/// that way (hidden, ambiguous) counts as overridden, so the call is made.
template <class T>
constexpr uint8_t FrameCallsOf() {
    using Base = void (Behaviour::*)();
    uint8_t calls = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Base>; })
        calls |= Behaviour::kFixedUpdateCall;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Base>; })
        calls |= Behaviour::kUpdateCall;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Base>; })
        calls |= Behaviour::kLateUpdateCall;
    return calls;
}

}  // namespace engine
