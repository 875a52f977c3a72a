#pragma once
// What Tweens::Kill and friends match tweens by: the object a tween animates (any pointer, an
// engine object by reference or pointer) or a text id given with Tween::SetId.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

struct TweenTarget {
    /// An engine object: besides being a key, its death kills the tweens it is the target of.
    TweenTarget(const Object& object) : ptr(&object), life(object.lifeline()) {}
    TweenTarget(const Object* object) : ptr(object), life(object ? object->lifeline() : nullptr) {}
    /// Any other animated thing, by address (a plain struct, a static).
    TweenTarget(const void* pointer) : ptr(pointer) {}
    TweenTarget(const char* tweenId) : id(tweenId ? tweenId : "") {}
    TweenTarget(std::string_view tweenId) : id(tweenId) {}
    TweenTarget(const std::string& tweenId) : id(tweenId) {}

    /// Matches tweens whose target is this address (when set).
    const void* ptr = nullptr;
    /// Matches tweens with this id (when not empty and no address is set).
    std::string id;
    /// The target's lifeline when it is an engine object.
    std::shared_ptr<const Lifeline> life;
};

}  // namespace engine
