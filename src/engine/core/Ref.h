#pragma once
// Ref<T>: a weak handle to a scene object or component. It reads as empty once its target has
// been destroyed, so cached references and static `Instance` fields never dangle.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    /// The target, or nullptr once it is destroyed (or when the handle was never set).
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// True when the handle was set and its target has since been destroyed.
    bool IsDestroyed() const { return life_ && !life_->alive; }

    void reset(T* target = nullptr) {
        ptr_ = target;
        if (target) life_ = static_cast<const Object*>(target)->lifeline();
        else life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<const Lifeline> life_;
};

}  // namespace engine
