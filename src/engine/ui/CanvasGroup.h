#pragma once
// Fades and locks a whole subtree of widgets at once. The effective values at an object combine
// every enabled group on it and above it: alphas multiply, and interactable and blocksRaycasts
// hold only when every group allows them. A group with ignoreParentGroups stops the walk upwards.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    /// Clamped to 0..1.
    void SetAlpha(float a);
    /// False: no widget below can be pressed, toggled or typed into.
    bool interactable = true;
    /// False: widgets below let pointers through (they are not hit and do not cover others).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    struct Effect {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    /// The combined effect of the groups on `go` and its ancestors.
    static Effect Resolve(const GameObject& go);

private:
    float alpha_ = 1.f;
};

}  // namespace engine
