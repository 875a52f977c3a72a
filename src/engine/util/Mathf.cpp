/*
 * Computes scalar and vector math without keeping state; the one value carried between calls is
 * the spring velocity that the caller passes to SmoothDamp by reference. Where an intermediate
 * could overflow, inputs are widened to double and the result comes back through the saturating
 * ToFloat. Small functions settle the edge cases for larger ones: Clamp01 serves Lerp and
 * InverseLerp, Repeat serves PingPong and DeltaAngle, and the rounding functions end in
 * SaturatingFloatToInt. Several guards are written as !(x > y) because NaN fails every ordered
 * comparison and so takes the early return.
 */
#include "engine/util/Mathf.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine::Mathf {
namespace {

constexpr double kFloatMax = std::numeric_limits<float>::max();

// Narrows a double result to float without turning a large finite value into infinity.
float ToFloat(double v) {
    // An infinite input also ends at FLT_MAX here, while NaN fails both tests and passes through
    // the cast.
    if (v > kFloatMax) return std::numeric_limits<float>::max();
    if (v < -kFloatMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(v);
}

glm::dvec3 ToDouble(const glm::vec3& v) {
    return glm::dvec3(v);
}

// Components saturate separately, so a vector with one component out of range changes direction as
// well as length.
glm::vec3 ToFloat(const glm::dvec3& v) {
    return {ToFloat(v.x), ToFloat(v.y), ToFloat(v.z)};
}

// The spring's decay over one step, exp(-omega * dt) approximated by a rational function that
// stays accurate for omega * dt up to about 1.
double SpringDecay(double omega, double deltaTime) {
    // For x >= 0 the denominator is at least 1, so the decay stays in (0, 1] and a very long step
    // cannot make the spring diverge.
    const double x = omega * deltaTime;
    return 1.0 / (1.0 + x + 0.48 * x * x + 0.235 * x * x * x);
}

double MinSmoothTime(float smoothTime) {
    // The floor keeps omega = 2 / time finite; NaN fails the comparison and gets the floor too.
    return smoothTime >= 1e-4f ? static_cast<double>(smoothTime) : 1e-4;
}

double SafeMaxSpeed(float maxSpeed) {
    return maxSpeed >= 0.0f ? static_cast<double>(maxSpeed) : 0.0;
}

}  // namespace

float Clamp(float value, float min, float max) {
    // The negated test sends NaN to min; value < min would let it through.
    if (!(value >= min)) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t) {
    const float c = Clamp01(t);
    // The ends return early because a + (b - a) can round away from b when the magnitudes differ
    // widely, and an infinite end times 0 would be NaN.
    if (c <= 0.0f) return a;
    if (c >= 1.0f) return b;
    return LerpUnclamped(a, b, c);
}

float LerpUnclamped(float a, float b, float t) {
    // Widened before subtracting: FLT_MAX - (-FLT_MAX) overflows in float but fits in double.
    const double span = static_cast<double>(b) - a;
    const double offset = span * t;
    return ToFloat(a + offset);
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Works for a descending range too: a = 10, b = 0, value = 7 gives -3 / -10 = 0.3.
    const double ratio = (static_cast<double>(value) - a) / (static_cast<double>(b) - a);
    return Clamp01(static_cast<float>(ratio));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::isnan(maxDelta)) return current;
    const double diff = static_cast<double>(target) - current;
    if (std::abs(diff) <= maxDelta) return target;
    // With diff == 0 and a negative maxDelta the scalar moves down from target; the vector
    // overload stays on it.
    const double step = diff >= 0.0 ? maxDelta : -static_cast<double>(maxDelta);
    return ToFloat(current + step);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    if (std::isnan(maxDelta)) return current;
    const glm::dvec3 diff = ToDouble(target) - ToDouble(current);
    const double sq = glm::dot(diff, diff);
    const double reach = maxDelta;
    // A zero distance must return before the division by dist. The sign of reach is tested
    // separately because squaring would make a negative reach look like a positive one.
    if (sq == 0.0 || (reach >= 0.0 && sq <= reach * reach)) return target;
    const double dist = std::sqrt(sq);
    // From (0, 0, 0) to (3, 4, 0) with maxDelta 2, dist is 5 and the step is (1.2, 1.6, 0).
    return ToFloat(ToDouble(current) + diff / dist * reach);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    const double time = MinSmoothTime(smoothTime);
    const double dt = deltaTime;
    const double omega = 2.0 / time;
    const double decay = SpringDecay(omega, dt);

    const double from = current;
    const double goal = target;
    // The default infinite maxSpeed makes this infinite, so neither clamp below takes effect.
    const double maxChange = SafeMaxSpeed(maxSpeed) * time;
    double change = from - goal;
    if (change > maxChange) change = maxChange;
    if (change < -maxChange) change = -maxChange;
    // The spring chases a point at most maxChange away. From 0 to 100 with maxSpeed 10 and time 1,
    // change is cut to -10 and limitedGoal is 10.
    const double limitedGoal = from - change;

