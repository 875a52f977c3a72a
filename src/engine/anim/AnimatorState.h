#pragma once
// A named state of an Animator with the behaviours it runs on entry, on each evaluation and on
// exit, in the order they were added.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"

namespace engine {

class AnimatorState {
public:
    explicit AnimatorState(std::string name) : name_(std::move(name)) {}
    AnimatorState(const AnimatorState&) = delete;
    AnimatorState& operator=(const AnimatorState&) = delete;

    const std::string& name() const { return name_; }

    /// Adds a behaviour after the existing ones; returns the state for chaining. A null
    /// behaviour is ignored.
    AnimatorState& AddBehaviour(std::unique_ptr<StateMachineBehaviour> behaviour) {
        if (behaviour) behaviours_.push_back(std::move(behaviour));
        return *this;
    }

    const std::vector<std::unique_ptr<StateMachineBehaviour>>& behaviours() const {
        return behaviours_;
    }

    /// The first behaviour of type T, or nullptr.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

private:
    friend class Animator;
    std::string name_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
};

}  // namespace engine
