/*
 * Builds conditions through one factory per kind, each filling only the operand its kind compares
 * with. The kind then drives both parameterType, which the animator uses to create or check the
 * parameter, and Holds, which tests its current values.
 */
#include "engine/anim/Condition.h"

namespace engine {

Condition Condition::Bool(std::string parameter, bool value) {
    Condition c(Kind::BoolEquals, std::move(parameter));
    c.boolValue_ = value;
    return c;
}

Condition Condition::FloatGreater(std::string parameter, float threshold) {
    Condition c(Kind::FloatGreater, std::move(parameter));
    c.threshold_ = threshold;
    return c;
}

Condition Condition::FloatLess(std::string parameter, float threshold) {
    Condition c(Kind::FloatLess, std::move(parameter));
    c.threshold_ = threshold;
    return c;
}

Condition Condition::IntEquals(std::string parameter, int value) {
    Condition c(Kind::IntEquals, std::move(parameter));
    c.intValue_ = value;
    return c;
}

Condition Condition::IntNotEquals(std::string parameter, int value) {
    Condition c(Kind::IntNotEquals, std::move(parameter));
    c.intValue_ = value;
    return c;
}

// The comparison is strict: with value 3, a parameter of 3 does not hold and 4 does.
Condition Condition::IntGreater(std::string parameter, int value) {
    Condition c(Kind::IntGreater, std::move(parameter));
    c.intValue_ = value;
    return c;
}

Condition Condition::IntLess(std::string parameter, int value) {
    Condition c(Kind::IntLess, std::move(parameter));
    c.intValue_ = value;
    return c;
}

Condition Condition::Trigger(std::string parameter) {
    return Condition(Kind::TriggerSet, std::move(parameter));
}

// The four int kinds share the default branch, so a new kind on another type needs its own case.
AnimatorParameterType Condition::parameterType() const {
    switch (kind_) {
        case Kind::BoolEquals:
            return AnimatorParameterType::Bool;
        case Kind::FloatGreater:
        case Kind::FloatLess:
            return AnimatorParameterType::Float;
        case Kind::TriggerSet:
            return AnimatorParameterType::Trigger;
        default:
            return AnimatorParameterType::Int;
    }
}

// The caller passes all three values of a parameter and the kind picks the one that counts. At a
// threshold of 0.5, a float of exactly 0.5 satisfies neither FloatGreater nor FloatLess, and NaN
// satisfies neither at any threshold.
bool Condition::Holds(bool b, float f, int i) const {
    switch (kind_) {
        case Kind::BoolEquals:
            return b == boolValue_;
        case Kind::FloatGreater:
            return f > threshold_;
        case Kind::FloatLess:
            return f < threshold_;
        case Kind::IntEquals:
            return i == intValue_;
        case Kind::IntNotEquals:
            return i != intValue_;
        case Kind::IntGreater:
            return i > intValue_;
        case Kind::IntLess:
            return i < intValue_;
        case Kind::TriggerSet:
            // Testing a trigger does not consume it; the animator resets it when it takes the
            // transition.
            return b;
    }
    return false;
}

}  // namespace engine