    // From 0 to 10 at rest with smoothTime 1 and deltaTime 0.5: omega = 2, decay is about 0.368,
    // temp = -10, output is about 2.63 and the new velocity about 7.37.
    const double temp = (velocity + omega * change) * dt;
    double newVelocity = (velocity - omega * temp) * decay;
    double output = limitedGoal + (change + temp) * decay;

    // Landing on the far side of the target would oscillate: stop on it instead.
    if ((goal - from > 0.0) == (output > goal)) {
        output = goal;
        newVelocity = 0.0;
    }
    velocity = ToFloat(newVelocity);
    return ToFloat(output);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                     float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    const double time = MinSmoothTime(smoothTime);
    const double dt = deltaTime;
    const double omega = 2.0 / time;
    const double decay = SpringDecay(omega, dt);

    const glm::dvec3 from = ToDouble(current);
    const glm::dvec3 goal = ToDouble(target);
    const glm::dvec3 vel = ToDouble(velocity);
    const double maxChange = SafeMaxSpeed(maxSpeed) * time;
    glm::dvec3 change = from - goal;
    const double sq = glm::dot(change, change);
    // Scales the whole vector, so the limit shortens the change but keeps its direction.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    const glm::dvec3 limitedGoal = from - change;

    const glm::dvec3 temp = (vel + omega * change) * dt;
    glm::dvec3 newVelocity = (vel - omega * temp) * decay;
    glm::dvec3 output = limitedGoal + (change + temp) * decay;

    // Positive when output lies beyond the goal along the line of approach. Sideways drift from an
    // earlier velocity does not trigger it.
    if (glm::dot(goal - from, output - goal) > 0.0) {
        output = goal;
        newVelocity = glm::dvec3(0.0);
    }
    velocity = ToFloat(newVelocity);
    return ToFloat(output);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f) || !std::isfinite(t)) return 0.0f;
    const double len = length;
    // floor, unlike truncation, keeps negative t in the cycle; t = 370 with length 360 gives 370 -
    // 1 * 360 = 10.
    const double wrapped = t - std::floor(t / len) * len;
    const float result = static_cast<float>(wrapped);
    // A tiny negative t wraps to just below length, which may round up to length itself; that
    // is the same point of the cycle as 0.
    if (result >= length || result < 0.0f) return 0.0f;
    return result;
}

float TruncatedRemainder(float x, float y) {
    if (y == 0.0f || std::isnan(y) || !std::isfinite(x)) return 0.0f;
    // An infinite y returns x unchanged.
    return std::fmod(x, y);
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    const float wrapped = Repeat(t, length * 2.0f);
    // Folds a cycle of 2 * length at its middle: t = 7 with length 5 gives 5 - |7 - 5| = 3.
    return length - std::abs(wrapped - length);
}

bool Approximately(float a, float b) {
    if (a == b) return true;
    const float scale = std::max(std::abs(a), std::abs(b));
    // Near zero the relative tolerance underflows to 0, so the Epsilon term takes over.
    return std::abs(b - a) < std::max(1e-6f * scale, Epsilon * 8.0f);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
    const glm::dvec3 f = ToDouble(from);
    const glm::dvec3 t = ToDouble(to);
    const double denom = std::sqrt(glm::dot(f, f) * glm::dot(t, t));
    if (!(denom >= 1e-15) || !std::isfinite(denom)) return 0.0f;
    double cosine = glm::dot(f, t) / denom;
    if (std::isnan(cosine)) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    if (cosine > 1.0) cosine = 1.0;
    if (cosine < -1.0) cosine = -1.0;
    return static_cast<float>(std::acos(cosine) * (180.0 / 3.14159265358979323846));
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    const glm::dvec3 c = glm::cross(ToDouble(from), ToDouble(to));
    const double side = glm::dot(ToDouble(axis), c);
    return side >= 0.0 ? unsignedAngle : -unsignedAngle;
}

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and then
    // becomes -20. Exactly 180 stays positive.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

int RoundToInt(float value) {
    const double v = value;
    const double lower = std::floor(v);
    const double frac = v - lower;
    double rounded = lower;
    if (frac > 0.5) {
        rounded = lower + 1.0;
    } else if (frac == 0.5) {
        // fmod is 0 for an even lower and 1 or -1 for an odd one, so -2.5 (lower = -3) rounds to
        // -2.
        rounded = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return SaturatingFloatToInt(rounded);
}

int FloorToInt(float value) {
    return SaturatingFloatToInt(std::floor(static_cast<double>(value)));
}

int CeilToInt(float value) {
    return SaturatingFloatToInt(std::ceil(static_cast<double>(value)));
}

int32_t SaturatingFloatToInt(double value) {
    if (std::isnan(value)) return 0;
    // Casting an out-of-range double to an integer is undefined behaviour, so both ends are
    // handled before the cast.
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int64_t SaturatingFloatToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; every double below it converts without overflow.
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace engine::Mathf
