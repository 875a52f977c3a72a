#pragma once
// One condition of an animator transition, on one parameter. A transition is taken when all of
// its conditions hold; taking it resets the triggers it tested.

#include <string>

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

class Condition {
public:
    enum class Kind {
        BoolEquals,
        FloatGreater,
        FloatLess,
        IntEquals,
        IntNotEquals,
        IntGreater,
        IntLess,
        TriggerSet
    };

    /// The bool parameter equals `value`.
    static Condition Bool(std::string parameter, bool value);
    /// The float parameter is strictly greater (less) than `threshold`.
    static Condition FloatGreater(std::string parameter, float threshold);
    static Condition FloatLess(std::string parameter, float threshold);
    /// The int parameter compared with `value`.
    static Condition IntEquals(std::string parameter, int value);
    static Condition IntNotEquals(std::string parameter, int value);
    static Condition IntGreater(std::string parameter, int value);
    static Condition IntLess(std::string parameter, int value);
    /// The trigger is set; it is consumed (reset) when the transition is taken.
    static Condition Trigger(std::string parameter);

    Kind kind() const { return kind_; }
    const std::string& parameter() const { return parameter_; }
    /// The type of parameter the condition reads.
    AnimatorParameterType parameterType() const;

    /// Whether the condition holds for a parameter of the right type with these values.
    bool Holds(bool boolValue, float floatValue, int intValue) const;

private:
    Condition(Kind kind, std::string parameter) : kind_(kind), parameter_(std::move(parameter)) {}
    Kind kind_;
    std::string parameter_;
    bool boolValue_ = false;
    float threshold_ = 0.f;
    int intValue_ = 0;
};

}  // namespace engine
