#pragma once
// Templates are functions that build an object tree. Instantiate names the copy exactly as its
// template and wakes it (Awake, OnEnable) before returning.

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class Transform;

struct Prefab {
    /// The name every copy gets.
    std::string name;
    /// Fills the freshly created root: components, children, fields. Runs before any Awake.
    std::function<void(GameObject& root)> build;
    /// Whether the root starts active (a template saved inactive makes inactive copies).
    bool active = true;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// A copy of `prefab` under `parent` (local placement as built). With worldPositionStays the
/// built placement is taken as the world placement instead.
GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr,
                        bool worldPositionStays = false);
/// A copy placed at a world position and rotation.
GameObject& Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
