#pragma once
// Destroying and finding objects.

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// Destroys an object (with its subtree) or a component at the end of the frame, or after `delay`
/// seconds of scaled time. OnDisable runs before OnDestroy; Refs read empty afterwards.
void Destroy(GameObject& object, float delay = 0.f);
void Destroy(Component& component, float delay = 0.f);
/// Moves a root object (and its subtree) to the persistent scene, which no scene load destroys.
void DontDestroyOnLoad(GameObject& object);

namespace detail {
/// Every object of the loaded scenes (persistent first), in creation order.
const std::vector<GameObject*>& AllObjects();
}  // namespace detail

/// The first component of type T on an active object of the loaded scenes, in creation order
/// (persistent scene first); inactive objects and disabled behaviours are skipped unless
/// includeInactive.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : detail::AllObjects()) {
        if (go->destroyRequested() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (const auto& c : go->components()) {
            auto* t = dynamic_cast<T*>(c.get());
            if (!t || c->destroyRequested()) continue;
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !t->enabled()) continue;
            }
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : detail::AllObjects()) {
        if (go->destroyRequested() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (const auto& c : go->components()) {
            auto* t = dynamic_cast<T*>(c.get());
            if (!t || c->destroyRequested()) continue;
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !t->enabled()) continue;
            }
            out.push_back(t);
        }
    }
    return out;
}

/// The first active object with this exact tag, or nullptr.
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
/// The first active object with this exact name, or nullptr.
GameObject* Find(std::string_view name);

}  // namespace engine
